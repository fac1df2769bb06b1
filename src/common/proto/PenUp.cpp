/*
 * Marks the lifting of a pen with the same layout as any pen event, told apart by its type code.
 * The one field it offers is read from the shared report on each call, and encode and decode run
 * through PenEvent with this type's size checked around them.
 */
#include "common/proto/PenUp.h"

#include "common/proto/Wire.h"
#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

namespace {
constexpr unsigned C_PD_SEQ_NO_BYTE = 10;
}

PenUp::PenUp() : PenEvent(C_PENID_INVALID, C_PROTO_TYPE_PEN_UP)
{
    CORVANE_LOG(logTRACE) << "PenUp::PenUp( )";
    // Equal to the size the base constructor set; the constructor taking a report relies on that
    // equality.
    getHeader()->setTotalLength(C_PROTO_PEN_UP_SZ);
}

PenUp::PenUp(PenId penId, const InputReportPtr& report)
    : PenEvent(penId, C_PROTO_TYPE_PEN_UP, report)
{
    CORVANE_LOG(logTRACE) << "PenUp::PenUp( PenId, const InputReportPtr& )";
}

PenUp::PenUp(const PenUp& other) : PenEvent(other)
{
    CORVANE_LOG(logTRACE) << "PenUp::PenUp( const PenUp& )";
}

PenUp& PenUp::operator=(const PenUp& other)
{
    CORVANE_LOG(logTRACE) << "PenUp::operator=( const PenUp& )";
    PenEvent::operator=(other);
    return *this;
}

PenUp::~PenUp()
{
    CORVANE_LOG(logTRACE) << "PenUp::~PenUp( )";
}

uint8_t PenUp::getPD_SeqNo() const
{
    CORVANE_LOG(logTRACE) << "PenUp::getPD_SeqNo( )";
    // An index into the report record, the same byte that PenCoordinate reads for its own getter
    // of this name.
    const uint8_t value = reportData()->m_bytes[C_PD_SEQ_NO_BYTE];
    CORVANE_LOG(logTRACE) << "PenUp::getPD_SeqNo( ) - returns 0x" << std::hex << unsigned(value);
    return value;
}

void PenUp::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "PenUp::encode( Corvane::UTIL::PacketPtr& )";
    PenEvent::encode(packet);
    CORVANE_ASSERT(packet->size() == C_PROTO_PEN_UP_SZ);
}

bool PenUp::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "PenUp::decode( const Corvane::UTIL::PacketPtr& )";
    // A refused size stops here, before PenEvent can alter the header, id or report.
    return Wire::hasSize(packet, C_PROTO_PEN_UP_SZ, "PenUp::decode") && PenEvent::decode(packet);
}

std::ostream& operator<<(std::ostream& os, const PenUp& event)
{
    return os << "Corvane::PROTO::PenUp( 0x" << std::hex << event.getPenId() << " )";
}

}  // namespace PROTO
}  // namespace Corvane
