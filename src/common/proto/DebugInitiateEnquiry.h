#pragma once

#include "common/proto/DebugEvent.h"

namespace Corvane {
namespace PROTO {

// Asks the dongle to start looking for pens.
class CORVANE_EXPORT DebugInitiateEnquiry : public DebugEvent {
public:
    DebugInitiateEnquiry();
    DebugInitiateEnquiry(const DebugInitiateEnquiry& other);
    DebugInitiateEnquiry& operator=(const DebugInitiateEnquiry& other);
    ~DebugInitiateEnquiry() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

}  // namespace PROTO
}  // namespace Corvane
