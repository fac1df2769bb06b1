#pragma once

#include "common/proto/HostPenCommand.h"

namespace Corvane {
namespace PROTO {

// Puts one pen to sleep.
class CORVANE_EXPORT HostDisconnectPen : public HostPenCommand {
public:
    // Addressed to C_PENID_INVALID.
    HostDisconnectPen();
    explicit HostDisconnectPen(const PenId& penId);
    HostDisconnectPen(const HostDisconnectPen& other);
    HostDisconnectPen& operator=(const HostDisconnectPen& other);
    ~HostDisconnectPen() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

}  // namespace PROTO
}  // namespace Corvane
