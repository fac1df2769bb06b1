/*
 * Translates a pen's state report to and from its packet form. The payload is 15 bytes packed
 * without gaps behind the part that DongleEvent handles, and the offsets in decode depend on the
 * exact widths that encode writes. An object built from values always starts without a disconnect
 * reason, yet encode still writes that byte, so the message has one fixed size.
 */
#include "common/proto/DonglePenState.h"

#include "common/proto/PayloadWriter.h"
#include "common/proto/Wire.h"
#include "common/util/Log.h"

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

DonglePenState::DonglePenState()
    : DongleEvent(C_PROTO_TYPE_DONGLE_PEN_STATE),
      m_penId(C_PENID_INVALID),
      m_rssi(0),
      m_qol(0),
      m_flags(0),
      m_discReason(0)
{
    CORVANE_LOG(logTRACE) << "DonglePenState::DonglePenState( )";
    // Set after the base constructor has finished, so the header holds the size of the whole
    // message and not just of its base part.
    getHeader()->setTotalLength(C_PROTO_DONGLE_PEN_STATE_SZ);
}

DonglePenState::DonglePenState(const PenId& penId, uint8_t rssi, uint8_t qol, uint32_t flags)
    : DongleEvent(C_PROTO_TYPE_DONGLE_PEN_STATE),
      m_penId(penId),
      m_rssi(rssi),
      m_qol(qol),
      m_flags(flags),
      m_discReason(0)
{
    // Only the pen id is logged; the remaining arguments do not appear in the trace.
    CORVANE_LOG(logTRACE) << "DonglePenState::DonglePenState( 0x" << std::hex << penId << " )";
    getHeader()->setTotalLength(C_PROTO_DONGLE_PEN_STATE_SZ);
}

DonglePenState::DonglePenState(const DonglePenState& other)
    : DongleEvent(other),
      m_penId(other.m_penId),
      m_rssi(other.m_rssi),
      m_qol(other.m_qol),
      m_flags(other.m_flags),
      m_discReason(other.m_discReason)
{
    CORVANE_LOG(logTRACE) << "DonglePenState::DonglePenState( const DonglePenState& )";
}

DonglePenState& DonglePenState::operator=(const DonglePenState& other)
{
    CORVANE_LOG(logTRACE) << "DonglePenState::operator=( const DonglePenState& )";
    DongleEvent::operator=(other);
    m_penId = other.m_penId;
    m_rssi = other.m_rssi;
    m_qol = other.m_qol;
    m_flags = other.m_flags;
    m_discReason = other.m_discReason;
    return *this;
}

DonglePenState::~DonglePenState()
{
    CORVANE_LOG(logTRACE) << "DonglePenState::~DonglePenState( )";
}

PenId DonglePenState::getPenId() const
{
    CORVANE_LOG(logTRACE) << "DonglePenState::getPenId( )";
    return m_penId;
}

uint8_t DonglePenState::getRSSI() const
{
    CORVANE_LOG(logTRACE) << "DonglePenState::getRSSI( )";
    return m_rssi;
}

uint8_t DonglePenState::getQOL() const
{
    CORVANE_LOG(logTRACE) << "DonglePenState::getQOL( )";
    return m_qol;
}

uint32_t DonglePenState::getFlags() const
{
    CORVANE_LOG(logTRACE) << "DonglePenState::getFlags( )";
    return m_flags;
}

uint8_t DonglePenState::getDiscReason() const
{
    CORVANE_LOG(logTRACE) << "DonglePenState::getDiscReason( )";
    return m_discReason;
}

void DonglePenState::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "DonglePenState::encode( Corvane::UTIL::PacketPtr& )";
    // Runs before the append because the payload is added to the packet that this call provides.
    DongleEvent::encode(packet);
    *packet +=
        PayloadWriter().u64(m_penId).u8(m_rssi).u8(m_qol).u32(m_flags).u8(m_discReason).packet();
    // The payload is 8 + 1 + 1 + 4 + 1 = 15 bytes. Widening a field, for example the RSSI to 16
    // bits, breaks this equality and also shifts the later offsets in decode.
    CORVANE_ASSERT(packet->size() == C_PROTO_DONGLE_PEN_STATE_SZ);
}

bool DonglePenState::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "DonglePenState::decode( const Corvane::UTIL::PacketPtr& )";
    // Both checks come before the first assignment, so a refused packet leaves the previous pen
    // state readable through the getters.
    if (!Wire::hasSize(packet, C_PROTO_DONGLE_PEN_STATE_SZ, "DonglePenState::decode") ||
        !DongleEvent::decode(Wire::head(packet)))
        return false;
    const UTIL::Packet payload = Wire::payload(packet);
    m_penId = payload.getu64(0);
    m_rssi = payload.getu8(8);
    m_qol = payload.getu8(9);
    // The flags word starts right after the two single bytes, at 8 + 1 + 1 = 10, with no padding
    // to a multiple of four. It covers bytes 10 to 13, which puts the disconnect reason at 14.
    m_flags = payload.getu32(10);
    m_discReason = payload.getu8(14);
    return true;
}

}  // namespace PROTO
}  // namespace Corvane
