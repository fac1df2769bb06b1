/*
 * Builds, writes and reads a message that is a header and nothing more; apart from the type code
 * and the size checks, the work is done by HostEvent.
 */
#include "common/proto/HostPresent.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

HostPresent::HostPresent() : HostEvent(C_PROTO_TYPE_HOST_PRESENT)
{
    CORVANE_LOG(logTRACE) << "HostPresent::HostPresent( )";
    getHeader()->setTotalLength(C_PROTO_HOST_PRESENT_SZ);
}

HostPresent::HostPresent(const HostPresent& other) : HostEvent(other)
{
    CORVANE_LOG(logTRACE) << "HostPresent::HostPresent( const HostPresent& )";
}

HostPresent& HostPresent::operator=(const HostPresent& other)
{
    CORVANE_LOG(logTRACE) << "HostPresent::operator=( const HostPresent& )";
    HostEvent::operator=(other);
    return *this;
}

HostPresent::~HostPresent()
{
    CORVANE_LOG(logTRACE) << "HostPresent::~HostPresent( )";
}

void HostPresent::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "HostPresent::encode( Corvane::UTIL::PacketPtr& )";
    HostEvent::encode(packet);
    CORVANE_ASSERT(packet->size() == C_PROTO_HOST_PRESENT_SZ);
}

// The whole packet goes to the base because there is no payload to cut off, unlike in
// HostPenCommand, which passes on the head alone. MessageFactory has no entry for this type, so
// newInstance never leads here.
bool HostPresent::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "HostPresent::decode( const Corvane::UTIL::PacketPtr& )";
    return Wire::hasSize(packet, C_PROTO_HOST_PRESENT_SZ, "HostPresent::decode") &&
           HostEvent::decode(packet);
}

}  // namespace PROTO
}  // namespace Corvane
