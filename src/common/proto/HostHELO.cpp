/*
 * Implements the host's greeting, a header followed by a fixed four-byte tag. The object stores
 * nothing beyond its HostEvent base, so each instance encodes the same payload.
 */
#include "common/proto/HostHELO.h"

#include "common/proto/PayloadWriter.h"
#include "common/proto/Wire.h"
#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

HostHELO::HostHELO() : HostEvent(C_PROTO_TYPE_HOST_HELO)
{
    CORVANE_LOG(logTRACE) << "HostHELO::HostHELO( )";
    getHeader()->setTotalLength(C_PROTO_HOST_HELO_SZ);
}

HostHELO::HostHELO(const HostHELO& other) : HostEvent(other)
{
    CORVANE_LOG(logTRACE) << "HostHELO::HostHELO( const HostHELO& )";
}

HostHELO& HostHELO::operator=(const HostHELO& other)
{
    CORVANE_LOG(logTRACE) << "HostHELO::operator=( const HostHELO& )";
    HostEvent::operator=(other);
    return *this;
}

HostHELO::~HostHELO()
{
    CORVANE_LOG(logTRACE) << "HostHELO::~HostHELO( )";
}

void HostHELO::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "HostHELO::encode( Corvane::UTIL::PacketPtr& )";
    // Has to precede the append, as HostEvent::encode checks for a packet of header size.
    HostEvent::encode(packet);
    // Being an array, tag gives sizeof its full 4 bytes; a pointer in its place would give the
    // pointer's size.
    static const uint8_t tag[] = {0x48, 0x45, 0x4C, 0x4F};
    *packet += PayloadWriter().bytes(tag, sizeof tag).packet();
    CORVANE_ASSERT(packet->size() == C_PROTO_HOST_HELO_SZ);
}

bool HostHELO::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "HostHELO::decode( const Corvane::UTIL::PacketPtr& )";
    // Acceptance rests on the total size and the header. Only the head is passed on, because
    // HostEvent::decode refuses a packet that still has the tag attached.
    return Wire::hasSize(packet, C_PROTO_HOST_HELO_SZ, "HostHELO::decode") &&
           HostEvent::decode(Wire::head(packet));
}

}  // namespace PROTO
}  // namespace Corvane
