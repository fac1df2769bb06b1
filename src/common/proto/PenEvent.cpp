/*
 * Builds and takes apart the 34-byte pen message: header, pen id, then input report. Message
 * handles the header and InputReport its own bytes, while the id is written by PayloadWriter and
 * read back by Wire. The report is held by shared pointer, so copied and assigned events refer to
 * the same one, and decoding into one of them acts on the report of the others too.
 */
#include "common/proto/PenEvent.h"

#include "common/proto/PayloadWriter.h"
#include "common/proto/Wire.h"
#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

namespace {
// The id starts right behind the 5 header bytes and takes 8, so the report starts at 13; its 21
// bytes end the message at 34.
constexpr unsigned long C_PEN_ID_OFFSET = 5;
constexpr unsigned long C_REPORT_OFFSET = 13;
}  // namespace

PenEvent::PenEvent()
    : Message(), m_penId(C_PENID_INVALID), m_inputReport(std::make_shared<InputReport>())
{
    CORVANE_LOG(logTRACE) << "PenEvent::PenEvent( )";
    getHeader()->setTotalLength(C_PROTO_PEN_EVENT_SZ);
}

PenEvent::PenEvent(const PenId& penId, uint8_t msgType)
    : PenEvent(penId, msgType, std::make_shared<InputReport>())
{
}

PenEvent::PenEvent(const PenId& penId, uint8_t msgType, const InputReportPtr& report)
    : Message(msgType, C_PROTO_FLAGS_PEN_EVENT), m_penId(penId), m_inputReport(report)
{
    CORVANE_LOG(logTRACE) << "PenEvent::PenEvent( 0x" << std::hex << penId << ", 0x"
                          << unsigned(msgType) << " )";
    getHeader()->setTotalLength(C_PROTO_PEN_EVENT_SZ);
}

PenEvent::PenEvent(const PenEvent& other)
    : Message(other), m_penId(other.m_penId), m_inputReport(other.m_inputReport)
{
    CORVANE_LOG(logTRACE) << "PenEvent::PenEvent( const PenEvent& )";
}

PenEvent& PenEvent::operator=(const PenEvent& other)
{
    CORVANE_LOG(logTRACE) << "PenEvent::operator=( const PenEvent& )";
    Message::operator=(other);
    m_penId = other.m_penId;
    m_inputReport = other.m_inputReport;
    return *this;
}

PenEvent::~PenEvent()
{
    CORVANE_LOG(logTRACE) << "PenEvent::~PenEvent( )";
}

PenId PenEvent::getPenId() const
{
    CORVANE_LOG(logTRACE) << "PenEvent::getPenId( )";
    return m_penId;
}

InputReportPtr PenEvent::getInputReport() const
{
    CORVANE_LOG(logTRACE) << "PenEvent::getInputReport( )";
    // The constructor takes the caller's pointer unchecked; encoding, decoding, printing and
    // reportData all come through here, so this is where an empty one is caught.
    CORVANE_ASSERT(m_inputReport);
    return m_inputReport;
}

InputReportDataPtr PenEvent::reportData() const
{
    CORVANE_LOG(logTRACE) << "PenEvent::reportData( )";
    return getInputReport()->getInputReportData();
}

void PenEvent::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "PenEvent::encode( Corvane::UTIL::PacketPtr& )";
    // The order of the three appends is the wire layout. A pen id of 0x0102 puts 02 01 and six
    // zero bytes at offsets 5 to 12.
    Message::encode(packet);
    *packet += PayloadWriter().u64(m_penId).packet();
    // A packet of its own keeps the header and id already written out of reach of the report's
    // encode.
    UTIL::PacketPtr report = std::make_shared<UTIL::Packet>();
    getInputReport()->encode(report);
    *packet += *report;
    CORVANE_ASSERT(packet->size() == C_PROTO_PEN_EVENT_SZ);
}

bool PenEvent::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "PenEvent::decode( const Corvane::UTIL::PacketPtr& )";
    // The size must be checked first, because the steps after it cut at fixed offsets.
    if (!Wire::hasSize(packet, C_PROTO_PEN_EVENT_SZ, "PenEvent::decode") ||
        !Message::decode(Wire::head(packet)))
        return false;
    // The id is replaced before the report is decoded, so after a false result the old id may be
    // gone.
    m_penId = Wire::littleEndian(*packet, C_PEN_ID_OFFSET, sizeof(PenId));
    return getInputReport()->decode(
        std::make_shared<UTIL::Packet>(*packet, C_REPORT_OFFSET, C_PROTO_INPUT_REPORT_SZ));
}

std::ostream& operator<<(std::ostream& os, const PenEvent& event)
{
    return os << "Corvane::PROTO::PenEvent( 0x" << std::hex << event.getPenId() << ", "
              << *event.getInputReport() << " )";
}

}  // namespace PROTO
}  // namespace Corvane
