#pragma once

#include "common/proto/HostPenCommand.h"

namespace Corvane {
namespace PROTO {

// Asks one pen to reset its state.
class CORVANE_EXPORT HostResetPenState : public HostPenCommand {
public:
    // Addressed to C_PENID_INVALID.
    HostResetPenState();
    explicit HostResetPenState(const PenId& penId);
    HostResetPenState(const HostResetPenState& other);
    HostResetPenState& operator=(const HostResetPenState& other);
    ~HostResetPenState() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

}  // namespace PROTO
}  // namespace Corvane
