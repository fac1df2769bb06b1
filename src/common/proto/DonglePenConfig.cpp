/*
 * Builds, serialises and parses the message that carries one pen's ids and versions. The
 * constructors that start from values record the full message size in the header. encode lets
 * DongleEvent write the front of the packet and appends 16 payload bytes; decode reverses this by
 * checking the size, handing the front to DongleEvent and reading the fields back by offset. The
 * field order is thus laid down in both encode and decode, and the two must change together with
 * the size constant.
 */
#include "common/proto/DonglePenConfig.h"

#include "common/proto/PayloadWriter.h"
#include "common/proto/Wire.h"
#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

DonglePenConfig::DonglePenConfig()
    : DongleEvent(C_PROTO_TYPE_DONGLE_PEN_CONFIG),
      m_penId(C_PENID_INVALID),
      m_colourId(C_COLOURID_INVALID),
      m_deviceId(C_DEVICEID_INVALID),
      m_hwVersion(0),
      m_swVersion(0)
{
    CORVANE_LOG(logTRACE) << "DonglePenConfig::DonglePenConfig( )";
    // The base constructor has already run, so the size set here is the one the header keeps.
    // encode in this class sets no length of its own.
    getHeader()->setTotalLength(C_PROTO_DONGLE_PEN_CONFIG_SZ);
}

DonglePenConfig::DonglePenConfig(const PenId& penId, const ColourId& colourId,
                                 const DeviceId& deviceId, uint8_t hwVersion, uint8_t swVersion)
    : DongleEvent(C_PROTO_TYPE_DONGLE_PEN_CONFIG),
      m_penId(penId),
      m_colourId(colourId),
      m_deviceId(deviceId),
      m_hwVersion(hwVersion),
      m_swVersion(swVersion)
{
    // The casts make the 8-bit versions print as numbers, since a uint8_t sent to a stream comes
    // out as a character. A version of 18 prints as 0x12.
    CORVANE_LOG(logTRACE) << "DonglePenConfig::DonglePenConfig( 0x" << std::hex << penId << ", 0x"
                          << colourId << ", 0x" << deviceId << ", 0x" << unsigned(hwVersion)
                          << ", 0x" << unsigned(swVersion) << " )";
    getHeader()->setTotalLength(C_PROTO_DONGLE_PEN_CONFIG_SZ);
}

// No length is set here, unlike in the other constructors; the header state is left to the base
// class copy.
DonglePenConfig::DonglePenConfig(const DonglePenConfig& other)
    : DongleEvent(other),
      m_penId(other.m_penId),
      m_colourId(other.m_colourId),
      m_deviceId(other.m_deviceId),
      m_hwVersion(other.m_hwVersion),
      m_swVersion(other.m_swVersion)
{
    CORVANE_LOG(logTRACE) << "DonglePenConfig::DonglePenConfig( const DonglePenConfig& )";
}

DonglePenConfig& DonglePenConfig::operator=(const DonglePenConfig& other)
{
    CORVANE_LOG(logTRACE) << "DonglePenConfig::operator=( const DonglePenConfig& )";
    DongleEvent::operator=(other);
    m_penId = other.m_penId;
    m_colourId = other.m_colourId;
    m_deviceId = other.m_deviceId;
    m_hwVersion = other.m_hwVersion;
    m_swVersion = other.m_swVersion;
    return *this;
}

DonglePenConfig::~DonglePenConfig()
{
    CORVANE_LOG(logTRACE) << "DonglePenConfig::~DonglePenConfig( )";
}

PenId DonglePenConfig::getPenId() const
{
    CORVANE_LOG(logTRACE) << "DonglePenConfig::getPenId( )";
    return m_penId;
}

ColourId DonglePenConfig::getColourId() const
{
    CORVANE_LOG(logTRACE) << "DonglePenConfig::getColourId( )";
    return m_colourId;
}

DeviceId DonglePenConfig::getDeviceId() const
{
    CORVANE_LOG(logTRACE) << "DonglePenConfig::getDeviceId( )";
    return m_deviceId;
}

uint16_t DonglePenConfig::getHwVersion() const
{
    CORVANE_LOG(logTRACE) << "DonglePenConfig::getHwVersion( )";
    return m_hwVersion;
}

uint16_t DonglePenConfig::getSwVersion() const
{
    CORVANE_LOG(logTRACE) << "DonglePenConfig::getSwVersion( )";
    return m_swVersion;
}

void DonglePenConfig::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "DonglePenConfig::encode( Corvane::UTIL::PacketPtr& )";
    // Must come first: the payload is appended through the pointer, so packet has to refer to the
    // base part by then.
    DongleEvent::encode(packet);
    *packet += PayloadWriter()
                   .u64(m_penId)
                   .u16(m_colourId)
                   .u16(m_deviceId)
                   .u16(m_hwVersion)
                   .u16(m_swVersion)
                   .packet();
    // The fields add 8 + 2 + 2 + 2 + 2 = 16 bytes to the base part. A field added above without a
    // matching change of the constant fails this comparison.
    CORVANE_ASSERT(packet->size() == C_PROTO_DONGLE_PEN_CONFIG_SZ);
}

bool DonglePenConfig::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "DonglePenConfig::decode( const Corvane::UTIL::PacketPtr& )";
    // The whole packet is measured before it is split, and the base receives only the front part.
    // If either step fails, the pen fields keep their earlier values.
    if (!Wire::hasSize(packet, C_PROTO_DONGLE_PEN_CONFIG_SZ, "DonglePenConfig::decode") ||
        !DongleEvent::decode(Wire::head(packet)))
        return false;
    const UTIL::Packet payload = Wire::payload(packet);
    // Each offset is the sum of the widths before it, in the order encode writes them: the
    // hardware version sits at 8 + 2 + 2 = 12.
    m_penId = payload.getu64(0);
    m_colourId = payload.getu16(8);
    m_deviceId = payload.getu16(10);
    m_hwVersion = payload.getu16(12);
    m_swVersion = payload.getu16(14);
    return true;
}

std::ostream& operator<<(std::ostream& os, const DonglePenConfig& config)
{
    return os << "Corvane::PROTO::DonglePenConfig( 0x" << std::hex << config.getPenId() << ", 0x"
              << config.getColourId() << ", 0x" << config.getDeviceId() << ", 0x"
              << config.getHwVersion() << ", 0x" << config.getSwVersion() << " )";
}

}  // namespace PROTO
}  // namespace Corvane
