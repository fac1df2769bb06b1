#pragma once

#include "common/proto/Message.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace Corvane {
namespace PROTO {

// Header-only base of the host commands, so a receiver can handle the group after one cast.
class CORVANE_EXPORT HostEvent : public Message {
public:
    HostEvent();
    explicit HostEvent(uint8_t msgType);
    HostEvent(const HostEvent& other);
    HostEvent& operator=(const HostEvent& other);
    ~HostEvent() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

typedef std::shared_ptr<HostEvent> HostEventPtr;

}  // namespace PROTO
}  // namespace Corvane
