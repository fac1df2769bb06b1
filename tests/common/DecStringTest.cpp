/*
 * Checks the conversion between integers and decimal text in both directions with two tables. The
 * first writes values of each integer type and compares the text; the second feeds each input to
 * all eight readers and lists what each must return. Input that can't be read gives 0, not an
 * error.
 */
#include "common/util/DecString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using Corvane::UTIL::DecString;

TEST(DecString, WritesEveryWidthAsANumber)
{
    // The casts choose the type to be written. The character types matter most, since a stream
    // would print them as letters.
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {DecString::str(static_cast<unsigned char>(65)), "65"},  // not "A"
        {DecString::str(static_cast<unsigned char>(255)), "255"},
        {DecString::str(static_cast<uint8_t>(0)), "0"},
        {DecString::str(static_cast<signed char>(-1)), "-1"},
        {DecString::str(static_cast<int8_t>(-128)), "-128"},
        {DecString::str(static_cast<short>(-32768)), "-32768"},
        {DecString::str(static_cast<unsigned short>(65535)), "65535"},
        {DecString::str(std::numeric_limits<int>::min()), "-2147483648"},
        {DecString::str(4294967295u), "4294967295"},
        {DecString::str(std::numeric_limits<long long>::min()), "-9223372036854775808"},
        {DecString::str(18446744073709551615ull), "18446744073709551615"},
        {DecString::str(std::numeric_limits<int64_t>::max()), "9223372036854775807"},
        {DecString::str(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {DecString::str(sizeof(int)), "4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.text);
}

TEST(DecString, ReadsOneNumberFromTheStart)
{
    // One row holds the expected result of each reader, in 64-bit fields wide enough for all of
    // them. The 8-bit columns behave like a 16-bit read cut to its low byte: 300 gives 300 - 256 =
    // 44, and -200 gives -200 + 256 = 56 as i8. 70000 doesn't fit 16 bits, so it gives 0 and not
    // its low byte, 112.
    const struct {
        const char* text;
        uint64_t u8, u16, u32, u64;
        int64_t i8, i16, i32, i64;
    } cases[] = {
        // text           u8   u16    u32    u64    i8    i16    i32    i64
        {"42", 42, 42, 42, 42, 42, 42, 42, 42},
        {" 42xyz", 42, 42, 42, 42, 42, 42, 42, 42},
        {"\t+7 8", 7, 7, 7, 7, 7, 7, 7, 7},
        {"255", 255, 255, 255, 255, -1, 255, 255, 255},
        {"300", 44, 300, 300, 300, 44, 300, 300, 300},  // 8-bit forms keep the low byte
        {"200", 200, 200, 200, 200, -56, 200, 200, 200},
        {"-5", 0, 0, 0, 0, -5, -5, -5, -5},  // no sign on the unsigned forms
        {"-200", 0, 0, 0, 0, 56, -200, -200, -200},
        {"70000", 0, 0, 70000, 70000, 0, 0, 70000, 70000},  // out of range gives 0
        {"18446744073709551615", 0, 0, 0, 18446744073709551615ull, 0, 0, 0, 0},
        {"-9223372036854775808", 0, 0, 0, 0, 0, 0, 0, std::numeric_limits<int64_t>::min()},
        {"", 0, 0, 0, 0, 0, 0, 0, 0},
        {"abc", 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The quotes make empty input and leading blanks visible in a failure message.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(c.u8, DecString::u8(c.text));
        EXPECT_EQ(c.u16, DecString::u16(c.text));
        EXPECT_EQ(c.u32, DecString::u32(c.text));
        EXPECT_EQ(c.u64, DecString::u64(c.text));
        EXPECT_EQ(c.i8, DecString::i8(c.text));
        EXPECT_EQ(c.i16, DecString::i16(c.text));
        EXPECT_EQ(c.i32, DecString::i32(c.text));
        EXPECT_EQ(c.i64, DecString::i64(c.text));
    }
}
