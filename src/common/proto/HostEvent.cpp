/*
 * Supplies the header-only stage that host commands build on. A derived constructor passes in its
 * type and then replaces the length set here; a derived encode calls this one first and appends
 * its payload afterwards.
 */
#include "common/proto/HostEvent.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

HostEvent::HostEvent() : Message()
{
    CORVANE_LOG(logTRACE) << "HostEvent::HostEvent( )";
    getHeader()->setTotalLength(C_PROTO_HOST_EVENT_SZ);
}

HostEvent::HostEvent(uint8_t msgType) : Message(msgType, C_PROTO_FLAGS_NONE)
{
    CORVANE_LOG(logTRACE) << "HostEvent::HostEvent( 0x" << std::hex << unsigned(msgType) << " )";
    // Correct for a bare event only. Derived commands store their own size once this constructor
    // returns.
    getHeader()->setTotalLength(C_PROTO_HOST_EVENT_SZ);
}

HostEvent::HostEvent(const HostEvent& other) : Message(other)
{
    CORVANE_LOG(logTRACE) << "HostEvent::HostEvent( const HostEvent& )";
}

HostEvent& HostEvent::operator=(const HostEvent& other)
{
    CORVANE_LOG(logTRACE) << "HostEvent::operator=( const HostEvent& )";
    Message::operator=(other);
    return *this;
}

HostEvent::~HostEvent()
{
    CORVANE_LOG(logTRACE) << "HostEvent::~HostEvent( )";
}

void HostEvent::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "HostEvent::encode( Corvane::UTIL::PacketPtr& )";
    Message::encode(packet);
    // Holds for derived commands too, because their payload is not yet in the packet when this
    // runs.
    CORVANE_ASSERT(packet->size() == C_PROTO_HOST_EVENT_SZ);
}

bool HostEvent::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "HostEvent::decode( const Corvane::UTIL::PacketPtr& )";
    // The size must match exactly, so a derived class with a payload has to pass just the head of
    // its packet, as HostHELO does.
    return Wire::hasSize(packet, C_PROTO_HOST_EVENT_SZ, "HostEvent::decode") &&
           Message::decode(packet);
}

}  // namespace PROTO
}  // namespace Corvane
