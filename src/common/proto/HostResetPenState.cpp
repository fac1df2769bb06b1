/*
 * Puts a type code and a size check of its own around the layout of HostPenCommand, which holds
 * the pen id and does the actual writing and reading.
 */
#include "common/proto/HostResetPenState.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

// MessageFactory builds through this constructor, so the invalid id stands only until decode puts
// the received one in its place.
HostResetPenState::HostResetPenState()
    : HostPenCommand(C_PROTO_TYPE_HOST_RESET_PEN_STATE, C_PENID_INVALID)
{
    CORVANE_LOG(logTRACE) << "HostResetPenState::HostResetPenState( )";
    getHeader()->setTotalLength(C_PROTO_HOST_RESET_PEN_STATE_SZ);
}

HostResetPenState::HostResetPenState(const PenId& penId)
    : HostPenCommand(C_PROTO_TYPE_HOST_RESET_PEN_STATE, penId)
{
    CORVANE_LOG(logTRACE) << "HostResetPenState::HostResetPenState( const PenId& )";
    getHeader()->setTotalLength(C_PROTO_HOST_RESET_PEN_STATE_SZ);
}

// Naming the base here carries the pen id over and makes both objects share one header.
HostResetPenState::HostResetPenState(const HostResetPenState& other) : HostPenCommand(other)
{
    CORVANE_LOG(logTRACE) << "HostResetPenState::HostResetPenState( const HostResetPenState& )";
}

HostResetPenState& HostResetPenState::operator=(const HostResetPenState& other)
{
    CORVANE_LOG(logTRACE) << "HostResetPenState::operator=( const HostResetPenState& )";
    HostPenCommand::operator=(other);
    return *this;
}

HostResetPenState::~HostResetPenState()
{
    CORVANE_LOG(logTRACE) << "HostResetPenState::~HostResetPenState( )";
}

void HostResetPenState::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "HostResetPenState::encode( Corvane::UTIL::PacketPtr& )";
    HostPenCommand::encode(packet);
    CORVANE_ASSERT(packet->size() == C_PROTO_HOST_RESET_PEN_STATE_SZ);
}

// Both this check and the one in HostPenCommand::decode must accept the packet, so a payload added
// to this command alone would need the base check changed too.
bool HostResetPenState::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "HostResetPenState::decode( const Corvane::UTIL::PacketPtr& )";
    return Wire::hasSize(packet, C_PROTO_HOST_RESET_PEN_STATE_SZ, "HostResetPenState::decode") &&
           HostPenCommand::decode(packet);
}

}  // namespace PROTO
}  // namespace Corvane
