/*
 * Checks a received packet's length, cuts it into header and payload, and reads integers from it.
 * The cutting functions do no length check themselves, so hasSize has to come first.
 */
#include "common/proto/Wire.h"

#include "common/proto/ProtoTypes.h"
#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logERROR;
using UTIL::logTRACE;

bool Wire::hasSize(const UTIL::PacketPtr& packet, unsigned long expected, const char* operation)
{
    CORVANE_LOG(logTRACE) << "Wire::hasSize( const Corvane::UTIL::PacketPtr&, unsigned long, "
                             "const char* )";
    CORVANE_ASSERT(packet);
    const unsigned long received = packet->size();
    if (received == expected)
        return true;
    CORVANE_LOG(logERROR) << operation << "( ) - refused: expected " << std::dec << expected
                          << " bytes, received " << received;
    return false;
}

UTIL::PacketPtr Wire::head(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "Wire::head( const Corvane::UTIL::PacketPtr& )";
    return std::make_shared<UTIL::Packet>(*packet, 0, C_PROTO_HEADER_SZ);
}

UTIL::Packet Wire::payload(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "Wire::payload( const Corvane::UTIL::PacketPtr& )";
    // A 13-byte packet gives 8 payload bytes. The subtraction is unsigned, so a packet shorter
    // than the header would wrap to a huge length.
    return UTIL::Packet(*packet, C_PROTO_HEADER_SZ, packet->size() - C_PROTO_HEADER_SZ);
}

uint64_t Wire::littleEndian(const UTIL::Packet& packet, unsigned long pos, unsigned width)
{
    CORVANE_LOG(logTRACE) << "Wire::littleEndian( const Corvane::UTIL::Packet&, unsigned long, "
                             "unsigned )";
    // pos is compared with the size before the subtraction, which therefore cannot wrap. For 34
    // bytes, pos 5 and width 8, the last test is 8 <= 29.
    CORVANE_ASSERT(width >= 1 && width <= 8 && pos <= packet.size() &&
                   width <= packet.size() - pos);
    const uint8_t* bytes = packet.data() + pos;
    uint64_t value = 0;
    // Bytes are widened to 64 bits first, since shifts reach 56.
    for (unsigned i = 0; i < width; ++i)
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return value;
}

}  // namespace PROTO
}  // namespace Corvane
