/*
 * Checks hexadecimal writing and reading: fixed-width output for integers, byte dumps with or
 * without spaces, and readers that demand an exact number of digits. The readers check only the
 * length, not the characters, so odd characters yield a number while a wrong length ends the
 * process. The death test covers the latter.
 */
#include "common/util/HexString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

using Corvane::UTIL::HexString;

TEST(HexString, WritesFixedWidthLowerCase)
{
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {HexString::str(static_cast<unsigned char>(0)), "00"},
        {HexString::str(static_cast<uint8_t>(0xAB)), "ab"},
        {HexString::str(static_cast<unsigned short>(255)), "00ff"},
        {HexString::str(static_cast<uint16_t>(0x1234)), "1234"},
        {HexString::str(0xDEADBEEFu), "deadbeef"},
        {HexString::str(1ull), "0000000000000001"},
        {HexString::str(static_cast<uint64_t>(0x0123456789ABCDEFull)), "0123456789abcdef"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.text);
}

TEST(HexString, WritesBytesInMemoryOrder)
{
    // The zero byte at the end shows that the given length, not a terminator, decides how much is
    // written.
    const unsigned char bytes[] = {0x01, 0xAB, 0x00};
    EXPECT_EQ("01 ab 00", HexString::str(bytes, 3, true));
    EXPECT_EQ("01ab00", HexString::str(bytes, 3, false));
    EXPECT_EQ("ab", HexString::str(bytes + 1, 1, true));
    EXPECT_EQ("", HexString::str(bytes, 0, true));
    // A null pointer is accepted when the length is 0.
    EXPECT_EQ("", HexString::str(nullptr, 0, false));
}

TEST(HexString, ReadsEitherCaseAndAnyCharacterByTheDigitRule)
{
    EXPECT_EQ(255, HexString::u8("FF"));
    EXPECT_EQ(255, HexString::u8("ff"));
    EXPECT_EQ(255, HexString::u8("Ff"));
    EXPECT_EQ(0x09, HexString::u8("09"));
    // The sum is 16 * 16 + 0 = 256, which no longer fits in 8 bits and leaves 0.
    EXPECT_EQ(0, HexString::u8("g0"));  // 'g' counts as 16
    EXPECT_EQ(255, HexString::u16("00ff"));
    EXPECT_EQ(0xA1B2, HexString::u16("a1B2"));
    EXPECT_EQ(0xDEADBEEFu, HexString::u32("DEADbeef"));
    EXPECT_EQ(0xFFFFFFFFFFFFFFFFull, HexString::u64("ffffffffffffffff"));
    EXPECT_EQ(0x0123456789ABCDEFull, HexString::u64("0123456789abcdef"));
    // A character below '0' gives a negative digit, taken modulo the width.
    EXPECT_EQ(0xFFFFFFF0u, HexString::u32("0000000 "));
    // A space is 32 and '0' is 48, so the last digit counts as -16, which is 2^64 - 16 in 64 bits.
    EXPECT_EQ(0xFFFFFFFFFFFFFFF0ull, HexString::u64("000000000000000 "));
}

TEST(HexString, WritingThenReadingGivesTheValueBack)
{
    // 0 and 1 come back only because the writer pads to 16 digits, the exact length u64 demands.
    for (uint64_t v : {0ull, 1ull, 0x8000000000000000ull, 0xFEDCBA9876543210ull})
        EXPECT_EQ(v, HexString::u64(HexString::str(v)));
}

TEST(HexString, VecReplacesTheVectorsContent)
{
    // The vector starts longer than the result, so bytes left over from before would show.
    std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    HexString::vec("0aff", bytes);
    EXPECT_EQ((std::vector<uint8_t>{0x0A, 0xFF}), bytes);
    HexString::vec("", bytes);
    EXPECT_TRUE(bytes.empty());
}

TEST(HexStringDeathTest, WrongLengthIsAProgrammingError)
{
    std::vector<uint8_t> bytes;
    // The messages are regular expressions, hence the escaped parentheses. The fixed-width readers
    // check for an exact length, vec only for an even one.
    const struct {
        const char* what;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"u8 of 1", [] { HexString::u8("f"); }, "hex.length\\(\\) == sz"},
        {"u8 of 3", [] { HexString::u8("fff"); }, "hex.length\\(\\) == sz"},
        {"u16 of 2", [] { HexString::u16("ff"); }, "hex.length\\(\\) == sz"},
        {"u32 of 0", [] { HexString::u32(""); }, "hex.length\\(\\) == sz"},
        {"u64 of 15", [] { HexString::u64("fffffffffffffff"); }, "hex.length\\(\\) == sz"},
        {"vec of 3", [&] { HexString::vec("abc", bytes); }, "\\(hex.length\\(\\) % 2\\) == 0"},
    };
    // Each call runs in a child process, so its abort doesn't end the test.
    for (const auto& c : cases)
        EXPECT_DEATH(c.call(), std::string("Assertion failed: ") + c.message) << c.what;
}
