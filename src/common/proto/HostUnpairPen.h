#pragma once

#include "common/proto/HostPenCommand.h"

namespace Corvane {
namespace PROTO {

// Asks the dongle to unpair one pen.
class CORVANE_EXPORT HostUnpairPen : public HostPenCommand {
public:
    // Addressed to C_PENID_INVALID.
    HostUnpairPen();
    explicit HostUnpairPen(const PenId& penId);
    HostUnpairPen(const HostUnpairPen& other);
    HostUnpairPen& operator=(const HostUnpairPen& other);
    ~HostUnpairPen() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

}  // namespace PROTO
}  // namespace Corvane
