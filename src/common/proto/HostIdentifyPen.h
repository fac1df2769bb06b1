#pragma once

#include "common/proto/HostPenCommand.h"

namespace Corvane {
namespace PROTO {

// Asks one pen to identify itself.
class CORVANE_EXPORT HostIdentifyPen : public HostPenCommand {
public:
    // Addressed to C_PENID_INVALID.
    HostIdentifyPen();
    explicit HostIdentifyPen(const PenId& penId);
    HostIdentifyPen(const HostIdentifyPen& other);
    HostIdentifyPen& operator=(const HostIdentifyPen& other);
    ~HostIdentifyPen() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

}  // namespace PROTO
}  // namespace Corvane
