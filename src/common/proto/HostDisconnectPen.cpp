/*
 * Gives the general pen command its own message type and size. The pen id is passed to
 * HostPenCommand, and this class has no field and no payload code of its own. encode and decode
 * delegate to that base and add a check against this message's size.
 */
#include "common/proto/HostDisconnectPen.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

HostDisconnectPen::HostDisconnectPen()
    : HostPenCommand(C_PROTO_TYPE_HOST_DISCONNECT_PEN, C_PENID_INVALID)
{
    CORVANE_LOG(logTRACE) << "HostDisconnectPen::HostDisconnectPen( )";
    getHeader()->setTotalLength(C_PROTO_HOST_DISCONNECT_PEN_SZ);
}

HostDisconnectPen::HostDisconnectPen(const PenId& penId)
    : HostPenCommand(C_PROTO_TYPE_HOST_DISCONNECT_PEN, penId)
{
    CORVANE_LOG(logTRACE) << "HostDisconnectPen::HostDisconnectPen( const PenId& )";
    // Comes after the base constructor, so the header ends up with this command's size.
    getHeader()->setTotalLength(C_PROTO_HOST_DISCONNECT_PEN_SZ);
}

HostDisconnectPen::HostDisconnectPen(const HostDisconnectPen& other) : HostPenCommand(other)
{
    CORVANE_LOG(logTRACE) << "HostDisconnectPen::HostDisconnectPen( const HostDisconnectPen& )";
}

HostDisconnectPen& HostDisconnectPen::operator=(const HostDisconnectPen& other)
{
    CORVANE_LOG(logTRACE) << "HostDisconnectPen::operator=( const HostDisconnectPen& )";
    HostPenCommand::operator=(other);
    return *this;
}

HostDisconnectPen::~HostDisconnectPen()
{
    CORVANE_LOG(logTRACE) << "HostDisconnectPen::~HostDisconnectPen( )";
}

void HostDisconnectPen::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "HostDisconnectPen::encode( Corvane::UTIL::PacketPtr& )";
    // The base produces the complete message, pen id included, so nothing is appended before the
    // size is compared.
    HostPenCommand::encode(packet);
    CORVANE_ASSERT(packet->size() == C_PROTO_HOST_DISCONNECT_PEN_SZ);
}

bool HostDisconnectPen::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "HostDisconnectPen::decode( const Corvane::UTIL::PacketPtr& )";
    // The base receives the whole packet and not just its head, because the pen id behind the
    // header is the base's to read. A wrong size returns false before the base is called.
    return Wire::hasSize(packet, C_PROTO_HOST_DISCONNECT_PEN_SZ, "HostDisconnectPen::decode") &&
           HostPenCommand::decode(packet);
}

}  // namespace PROTO
}  // namespace Corvane
