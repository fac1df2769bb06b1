/*
 * Converts integers and byte arrays to lowercase hexadecimal, most significant digit first, and
 * back. Each wider str splits its value into halves until single bytes are left, so the text has a
 * fixed width with leading zeros. The readers demand exactly that width and leave the digits to
 * parse; vec reads its text pair by pair through u8.
 */
#include "common/util/HexString.h"

#include "common/util/Log.h"

namespace Corvane {
namespace UTIL {

namespace {

// Expects 0 to 15; 11 gives 'a' + 1, which is 'b'.
char digitOf(unsigned value)
{
    return static_cast<char>(value < 10 ? '0' + value : 'a' + (value - 10));
}

// Any character gives a value: '0'..'9' and either case of 'a'..'f' as expected;
// others give what the same rule makes of them, negative ones included.
int valueOf(char c)
{
    // The cast fixes the sign, so characters above 0x7F give the same result whether plain char is
    // signed or not.
    const int code = static_cast<signed char>(c);
    // Setting bit 0x20 folds upper case onto lower: 'B' is 66, becomes 98, and 98 - 87 is 11. '7'
    // is 55, and 55 - 48 is 7.
    return code <= '9' ? code - 48 : (code | 0x20) - 87;
}

// Wraps modulo the width of Word.
template <typename Word>
Word parse(const std::string& hex)
{
    Word value = 0;
    // Each digit moves the earlier ones up by four bits: "1f" gives 1, then 1 * 16 + 15 = 31. An
    // empty text gives 0.
    for (char c : hex)
        value = static_cast<Word>(value * 16u + static_cast<Word>(valueOf(c)));
    return value;
}

}  // namespace

std::string HexString::str(unsigned char value)
{
    CORVANE_LOG(logTRACE) << "HexString::str( unsigned char )";
    return std::string{digitOf(value >> 4), digitOf(value & 0x0F)};
}

std::string HexString::str(unsigned short value)
{
    CORVANE_LOG(logTRACE) << "HexString::str( unsigned short )";
    // The high byte comes first: 0x12AB becomes "12" followed by "ab".
    return str(static_cast<unsigned char>(value >> 8)) +
           str(static_cast<unsigned char>(value & 0xFF));
}

std::string HexString::str(unsigned int value)
{
    CORVANE_LOG(logTRACE) << "HexString::str( unsigned int )";
    return str(static_cast<unsigned short>(value >> 16)) +
           str(static_cast<unsigned short>(value & 0xFFFF));
}

std::string HexString::str(unsigned long long value)
{
    CORVANE_LOG(logTRACE) << "HexString::str( unsigned long long )";
    return str(static_cast<unsigned int>(value >> 32)) +
           str(static_cast<unsigned int>(value & 0xFFFFFFFFu));
}

std::string HexString::str(unsigned long value)
{
    static_assert(sizeof(unsigned long) == sizeof(unsigned long long), "LP64 only");
    return str(static_cast<unsigned long long>(value));
}

std::string HexString::str(const unsigned char* bytes, unsigned long n, bool spaced)
{
    CORVANE_LOG(logTRACE) << "HexString::str( unsigned char*, unsigned long, bool )";
    std::string text;
    // Two digits and a separator per byte, enough for the spaced form.
    text.reserve(n * 3);
    for (unsigned long i = 0; i < n; ++i) {
        // The blank goes before every byte but the first, so none trails: 01 and ff give "01 ff".
        if (spaced && i > 0)
            text += ' ';
        text += str(bytes[i]);
    }
    return text;
}

uint8_t HexString::u8(const std::string& hex)
{
    CORVANE_LOG(logTRACE) << "HexString::u8( '" << hex << "' )";
    const size_t sz = 2;
    // Exactly two digits, with no room for a prefix such as "0x"; the result is at most 0xff and
    // fits the narrowing below.
    CORVANE_ASSERT(hex.length() == sz);
    return static_cast<uint8_t>(parse<uint32_t>(hex));
}

uint16_t HexString::u16(const std::string& hex)
{
    CORVANE_LOG(logTRACE) << "HexString::u16( '" << hex << "' )";
    const size_t sz = 4;
    CORVANE_ASSERT(hex.length() == sz);
    return static_cast<uint16_t>(parse<uint32_t>(hex));
}

uint32_t HexString::u32(const std::string& hex)
{
    CORVANE_LOG(logTRACE) << "HexString::u32( '" << hex << "' )";
    const size_t sz = 8;
    CORVANE_ASSERT(hex.length() == sz);
    return parse<uint32_t>(hex);
}

uint64_t HexString::u64(const std::string& hex)
{
    CORVANE_LOG(logTRACE) << "HexString::u64( '" << hex << "' )";
    const size_t sz = 16;
    CORVANE_ASSERT(hex.length() == sz);
    // Sixteen digits fill the 64 bits exactly, so none is shifted out.
    return parse<uint64_t>(hex);
}

void HexString::vec(const std::string& hex, std::vector<uint8_t>& bytes)
{
    CORVANE_LOG(logTRACE) << "HexString::vec( '" << hex << "', std::vector<uint8_t>& )";
    // An odd length would leave a last piece of one character, which u8 does not accept.
    CORVANE_ASSERT((hex.length() % 2) == 0);
    // Earlier contents are replaced, not extended; an empty text leaves the vector empty.
    bytes.clear();
    for (size_t i = 0; i < hex.length(); i += 2)
        bytes.push_back(u8(hex.substr(i, 2)));
}

}  // namespace UTIL
}  // namespace Corvane
