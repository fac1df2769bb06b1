#pragma once

#include "common/proto/HostEvent.h"

namespace Corvane {
namespace PROTO {

// The greeting; the dongle answers it with its announcement. The tag "HELO" is
// written on encode and neither read nor compared on decode.
class CORVANE_EXPORT HostHELO : public HostEvent {
public:
    HostHELO();
    HostHELO(const HostHELO& other);
    HostHELO& operator=(const HostHELO& other);
    ~HostHELO() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

}  // namespace PROTO
}  // namespace Corvane
