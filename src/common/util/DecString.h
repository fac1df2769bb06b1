#pragma once

#include "common/util/Export.h"

#include <cstdint>
#include <string>

namespace Corvane {
namespace UTIL {

// Decimal text of integers of every width, and back. Input reads one number
// from the start of the text (leading blanks and a sign allowed) and ignores
// what follows; a text with no number, or out of range, gives 0.
class CORVANE_EXPORT DecString {
public:
    static std::string str(signed char value);
    static std::string str(short value);
    static std::string str(int value);
    static std::string str(long long value);
    static std::string str(long value);  // int64_t here
    static std::string str(unsigned char value);
    static std::string str(unsigned short value);
    static std::string str(unsigned int value);
    static std::string str(unsigned long long value);
    static std::string str(unsigned long value);  // uint64_t and size_t here

    static uint8_t u8(const std::string& text);
    static uint16_t u16(const std::string& text);
    static uint32_t u32(const std::string& text);
    static uint64_t u64(const std::string& text);
    static int8_t i8(const std::string& text);
    static int16_t i16(const std::string& text);
    static int32_t i32(const std::string& text);
    static int64_t i64(const std::string& text);
};

}  // namespace UTIL
}  // namespace Corvane
