/*
 * Joins the debug commands to Message: sets a header-only length and passes encoding and decoding
 * through with a check of the exact size.
 */
#include "common/proto/DebugEvent.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

DebugEvent::DebugEvent() : Message()
{
    CORVANE_LOG(logTRACE) << "DebugEvent::DebugEvent( )";
    getHeader()->setTotalLength(C_PROTO_DEBUG_EVENT_SZ);
}

DebugEvent::DebugEvent(uint8_t msgType) : Message(msgType, C_PROTO_FLAGS_NONE)
{
    // Widened to unsigned because a stream prints a uint8_t as a character; 0x41 would come out as
    // A.
    CORVANE_LOG(logTRACE) << "DebugEvent::DebugEvent( 0x" << std::hex << unsigned(msgType) << " )";
    getHeader()->setTotalLength(C_PROTO_DEBUG_EVENT_SZ);
}

DebugEvent::DebugEvent(const DebugEvent& other) : Message(other)
{
    CORVANE_LOG(logTRACE) << "DebugEvent::DebugEvent( const DebugEvent& )";
}

DebugEvent& DebugEvent::operator=(const DebugEvent& other)
{
    CORVANE_LOG(logTRACE) << "DebugEvent::operator=( const DebugEvent& )";
    Message::operator=(other);
    return *this;
}

DebugEvent::~DebugEvent()
{
    CORVANE_LOG(logTRACE) << "DebugEvent::~DebugEvent( )";
}

void DebugEvent::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "DebugEvent::encode( Corvane::UTIL::PacketPtr& )";
    Message::encode(packet);
    // Exact, so a subclass that calls this must add its payload afterwards, not before.
    CORVANE_ASSERT(packet->size() == C_PROTO_DEBUG_EVENT_SZ);
}

bool DebugEvent::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "DebugEvent::decode( const Corvane::UTIL::PacketPtr& )";
    // Refuses a longer packet as well as a shorter one, so a subclass with a payload would have to
    // hand over the head alone.
    return Wire::hasSize(packet, C_PROTO_DEBUG_EVENT_SZ, "DebugEvent::decode") &&
           Message::decode(packet);
}

std::ostream& operator<<(std::ostream& os, const DebugEvent& event)
{
    return os << "Corvane::PROTO::DebugEvent( " << *event.getHeader() << " )";
}

}  // namespace PROTO
}  // namespace Corvane
