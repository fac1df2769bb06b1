#pragma once

#include "common/proto/HostEvent.h"

namespace Corvane {
namespace PROTO {

// The keep-alive sent while the dongle is connected.
class CORVANE_EXPORT HostPresent : public HostEvent {
public:
    HostPresent();
    HostPresent(const HostPresent& other);
    HostPresent& operator=(const HostPresent& other);
    ~HostPresent() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

}  // namespace PROTO
}  // namespace Corvane
