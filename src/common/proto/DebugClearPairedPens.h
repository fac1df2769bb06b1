#pragma once

#include "common/proto/DebugEvent.h"

namespace Corvane {
namespace PROTO {

// Asks the dongle to forget every paired pen.
class CORVANE_EXPORT DebugClearPairedPens : public DebugEvent {
public:
    DebugClearPairedPens();
    DebugClearPairedPens(const DebugClearPairedPens& other);
    DebugClearPairedPens& operator=(const DebugClearPairedPens& other);
    ~DebugClearPairedPens() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

}  // namespace PROTO
}  // namespace Corvane
