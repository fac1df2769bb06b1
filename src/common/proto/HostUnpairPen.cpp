/*
 * Sends and receives the pen command of the unpair type; the 13-byte layout and the pen id belong
 * to HostPenCommand, and this class adds the type code and checks against its own size constant.
 */
#include "common/proto/HostUnpairPen.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

HostUnpairPen::HostUnpairPen() : HostPenCommand(C_PROTO_TYPE_HOST_UNPAIR_PEN, C_PENID_INVALID)
{
    CORVANE_LOG(logTRACE) << "HostUnpairPen::HostUnpairPen( )";
    getHeader()->setTotalLength(C_PROTO_HOST_UNPAIR_PEN_SZ);
}

HostUnpairPen::HostUnpairPen(const PenId& penId)
    : HostPenCommand(C_PROTO_TYPE_HOST_UNPAIR_PEN, penId)
{
    CORVANE_LOG(logTRACE) << "HostUnpairPen::HostUnpairPen( const PenId& )";
    getHeader()->setTotalLength(C_PROTO_HOST_UNPAIR_PEN_SZ);
}

HostUnpairPen::HostUnpairPen(const HostUnpairPen& other) : HostPenCommand(other)
{
    CORVANE_LOG(logTRACE) << "HostUnpairPen::HostUnpairPen( const HostUnpairPen& )";
}

// The base assignment does all the work: it copies the pen id and switches this object to the
// other's header. Without it the target would keep its old id.
HostUnpairPen& HostUnpairPen::operator=(const HostUnpairPen& other)
{
    CORVANE_LOG(logTRACE) << "HostUnpairPen::operator=( const HostUnpairPen& )";
    HostPenCommand::operator=(other);
    return *this;
}

HostUnpairPen::~HostUnpairPen()
{
    CORVANE_LOG(logTRACE) << "HostUnpairPen::~HostUnpairPen( )";
}

void HostUnpairPen::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "HostUnpairPen::encode( Corvane::UTIL::PacketPtr& )";
    // HostPenCommand::encode has already appended the pen id, so nothing may be added after it
    // unless the size constants change as well.
    HostPenCommand::encode(packet);
    CORVANE_ASSERT(packet->size() == C_PROTO_HOST_UNPAIR_PEN_SZ);
}

bool HostUnpairPen::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "HostUnpairPen::decode( const Corvane::UTIL::PacketPtr& )";
    return Wire::hasSize(packet, C_PROTO_HOST_UNPAIR_PEN_SZ, "HostUnpairPen::decode") &&
           HostPenCommand::decode(packet);
}

}  // namespace PROTO
}  // namespace Corvane
