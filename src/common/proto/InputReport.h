#pragma once

#include "common/proto/ProtoTypes.h"
#include "common/util/Export.h"
#include "common/util/Packet.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace Corvane {
namespace PROTO {

// The pen's own 21-byte record inside a pen event, bytes as on the wire.
struct InputReportData {
    uint8_t m_bytes[C_PROTO_INPUT_REPORT_SZ] = {};
};

typedef std::shared_ptr<InputReportData> InputReportDataPtr;

// Holds an input report's bytes. Copies share one record, and decode writes
// that record in place, so every holder sees the bytes last decoded.
class CORVANE_EXPORT InputReport {
public:
    // A new record of zero bytes.
    InputReport();
    explicit InputReport(const InputReportDataPtr& data);
    InputReport(const InputReport& other);
    InputReport& operator=(const InputReport& other);
    virtual ~InputReport();

    // The shared record itself, not a copy.
    InputReportDataPtr getInputReportData() const;

    // Replaces `packet` by a new packet of a copy of the 21 bytes.
    virtual void encode(UTIL::PacketPtr& packet) const;
    // Copies exactly 21 bytes into the shared record; any other size is refused.
    virtual bool decode(const UTIL::PacketPtr& packet);

private:
    InputReportDataPtr m_data;
};

typedef std::shared_ptr<InputReport> InputReportPtr;

CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const InputReport& report);

}  // namespace PROTO
}  // namespace Corvane
