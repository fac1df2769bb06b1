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
    return UTIL::Packet(*packet, C_PROTO_HEADER_SZ, packet->size() - C_PROTO_HEADER_SZ);
}

}  // namespace PROTO
}  // namespace Corvane
