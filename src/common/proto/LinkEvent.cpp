/*
 * Implements the common part of the link events: a Message fixed to one header-only size. The
 * derived classes pass construction, copying, encode and decode through here to Message, which
 * owns the header.
 */
#include "common/proto/LinkEvent.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

LinkEvent::LinkEvent() : Message()
{
    CORVANE_LOG(logTRACE) << "LinkEvent::LinkEvent( )";
    getHeader()->setTotalLength(C_PROTO_LINK_EVENT_SZ);
}

// Link events built from a type code carry no flags. The code itself is not checked, so the caller
// must pass a link type.
LinkEvent::LinkEvent(uint8_t msgType) : Message(msgType, C_PROTO_FLAGS_NONE)
{
    CORVANE_LOG(logTRACE) << "LinkEvent::LinkEvent( 0x" << std::hex << unsigned(msgType) << " )";
    getHeader()->setTotalLength(C_PROTO_LINK_EVENT_SZ);
}

LinkEvent::LinkEvent(const LinkEvent& other) : Message(other)
{
    CORVANE_LOG(logTRACE) << "LinkEvent::LinkEvent( const LinkEvent& )";
}

LinkEvent& LinkEvent::operator=(const LinkEvent& other)
{
    CORVANE_LOG(logTRACE) << "LinkEvent::operator=( const LinkEvent& )";
    Message::operator=(other);
    return *this;
}

LinkEvent::~LinkEvent()
{
    CORVANE_LOG(logTRACE) << "LinkEvent::~LinkEvent( )";
}

void LinkEvent::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "LinkEvent::encode( Corvane::UTIL::PacketPtr& )";
    // Leaves a packet of just the header, so the assertion holds only while the link event size
    // equals the header size.
    Message::encode(packet);
    CORVANE_ASSERT(packet->size() == C_PROTO_LINK_EVENT_SZ);
}

bool LinkEvent::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "LinkEvent::decode( const Corvane::UTIL::PacketPtr& )";
    return Wire::hasSize(packet, C_PROTO_LINK_EVENT_SZ, "LinkEvent::decode") &&
           Message::decode(packet);
}

std::ostream& operator<<(std::ostream& os, const LinkEvent& event)
{
    return os << "Corvane::PROTO::LinkEvent( " << *event.getHeader() << " )";
}

}  // namespace PROTO
}  // namespace Corvane
