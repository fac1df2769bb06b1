/*
 * Carries a pen id and a device id between objects and packets. The fields follow whatever
 * DongleEvent writes, 10 bytes in all, and decode reads them from the same places once the total
 * size has been accepted. The size constant links the parts: the constructors store it in the
 * header, encode compares its result with it and decode demands it of the input.
 */
#include "common/proto/DonglePenNewFull.h"

#include "common/proto/PayloadWriter.h"
#include "common/proto/Wire.h"
#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

DonglePenNewFull::DonglePenNewFull()
    : DongleEvent(C_PROTO_TYPE_DONGLE_PEN_NEW_FULL),
      m_penId(C_PENID_INVALID),
      m_deviceId(C_DEVICEID_INVALID)
{
    CORVANE_LOG(logTRACE) << "DonglePenNewFull::DonglePenNewFull( )";
    getHeader()->setTotalLength(C_PROTO_DONGLE_PEN_NEW_FULL_SZ);
}

DonglePenNewFull::DonglePenNewFull(const PenId& penId, const DeviceId& deviceId)
    : DongleEvent(C_PROTO_TYPE_DONGLE_PEN_NEW_FULL), m_penId(penId), m_deviceId(deviceId)
{
    CORVANE_LOG(logTRACE) << "DonglePenNewFull::DonglePenNewFull( 0x" << std::hex << penId << ", 0x"
                          << deviceId << " )";
    // Replaces any length left by the base constructor, so the header counts the payload too.
    getHeader()->setTotalLength(C_PROTO_DONGLE_PEN_NEW_FULL_SZ);
}

// The header, with its length, is left to the base class copy; only the two ids are handled here.
DonglePenNewFull::DonglePenNewFull(const DonglePenNewFull& other)
    : DongleEvent(other), m_penId(other.m_penId), m_deviceId(other.m_deviceId)
{
    CORVANE_LOG(logTRACE) << "DonglePenNewFull::DonglePenNewFull( const DonglePenNewFull& )";
}

DonglePenNewFull& DonglePenNewFull::operator=(const DonglePenNewFull& other)
{
    CORVANE_LOG(logTRACE) << "DonglePenNewFull::operator=( const DonglePenNewFull& )";
    DongleEvent::operator=(other);
    m_penId = other.m_penId;
    m_deviceId = other.m_deviceId;
    return *this;
}

DonglePenNewFull::~DonglePenNewFull()
{
    CORVANE_LOG(logTRACE) << "DonglePenNewFull::~DonglePenNewFull( )";
}

PenId DonglePenNewFull::getPenId() const
{
    CORVANE_LOG(logTRACE) << "DonglePenNewFull::getPenId( )";
    return m_penId;
}

DeviceId DonglePenNewFull::getDeviceId() const
{
    CORVANE_LOG(logTRACE) << "DonglePenNewFull::getDeviceId( )";
    return m_deviceId;
}

void DonglePenNewFull::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "DonglePenNewFull::encode( Corvane::UTIL::PacketPtr& )";
    // The base part has to be in place before the ids are appended, because the next statement
    // writes through packet.
    DongleEvent::encode(packet);
    *packet += PayloadWriter().u64(m_penId).u16(m_deviceId).packet();
    CORVANE_ASSERT(packet->size() == C_PROTO_DONGLE_PEN_NEW_FULL_SZ);
}

bool DonglePenNewFull::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "DonglePenNewFull::decode( const Corvane::UTIL::PacketPtr& )";
    // The short circuit keeps a packet of the wrong size from being split or reaching the base
    // decode. A false return leaves both ids as they were.
    if (!Wire::hasSize(packet, C_PROTO_DONGLE_PEN_NEW_FULL_SZ, "DonglePenNewFull::decode") ||
        !DongleEvent::decode(Wire::head(packet)))
        return false;
    const UTIL::Packet payload = Wire::payload(packet);
    // The pen id fills bytes 0 to 7 of the payload, so the device id starts at 8 and ends the
    // 10-byte payload at byte 9.
    m_penId = payload.getu64(0);
    m_deviceId = payload.getu16(8);
    return true;
}

std::ostream& operator<<(std::ostream& os, const DonglePenNewFull& report)
{
    return os << "Corvane::PROTO::DonglePenNewFull( 0x" << std::hex << report.getPenId() << ", 0x"
              << report.getDeviceId() << " )";
}

}  // namespace PROTO
}  // namespace Corvane
