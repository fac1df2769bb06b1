/*
 * Carries a pen id behind the common header for the commands addressed to one pen. A derived class
 * passes its type code to the constructor; encode appends the id to the header bytes, and decode
 * takes the same layout apart in the same order.
 */
#include "common/proto/HostPenCommand.h"

#include "common/proto/PayloadWriter.h"
#include "common/proto/Wire.h"
#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

HostPenCommand::HostPenCommand(uint8_t msgType, const PenId& penId)
    : HostEvent(msgType), m_penId(penId)
{
    CORVANE_LOG(logTRACE) << "HostPenCommand::HostPenCommand( 0x" << std::hex << unsigned(msgType)
                          << ", const PenId& )";
    getHeader()->setTotalLength(C_PROTO_HOST_PEN_COMMAND_SZ);
}

// The copy gets its own pen id but shares the header object with the original.
HostPenCommand::HostPenCommand(const HostPenCommand& other)
    : HostEvent(other), m_penId(other.m_penId)
{
    CORVANE_LOG(logTRACE) << "HostPenCommand::HostPenCommand( const HostPenCommand& )";
}

HostPenCommand& HostPenCommand::operator=(const HostPenCommand& other)
{
    CORVANE_LOG(logTRACE) << "HostPenCommand::operator=( const HostPenCommand& )";
    HostEvent::operator=(other);
    m_penId = other.m_penId;
    return *this;
}

HostPenCommand::~HostPenCommand()
{
    CORVANE_LOG(logTRACE) << "HostPenCommand::~HostPenCommand( )";
}

void HostPenCommand::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "HostPenCommand::encode( Corvane::UTIL::PacketPtr& )";
    // The base has to run first, because it replaces the packet; the id is then appended to the
    // new one, 5 + 8 = 13 bytes.
    HostEvent::encode(packet);
    *packet += PayloadWriter().u64(m_penId).packet();
    CORVANE_ASSERT(packet->size() == C_PROTO_HOST_PEN_COMMAND_SZ);
}

bool HostPenCommand::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "HostPenCommand::decode( const Corvane::UTIL::PacketPtr& )";
    if (!Wire::hasSize(packet, C_PROTO_HOST_PEN_COMMAND_SZ, "HostPenCommand::decode") ||
        !HostEvent::decode(Wire::head(packet)))
        return false;
    // Reached only once size and header are accepted, so a refused packet leaves the old id in
    // place. Offset 0 counts from the start of the payload, which is byte 5 of the packet.
    m_penId = Wire::payload(packet).getu64(0);
    return true;
}

}  // namespace PROTO
}  // namespace Corvane
