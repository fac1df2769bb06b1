/*
 * Builds, writes and reads a pen command that adds no bytes of its own: only the type code and the
 * size constant are specific to it. The header and the pen id are kept, copied, written and read
 * by HostPenCommand, and encode and decode here hold the packet to this command's own size as
 * well.
 */
#include "common/proto/HostIdentifyPen.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

HostIdentifyPen::HostIdentifyPen() : HostPenCommand(C_PROTO_TYPE_HOST_IDENTIFY_PEN, C_PENID_INVALID)
{
    CORVANE_LOG(logTRACE) << "HostIdentifyPen::HostIdentifyPen( )";
    getHeader()->setTotalLength(C_PROTO_HOST_IDENTIFY_PEN_SZ);
}

HostIdentifyPen::HostIdentifyPen(const PenId& penId)
    : HostPenCommand(C_PROTO_TYPE_HOST_IDENTIFY_PEN, penId)
{
    CORVANE_LOG(logTRACE) << "HostIdentifyPen::HostIdentifyPen( const PenId& )";
    getHeader()->setTotalLength(C_PROTO_HOST_IDENTIFY_PEN_SZ);
}

HostIdentifyPen::HostIdentifyPen(const HostIdentifyPen& other) : HostPenCommand(other)
{
    CORVANE_LOG(logTRACE) << "HostIdentifyPen::HostIdentifyPen( const HostIdentifyPen& )";
}

HostIdentifyPen& HostIdentifyPen::operator=(const HostIdentifyPen& other)
{
    CORVANE_LOG(logTRACE) << "HostIdentifyPen::operator=( const HostIdentifyPen& )";
    HostPenCommand::operator=(other);
    return *this;
}

HostIdentifyPen::~HostIdentifyPen()
{
    CORVANE_LOG(logTRACE) << "HostIdentifyPen::~HostIdentifyPen( )";
}

void HostIdentifyPen::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "HostIdentifyPen::encode( Corvane::UTIL::PacketPtr& )";
    HostPenCommand::encode(packet);
    CORVANE_ASSERT(packet->size() == C_PROTO_HOST_IDENTIFY_PEN_SZ);
}

// The size test comes first and short-circuits, so a packet of the wrong size changes neither
// header nor pen id. HostPenCommand::decode then tests its own constant, so the two sizes must
// stay equal or no packet would pass both.
bool HostIdentifyPen::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "HostIdentifyPen::decode( const Corvane::UTIL::PacketPtr& )";
    return Wire::hasSize(packet, C_PROTO_HOST_IDENTIFY_PEN_SZ, "HostIdentifyPen::decode") &&
           HostPenCommand::decode(packet);
}

}  // namespace PROTO
}  // namespace Corvane
