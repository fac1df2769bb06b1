#pragma once

#include "common/proto/PenEvent.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace Corvane {
namespace PROTO {

// The pen was lifted.
class CORVANE_EXPORT PenUp : public PenEvent {
public:
    PenUp();
    PenUp(PenId penId, const InputReportPtr& report);
    PenUp(const PenUp& other);
    PenUp& operator=(const PenUp& other);
    ~PenUp() override;

    // Report byte 10.
    uint8_t getPD_SeqNo() const;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

typedef std::shared_ptr<PenUp> PenUpPtr;

// The pen id only; leaves the stream in hexadecimal mode.
CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const PenUp& event);

}  // namespace PROTO
}  // namespace Corvane
