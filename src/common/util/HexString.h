#pragma once

#include "common/util/Export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane {
namespace UTIL {

// Fixed-width lower-case hexadecimal text, two digits a byte, high half first.
class CORVANE_EXPORT HexString {
public:
    static std::string str(unsigned char value);
    static std::string str(unsigned short value);
    static std::string str(unsigned int value);
    static std::string str(unsigned long long value);
    // uint64_t and size_t are unsigned long here: 16 digits.
    static std::string str(unsigned long value);
    static std::string str(const unsigned char* bytes, unsigned long n, bool spaced);

    // Texts of exactly 2, 4, 8 and 16 characters; other lengths are a
    // programming error. Characters are not validated.
    static uint8_t u8(const std::string& hex);
    static uint16_t u16(const std::string& hex);
    static uint32_t u32(const std::string& hex);
    static uint64_t u64(const std::string& hex);
    static void vec(const std::string& hex, std::vector<uint8_t>& bytes);
};

}  // namespace UTIL
}  // namespace Corvane
