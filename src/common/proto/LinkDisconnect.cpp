/*
 * Represents the link down message, again a bare header handled by LinkEvent, but measured here
 * against a size constant of its own.
 */
#include "common/proto/LinkDisconnect.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

LinkDisconnect::LinkDisconnect() : LinkEvent()
{
    CORVANE_LOG(logTRACE) << "LinkDisconnect::LinkDisconnect( )";
    getHeader()->setTotalLength(C_PROTO_LINK_DISCONNECT_SZ);
}

LinkDisconnect::LinkDisconnect(uint8_t msgType) : LinkEvent(msgType)
{
    // The cast to unsigned makes the stream print a number: 0x11 comes out as 11, where a plain
    // uint8_t would be written as a character.
    CORVANE_LOG(logTRACE) << "LinkDisconnect::LinkDisconnect( 0x" << std::hex << unsigned(msgType)
                          << " )";
    // Replaces the length LinkEvent's constructor has just set; this is the same constant encode
    // asserts below.
    getHeader()->setTotalLength(C_PROTO_LINK_DISCONNECT_SZ);
}

LinkDisconnect::LinkDisconnect(const LinkDisconnect& other) : LinkEvent(other)
{
    CORVANE_LOG(logTRACE) << "LinkDisconnect::LinkDisconnect( const LinkDisconnect& )";
}

LinkDisconnect& LinkDisconnect::operator=(const LinkDisconnect& other)
{
    CORVANE_LOG(logTRACE) << "LinkDisconnect::operator=( const LinkDisconnect& )";
    LinkEvent::operator=(other);
    return *this;
}

LinkDisconnect::~LinkDisconnect()
{
    CORVANE_LOG(logTRACE) << "LinkDisconnect::~LinkDisconnect( )";
}

void LinkDisconnect::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "LinkDisconnect::encode( Corvane::UTIL::PacketPtr& )";
    LinkEvent::encode(packet);
    CORVANE_ASSERT(packet->size() == C_PROTO_LINK_DISCONNECT_SZ);
}

// The packet must match this size and then the one LinkEvent::decode tests, so both constants have
// to stay equal for a link down message to be accepted.
bool LinkDisconnect::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "LinkDisconnect::decode( const Corvane::UTIL::PacketPtr& )";
    return Wire::hasSize(packet, C_PROTO_LINK_DISCONNECT_SZ, "LinkDisconnect::decode") &&
           LinkEvent::decode(packet);
}

std::ostream& operator<<(std::ostream& os, const LinkDisconnect& event)
{
    return os << "Corvane::PROTO::LinkDisconnect( " << *event.getHeader() << " )";
}

}  // namespace PROTO
}  // namespace Corvane
