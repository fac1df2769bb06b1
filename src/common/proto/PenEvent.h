#pragma once

#include "common/proto/InputReport.h"
#include "common/proto/Message.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace Corvane {
namespace PROTO {

// A message from a writing pen: the pen's id and its raw input report.
// Built with a type it carries flags 1; every pen event is 34 bytes.
class CORVANE_EXPORT PenEvent : public Message {
public:
    // Type 0, flags 0, pen id C_PENID_INVALID, a zero-filled report.
    PenEvent();
    // A new zero-filled report.
    PenEvent(const PenId& penId, uint8_t msgType);
    // Shares the caller's report.
    PenEvent(const PenId& penId, uint8_t msgType, const InputReportPtr& report);
    PenEvent(const PenEvent& other);
    PenEvent& operator=(const PenEvent& other);
    ~PenEvent() override;

    PenId getPenId() const;
    InputReportPtr getInputReport() const;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;

protected:
    // The record of the report the event shares at this moment.
    InputReportDataPtr reportData() const;

private:
    PenId m_penId;
    InputReportPtr m_inputReport;
};

typedef std::shared_ptr<PenEvent> PenEventPtr;

CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const PenEvent& event);

}  // namespace PROTO
}  // namespace Corvane
