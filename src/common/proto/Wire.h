#pragma once

#include "common/util/Packet.h"

#include <cstdint>

namespace Corvane {
namespace PROTO {

// The pieces every message class needs to cut a received packet and to lay
// out its payload, so that each class only names its fields.
class Wire {
public:
    // True when the packet holds exactly `expected` bytes; otherwise one
    // level-0 line naming `operation` and both sizes. An empty pointer is a
    // programming error.
    static bool hasSize(const UTIL::PacketPtr& packet, unsigned long expected,
                        const char* operation);
    // A new packet of the first C_PROTO_HEADER_SZ bytes (the packet must hold them).
    static UTIL::PacketPtr head(const UTIL::PacketPtr& packet);
    // The bytes behind the header (the packet must hold at least one).
    static UTIL::Packet payload(const UTIL::PacketPtr& packet);
    // The unsigned little-endian value of `width` (1 to 8) bytes at `pos`,
    // checked once against the packet's end; for the decoders every report
    // passes through.
    static uint64_t littleEndian(const UTIL::Packet& packet, unsigned long pos, unsigned width);
};

}  // namespace PROTO
}  // namespace Corvane
