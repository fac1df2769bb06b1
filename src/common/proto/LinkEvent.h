#pragma once

#include "common/proto/Message.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace Corvane {
namespace PROTO {

// Header-only base of the link events, so a receiver can handle the group after one cast.
// Also posted bare by the link manager: type 0x10 when the receiver's link
// comes up, 0x11 when it goes down.
class CORVANE_EXPORT LinkEvent : public Message {
public:
    LinkEvent();
    explicit LinkEvent(uint8_t msgType);
    LinkEvent(const LinkEvent& other);
    LinkEvent& operator=(const LinkEvent& other);
    ~LinkEvent() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

typedef std::shared_ptr<LinkEvent> LinkEventPtr;

// Prints the header only, also for a message printed through this base.
CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const LinkEvent& event);

}  // namespace PROTO
}  // namespace Corvane
