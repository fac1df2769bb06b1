/*
 * Represents the link up message as a header without payload. LinkEvent does the encoding and
 * decoding, and printing shows the header under this class's name.
 */
#include "common/proto/LinkConnect.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

// MessageFactory uses this constructor, so the real type code arrives with the decoded header.
LinkConnect::LinkConnect() : LinkEvent()
{
    CORVANE_LOG(logTRACE) << "LinkConnect::LinkConnect( )";
    getHeader()->setTotalLength(C_PROTO_LINK_EVENT_SZ);
}

LinkConnect::LinkConnect(uint8_t msgType) : LinkEvent(msgType)
{
    CORVANE_LOG(logTRACE) << "LinkConnect::LinkConnect( 0x" << std::hex << unsigned(msgType)
                          << " )";
    getHeader()->setTotalLength(C_PROTO_LINK_EVENT_SZ);
}

// Without the explicit base call LinkEvent's default constructor would run, and the copy would get
// a new header of type 0.
LinkConnect::LinkConnect(const LinkConnect& other) : LinkEvent(other)
{
    CORVANE_LOG(logTRACE) << "LinkConnect::LinkConnect( const LinkConnect& )";
}

LinkConnect& LinkConnect::operator=(const LinkConnect& other)
{
    CORVANE_LOG(logTRACE) << "LinkConnect::operator=( const LinkConnect& )";
    LinkEvent::operator=(other);
    return *this;
}

LinkConnect::~LinkConnect()
{
    CORVANE_LOG(logTRACE) << "LinkConnect::~LinkConnect( )";
}

void LinkConnect::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "LinkConnect::encode( Corvane::UTIL::PacketPtr& )";
    LinkEvent::encode(packet);
    CORVANE_ASSERT(packet->size() == C_PROTO_LINK_EVENT_SZ);
}

bool LinkConnect::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "LinkConnect::decode( const Corvane::UTIL::PacketPtr& )";
    return Wire::hasSize(packet, C_PROTO_LINK_EVENT_SZ, "LinkConnect::decode") &&
           LinkEvent::decode(packet);
}

// The overload is chosen by the static type, so the same object printed through a LinkEvent
// reference appears as a LinkEvent.
std::ostream& operator<<(std::ostream& os, const LinkConnect& event)
{
    return os << "Corvane::PROTO::LinkConnect( " << *event.getHeader() << " )";
}

}  // namespace PROTO
}  // namespace Corvane
