/*
 * Reads one pen position out of the raw report that PenEvent holds. No field is stored here: each
 * getter fetches the record anew, so it sees what the shared report contains at that moment. X and
 * Y are assembled by coordinateAt, while the three single-byte fields are indexed directly.
 * Encoding and decoding leave the layout to PenEvent and add only this type's size rule.
 */
#include "common/proto/PenCoordinate.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

namespace {
// These index the report record, not the packet. X fills bytes 1 to 4 and Y bytes 5 to 8, so the
// fields from here to byte 11 follow each other without gaps.
constexpr unsigned C_X_BYTE = 1;
constexpr unsigned C_Y_BYTE = 5;
constexpr unsigned C_IMAGE_SEQ_NO_BYTE = 9;
constexpr unsigned C_PD_SEQ_NO_BYTE = 10;
constexpr unsigned C_FSR_BYTE = 11;
}  // namespace

PenCoordinate::PenCoordinate() : PenEvent(C_PENID_INVALID, C_PROTO_TYPE_PEN_COORDINATE)
{
    CORVANE_LOG(logTRACE) << "PenCoordinate::PenCoordinate( )";
    // The base constructor has already set the general pen event size. The other constructor keeps
    // that value, which is right only while both constants are equal (34).
    getHeader()->setTotalLength(C_PROTO_PEN_COORDINATE_SZ);
}

PenCoordinate::PenCoordinate(PenId penId, const InputReportPtr& report)
    : PenEvent(penId, C_PROTO_TYPE_PEN_COORDINATE, report)
{
    CORVANE_LOG(logTRACE) << "PenCoordinate::PenCoordinate( PenId, const InputReportPtr& )";
}

PenCoordinate::PenCoordinate(const PenCoordinate& other) : PenEvent(other)
{
    CORVANE_LOG(logTRACE) << "PenCoordinate::PenCoordinate( const PenCoordinate& )";
}

PenCoordinate& PenCoordinate::operator=(const PenCoordinate& other)
{
    CORVANE_LOG(logTRACE) << "PenCoordinate::operator=( const PenCoordinate& )";
    PenEvent::operator=(other);
    return *this;
}

PenCoordinate::~PenCoordinate()
{
    CORVANE_LOG(logTRACE) << "PenCoordinate::~PenCoordinate( )";
}

int32_t PenCoordinate::coordinateAt(unsigned first) const
{
    const InputReportDataPtr data = reportData();
    uint32_t word = 0;
    // Each byte is widened to unsigned 32 bits before the shift; as a promoted int, a byte of 0x80
    // or more shifted by 24 would reach the sign bit.
    for (unsigned i = 0; i < 4; ++i)
        word |= static_cast<uint32_t>(data->m_bytes[first + i]) << (8 * i);
    // The shift is done on the unsigned word, so zeros enter at the top and the result is never
    // negative. Bytes 40 01 00 00 (hex) give 0x140, and 0x140 >> 3 is 0x28.
    return static_cast<int32_t>(word >> 3);
}

int32_t PenCoordinate::getX() const
{
    CORVANE_LOG(logTRACE) << "PenCoordinate::getX( )";
    const int32_t x = coordinateAt(C_X_BYTE);
    CORVANE_LOG(logTRACE) << "PenCoordinate::getX( ) - returns 0x" << std::hex << x;
    return x;
}

int32_t PenCoordinate::getY() const
{
    CORVANE_LOG(logTRACE) << "PenCoordinate::getY( )";
    const int32_t y = coordinateAt(C_Y_BYTE);
    CORVANE_LOG(logTRACE) << "PenCoordinate::getY( ) - returns 0x" << std::hex << y;
    return y;
}

uint8_t PenCoordinate::getImageSeqNo() const
{
    CORVANE_LOG(logTRACE) << "PenCoordinate::getImageSeqNo( )";
    const uint8_t value = reportData()->m_bytes[C_IMAGE_SEQ_NO_BYTE];
    // The cast makes the stream print a number; a uint8_t would come out as a character.
    CORVANE_LOG(logTRACE) << "PenCoordinate::getImageSeqNo( ) - returns 0x" << std::hex
                          << unsigned(value);
    return value;
}

uint8_t PenCoordinate::getPD_SeqNo() const
{
    CORVANE_LOG(logTRACE) << "PenCoordinate::getPD_SeqNo( )";
    const uint8_t value = reportData()->m_bytes[C_PD_SEQ_NO_BYTE];
    CORVANE_LOG(logTRACE) << "PenCoordinate::getPD_SeqNo( ) - returns 0x" << std::hex
                          << unsigned(value);
    return value;
}

uint8_t PenCoordinate::getFSR() const
{
    CORVANE_LOG(logTRACE) << "PenCoordinate::getFSR( )";
    const uint8_t value = reportData()->m_bytes[C_FSR_BYTE];
    CORVANE_LOG(logTRACE) << "PenCoordinate::getFSR( ) - returns 0x" << std::hex << unsigned(value);
    return value;
}

void PenCoordinate::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "PenCoordinate::encode( Corvane::UTIL::PacketPtr& )";
    PenEvent::encode(packet);
    CORVANE_ASSERT(packet->size() == C_PROTO_PEN_COORDINATE_SZ);
}

bool PenCoordinate::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "PenCoordinate::decode( const Corvane::UTIL::PacketPtr& )";
    // The size is tested first, so a packet of the wrong length is logged under this class's name
    // and changes nothing in the event.
    return Wire::hasSize(packet, C_PROTO_PEN_COORDINATE_SZ, "PenCoordinate::decode") &&
           PenEvent::decode(packet);
}

std::ostream& operator<<(std::ostream& os, const PenCoordinate& event)
{
    return os << "Corvane::PROTO::PenCoordinate( 0x" << std::hex << event.getPenId() << ", 0x"
              << event.getX() << ", 0x" << event.getY() << " )";
}

}  // namespace PROTO
}  // namespace Corvane
