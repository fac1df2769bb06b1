/*
 * Writes and reads a dongle report made of a header and a fixed payload: tag, two versions, id,
 * reserved field, code and trailer. encode() lets DongleEvent write the header and then appends
 * the fields in that order; decode() checks the size, has DongleEvent read the head, and picks the
 * fields out by offset. The offsets and the order of writing describe the same layout and have to
 * change together.
 */
#include "common/proto/DongleOLEH.h"

#include "common/proto/PayloadWriter.h"
#include "common/proto/Wire.h"
#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

namespace {
const uint8_t C_OLEH_TAG[] = {0x4F, 0x4C, 0x45, 0x48};

// Payload offsets.
constexpr unsigned long C_HW_VERSION = 4;
// Each offset is the one before plus the width of its field: 4 + 2 = 6, 6 + 2 = 8, 8 + 6 = 14, 14
// + 2 = 16, 16 + 4 = 20.
constexpr unsigned long C_SW_VERSION = 6;
constexpr unsigned long C_DONGLE_ID = 8;
constexpr unsigned long C_RESERVED = 14;
constexpr unsigned long C_DONGLE_CODE = 16;
constexpr unsigned long C_TRAILER = 20;

// Takes the length from the array itself. Relies on decode() having compared the packet's size, so
// that offset + N stays within the payload.
template <std::size_t N>
void readBytes(const UTIL::Packet& payload, unsigned long offset, std::array<uint8_t, N>& out)
{
    for (std::size_t i = 0; i < N; ++i)
        out[i] = payload.getu8(offset + i);
}
}  // namespace

DongleOLEH::DongleOLEH()
    : DongleEvent(C_PROTO_TYPE_DONGLE_OLEH),
      m_hwVersion(0),
      m_swVersion(0),
      m_dongleId(),
      m_reserved(0),
      m_dongleCode(0),
      m_trailer()
{
    CORVANE_LOG(logTRACE) << "DongleOLEH::DongleOLEH( )";
    getHeader()->setTotalLength(C_PROTO_DONGLE_OLEH_SZ);
}

DongleOLEH::DongleOLEH(const DongleOLEH& other)
    : DongleEvent(other),
      m_hwVersion(other.m_hwVersion),
      m_swVersion(other.m_swVersion),
      m_dongleId(other.m_dongleId),
      m_reserved(other.m_reserved),
      m_dongleCode(other.m_dongleCode),
      m_trailer(other.m_trailer)
{
    CORVANE_LOG(logTRACE) << "DongleOLEH::DongleOLEH( const DongleOLEH& )";
}

DongleOLEH& DongleOLEH::operator=(const DongleOLEH& other)
{
    CORVANE_LOG(logTRACE) << "DongleOLEH::operator=( const DongleOLEH& )";
    DongleEvent::operator=(other);
    m_hwVersion = other.m_hwVersion;
    m_swVersion = other.m_swVersion;
    m_dongleId = other.m_dongleId;
    // Kept like the trailer, so a decoded report encodes again with the values it came with.
    m_reserved = other.m_reserved;
    m_dongleCode = other.m_dongleCode;
    m_trailer = other.m_trailer;
    return *this;
}

DongleOLEH::~DongleOLEH()
{
    CORVANE_LOG(logTRACE) << "DongleOLEH::~DongleOLEH( )";
}

uint16_t DongleOLEH::getHwVersion() const
{
    CORVANE_LOG(logTRACE) << "DongleOLEH::getHwVersion( )";
    return m_hwVersion;
}

uint16_t DongleOLEH::getSwVersion() const
{
    CORVANE_LOG(logTRACE) << "DongleOLEH::getSwVersion( )";
    return m_swVersion;
}

DongleOLEH::DongleId DongleOLEH::getDongleId() const
{
    CORVANE_LOG(logTRACE) << "DongleOLEH::getDongleId( )";
    return m_dongleId;
}

uint32_t DongleOLEH::getDongleCode() const
{
    CORVANE_LOG(logTRACE) << "DongleOLEH::getDongleCode( )";
    return m_dongleCode;
}

void DongleOLEH::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "DongleOLEH::encode( Corvane::UTIL::PacketPtr& )";
    // Must come first: DongleEvent::encode asserts that the packet holds the header alone.
    DongleEvent::encode(packet);
    *packet += PayloadWriter()
                   .bytes(C_OLEH_TAG, sizeof C_OLEH_TAG)
                   .u16(m_hwVersion)
                   .u16(m_swVersion)
                   .bytes(m_dongleId.data(), m_dongleId.size())
                   .u16(m_reserved)
                   .u32(m_dongleCode)
                   .bytes(m_trailer.data(), m_trailer.size())
                   .packet();
    CORVANE_ASSERT(packet->size() == C_PROTO_DONGLE_OLEH_SZ);
}

bool DongleOLEH::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "DongleOLEH::decode( const Corvane::UTIL::PacketPtr& )";
    // Wire::head is passed because DongleEvent::decode accepts only a packet of the header's size.
    // On failure the payload fields keep their earlier values.
    if (!Wire::hasSize(packet, C_PROTO_DONGLE_OLEH_SZ, "DongleOLEH::decode") ||
        !DongleEvent::decode(Wire::head(packet)))
        return false;
    const UTIL::Packet payload = Wire::payload(packet);
    m_hwVersion = payload.getu16(C_HW_VERSION);
    m_swVersion = payload.getu16(C_SW_VERSION);
    readBytes(payload, C_DONGLE_ID, m_dongleId);
    m_reserved = payload.getu16(C_RESERVED);
    m_dongleCode = payload.getu32(C_DONGLE_CODE);
    readBytes(payload, C_TRAILER, m_trailer);
    return true;
}

}  // namespace PROTO
}  // namespace Corvane
