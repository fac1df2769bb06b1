#pragma once

#include "common/proto/HostEvent.h"

#include <cstdint>

namespace Corvane {
namespace PROTO {

// What the four commands addressed to one pen share: a header of their own
// type and the pen id as 8 bytes, 13 bytes in all. Each command checks its
// own size on top.
class CORVANE_EXPORT HostPenCommand : public HostEvent {
public:
    HostPenCommand(uint8_t msgType, const PenId& penId);
    HostPenCommand(const HostPenCommand& other);
    HostPenCommand& operator=(const HostPenCommand& other);
    ~HostPenCommand() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;

private:
    PenId m_penId;
};

}  // namespace PROTO
}  // namespace Corvane
