#pragma once

#include "common/util/Export.h"

#include <cstddef>
#include <cstdint>

namespace Corvane {
namespace HID {

// The largest input and output reports that a HID report descriptor declares,
// in bytes as they cross the wire: with the report-id byte when the descriptor
// numbers its reports. A report with no data bits does not count.
class CORVANE_EXPORT ReportDescriptor {
public:
    // A report longer than this is refused, as the kernel refuses it.
    static constexpr uint64_t C_MAX_REPORT_BYTES = 16384;

    ReportDescriptor(const uint8_t* bytes, size_t n);

    // False for a descriptor whose items run past its end, with a report id
    // of 0 or above 255, a Pop without Push or a report over
    // C_MAX_REPORT_BYTES; the sizes are then 0.
    bool isValid() const { return m_valid; }
    bool usesReportIds() const { return m_usesReportIds; }
    int32_t maxInputReportSize() const { return m_maxInput; }
    int32_t maxOutputReportSize() const { return m_maxOutput; }

private:
    bool parse(const uint8_t* bytes, size_t n);

    bool m_valid;
    bool m_usesReportIds;
    int32_t m_maxInput;
    int32_t m_maxOutput;
};

}  // namespace HID
}  // namespace Corvane
