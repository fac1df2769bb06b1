#pragma once

#include "common/util/Packet.h"

#include <cstdint>
#include <vector>

namespace Corvane {
namespace PROTO {

// Collects payload fields least significant byte first and hands them over
// as one packet, so an encode appends its payload in a single step.
class PayloadWriter {
public:
    PayloadWriter& u8(uint8_t value);
    PayloadWriter& u16(uint16_t value);
    PayloadWriter& u32(uint32_t value);
    PayloadWriter& u64(uint64_t value);
    PayloadWriter& bytes(const uint8_t* raw, unsigned long n);
    UTIL::Packet packet() const;

private:
    PayloadWriter& little(uint64_t value, unsigned width);
    std::vector<uint8_t> m_bytes;
};

}  // namespace PROTO
}  // namespace Corvane
