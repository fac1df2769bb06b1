/*
 * Gives the dongle's reports a common header-only layer over Message. Encoding writes the header
 * and decoding reads it, each with an exact size check. A report with data of its own, such as
 * DongleOLEH, appends its payload after encode() and passes only the packet's head to decode().
 */
#include "common/proto/DongleEvent.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

DongleEvent::DongleEvent() : Message()
{
    CORVANE_LOG(logTRACE) << "DongleEvent::DongleEvent( )";
    getHeader()->setTotalLength(C_PROTO_DONGLE_EVENT_SZ);
}

DongleEvent::DongleEvent(uint8_t msgType) : Message(msgType, C_PROTO_FLAGS_NONE)
{
    CORVANE_LOG(logTRACE) << "DongleEvent::DongleEvent( 0x" << std::hex << unsigned(msgType)
                          << " )";
    // A start value: DongleOLEH, which is longer, sets its own total in its constructor.
    getHeader()->setTotalLength(C_PROTO_DONGLE_EVENT_SZ);
}

DongleEvent::DongleEvent(const DongleEvent& other) : Message(other)
{
    CORVANE_LOG(logTRACE) << "DongleEvent::DongleEvent( const DongleEvent& )";
}

DongleEvent& DongleEvent::operator=(const DongleEvent& other)
{
    CORVANE_LOG(logTRACE) << "DongleEvent::operator=( const DongleEvent& )";
    Message::operator=(other);
    return *this;
}

DongleEvent::~DongleEvent()
{
    CORVANE_LOG(logTRACE) << "DongleEvent::~DongleEvent( )";
}

void DongleEvent::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "DongleEvent::encode( Corvane::UTIL::PacketPtr& )";
    Message::encode(packet);
    CORVANE_ASSERT(packet->size() == C_PROTO_DONGLE_EVENT_SZ);
}

bool DongleEvent::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "DongleEvent::decode( const Corvane::UTIL::PacketPtr& )";
    // The size check comes first, so Message::decode runs only on a packet of exactly the header's
    // size.
    return Wire::hasSize(packet, C_PROTO_DONGLE_EVENT_SZ, "DongleEvent::decode") &&
           Message::decode(packet);
}

std::ostream& operator<<(std::ostream& os, const DongleEvent& event)
{
    return os << "Corvane::PROTO::DongleEvent( " << *event.getHeader() << " )";
}

}  // namespace PROTO
}  // namespace Corvane
