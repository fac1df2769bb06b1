/*
 * Defines a command that consists of its type alone. It has no fields, so HostEvent does all the
 * encoding and decoding, while this class supplies the message type and checks the size on both
 * paths.
 */
#include "common/proto/HostEnterDFU_Mode.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

HostEnterDFU_Mode::HostEnterDFU_Mode() : HostEvent(C_PROTO_TYPE_HOST_ENTER_DFU_MODE)
{
    CORVANE_LOG(logTRACE) << "HostEnterDFU_Mode::HostEnterDFU_Mode( )";
    // Overrides the length that the HostEvent constructor stored just before.
    getHeader()->setTotalLength(C_PROTO_HOST_ENTER_DFU_MODE_SZ);
}

HostEnterDFU_Mode::HostEnterDFU_Mode(const HostEnterDFU_Mode& other) : HostEvent(other)
{
    CORVANE_LOG(logTRACE) << "HostEnterDFU_Mode::HostEnterDFU_Mode( const HostEnterDFU_Mode& )";
}

HostEnterDFU_Mode& HostEnterDFU_Mode::operator=(const HostEnterDFU_Mode& other)
{
    CORVANE_LOG(logTRACE) << "HostEnterDFU_Mode::operator=( const HostEnterDFU_Mode& )";
    HostEvent::operator=(other);
    return *this;
}

HostEnterDFU_Mode::~HostEnterDFU_Mode()
{
    CORVANE_LOG(logTRACE) << "HostEnterDFU_Mode::~HostEnterDFU_Mode( )";
}

void HostEnterDFU_Mode::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "HostEnterDFU_Mode::encode( Corvane::UTIL::PacketPtr& )";
    HostEvent::encode(packet);
    // Nothing was appended, so this holds only while the command's size equals that of a bare
    // HostEvent.
    CORVANE_ASSERT(packet->size() == C_PROTO_HOST_ENTER_DFU_MODE_SZ);
}

bool HostEnterDFU_Mode::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "HostEnterDFU_Mode::decode( const Corvane::UTIL::PacketPtr& )";
    // The packet is passed on uncut, since there is no payload to separate. HostEvent::decode then
    // applies its own exact size check, so both sizes must agree for a packet to be accepted.
    return Wire::hasSize(packet, C_PROTO_HOST_ENTER_DFU_MODE_SZ, "HostEnterDFU_Mode::decode") &&
           HostEvent::decode(packet);
}

}  // namespace PROTO
}  // namespace Corvane
