#pragma once

#include "common/proto/HostEvent.h"

namespace Corvane {
namespace PROTO {

// Asks the dongle to enter its firmware update mode.
class CORVANE_EXPORT HostEnterDFU_Mode : public HostEvent {
public:
    HostEnterDFU_Mode();
    HostEnterDFU_Mode(const HostEnterDFU_Mode& other);
    HostEnterDFU_Mode& operator=(const HostEnterDFU_Mode& other);
    ~HostEnterDFU_Mode() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

}  // namespace PROTO
}  // namespace Corvane
