/*
 * Converts integers to decimal text and back through string streams. The public functions mainly
 * choose the number type: str goes to format, the readers go to parse. The 8-bit forms pass
 * through a wider type, because streams treat 8-bit integers as characters.
 */
#include "common/util/DecString.h"

#include "common/util/Log.h"

#include <sstream>
#include <type_traits>

namespace Corvane {
namespace UTIL {

namespace {

template <typename Number>
std::string format(Number value)
{
    std::ostringstream os;
    os << value;
    return os.str();
}

// A failed or out-of-range read leaves 0, and a minus sign on an unsigned
// form gives 0 too rather than a wrapped value.
template <typename Number>
Number parse(const std::string& text)
{
    std::istringstream is(text);
    is >> std::ws;
    // Stream extraction accepts a minus sign for unsigned types and would turn "-1" into 65535 for
    // uint16_t. Signed types skip this test and read the sign normally.
    if (std::is_unsigned<Number>::value && is.peek() == '-')
        return 0;
    Number value = 0;
    // On overflow the stream stores the type's limit and fails, so "70000" read as uint16_t would
    // leave 65535 in value; the explicit 0 replaces it. "12abc" stops at the letter and gives 12.
    if (!(is >> value))
        return 0;
    return value;
}

}  // namespace

std::string DecString::str(signed char value)
{
    CORVANE_LOG(logTRACE) << "DecString::str( signed char )";
    // Without the cast, 65 would be written as "A" instead of "65".
    return format(static_cast<int>(value));
}

std::string DecString::str(short value)
{
    CORVANE_LOG(logTRACE) << "DecString::str( short )";
    return format(value);
}

std::string DecString::str(int value)
{
    CORVANE_LOG(logTRACE) << "DecString::str( int )";
    return format(value);
}

std::string DecString::str(long long value)
{
    CORVANE_LOG(logTRACE) << "DecString::str( long long )";
    return format(value);
}

// long and long long are distinct types even at equal width, so both need an overload to keep
// calls unambiguous.
std::string DecString::str(long value)
{
    CORVANE_LOG(logTRACE) << "DecString::str( long )";
    return format(value);
}

std::string DecString::str(unsigned char value)
{
    CORVANE_LOG(logTRACE) << "DecString::str( unsigned char )";
    return format(static_cast<int>(value));
}

std::string DecString::str(unsigned short value)
{
    CORVANE_LOG(logTRACE) << "DecString::str( unsigned short )";
    return format(value);
}

std::string DecString::str(unsigned int value)
{
    CORVANE_LOG(logTRACE) << "DecString::str( unsigned int )";
    return format(value);
}

std::string DecString::str(unsigned long long value)
{
    CORVANE_LOG(logTRACE) << "DecString::str( unsigned long long )";
    return format(value);
}

std::string DecString::str(unsigned long value)
{
    CORVANE_LOG(logTRACE) << "DecString::str( unsigned long )";
    return format(value);
}

uint8_t DecString::u8(const std::string& text)
{
    CORVANE_LOG(logTRACE) << "DecString::u8( '" << text << "' )";
    // Read directly into a uint8_t, "7" would give the character code 55 rather than 7.
    return static_cast<uint8_t>(parse<uint16_t>(text));
}

uint16_t DecString::u16(const std::string& text)
{
    CORVANE_LOG(logTRACE) << "DecString::u16( '" << text << "' )";
    // "65535" is the largest text accepted; "65536" gives 0.
    return parse<uint16_t>(text);
}

uint32_t DecString::u32(const std::string& text)
{
    CORVANE_LOG(logTRACE) << "DecString::u32( '" << text << "' )";
    return parse<uint32_t>(text);
}

uint64_t DecString::u64(const std::string& text)
{
    CORVANE_LOG(logTRACE) << "DecString::u64( '" << text << "' )";
    return parse<uint64_t>(text);
}

int8_t DecString::i8(const std::string& text)
{
    CORVANE_LOG(logTRACE) << "DecString::i8( '" << text << "' )";
    // Parsed as 16 bits so that "-5" is read as a number and not as the single character '-'.
    return static_cast<int8_t>(parse<int16_t>(text));
}

int16_t DecString::i16(const std::string& text)
{
    CORVANE_LOG(logTRACE) << "DecString::i16( '" << text << "' )";
    return parse<int16_t>(text);
}

int32_t DecString::i32(const std::string& text)
{
    CORVANE_LOG(logTRACE) << "DecString::i32( '" << text << "' )";
    // The sign is part of the range: "-2147483648" is accepted, while "2147483648" overflows and
    // gives 0.
    return parse<int32_t>(text);
}

int64_t DecString::i64(const std::string& text)
{
    CORVANE_LOG(logTRACE) << "DecString::i64( '" << text << "' )";
    return parse<int64_t>(text);
}

}  // namespace UTIL
}  // namespace Corvane
