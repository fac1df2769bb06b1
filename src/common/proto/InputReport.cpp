/*
 * Keeps the raw bytes of one input report behind a shared pointer and moves them to and from
 * packets without interpreting them. Reading, writing and printing reach the record through
 * getInputReportData, so its assertion covers them all.
 */
#include "common/proto/InputReport.h"

#include "common/proto/Wire.h"
#include "common/util/HexString.h"
#include "common/util/Log.h"

#include <cstring>
#include <ostream>

namespace Corvane {
namespace PROTO {

using UTIL::logTRACE;

InputReport::InputReport() : m_data(std::make_shared<InputReportData>())
{
    CORVANE_LOG(logTRACE) << "InputReport::InputReport( )";
}

// Adopts the caller's record, so later changes to it show through this object. An empty pointer is
// stored as it is and trips the assertion on first use.
InputReport::InputReport(const InputReportDataPtr& data) : m_data(data)
{
    CORVANE_LOG(logTRACE) << "InputReport::InputReport( const InputReportDataPtr& )";
}

InputReport::InputReport(const InputReport& other) : m_data(other.m_data)
{
    CORVANE_LOG(logTRACE) << "InputReport::InputReport( const InputReport& )";
}

// Switches to the other's record and does not copy bytes; the record held before stays unchanged
// for its remaining holders.
InputReport& InputReport::operator=(const InputReport& other)
{
    CORVANE_LOG(logTRACE) << "InputReport::operator=( const InputReport& )";
    m_data = other.m_data;
    return *this;
}

InputReport::~InputReport()
{
    CORVANE_LOG(logTRACE) << "InputReport::~InputReport( )";
}

InputReportDataPtr InputReport::getInputReportData() const
{
    CORVANE_LOG(logTRACE) << "InputReport::getInputReportData( )";
    CORVANE_ASSERT(m_data);
    return m_data;
}

void InputReport::encode(UTIL::PacketPtr& packet) const
{
    CORVANE_LOG(logTRACE) << "InputReport::encode( Corvane::UTIL::PacketPtr& )";
    packet = std::make_shared<UTIL::Packet>(getInputReportData()->m_bytes, C_PROTO_INPUT_REPORT_SZ);
    CORVANE_ASSERT(packet->size() == C_PROTO_INPUT_REPORT_SZ);
}

bool InputReport::decode(const UTIL::PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "InputReport::decode( const Corvane::UTIL::PacketPtr& )";
    if (!Wire::hasSize(packet, C_PROTO_INPUT_REPORT_SZ, "InputReport::decode"))
        return false;
    // The size check above keeps this copy within both the packet and the fixed array. To keep the
    // earlier bytes, decode into a newly built InputReport, not into a copy.
    std::memcpy(getInputReportData()->m_bytes, packet->data(), C_PROTO_INPUT_REPORT_SZ);
    return true;
}

std::ostream& operator<<(std::ostream& os, const InputReport& report)
{
    return os << "Corvane::PROTO::InputReport( "
              << UTIL::HexString::str(report.getInputReportData()->m_bytes, C_PROTO_INPUT_REPORT_SZ,
                                      true)
              << " )";
}

}  // namespace PROTO
}  // namespace Corvane
