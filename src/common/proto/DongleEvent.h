#pragma once

#include "common/proto/Message.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace Corvane {
namespace PROTO {

// Header-only base of the dongle's reports, so a receiver can handle the group after one cast.
class CORVANE_EXPORT DongleEvent : public Message {
public:
    DongleEvent();
    explicit DongleEvent(uint8_t msgType);
    DongleEvent(const DongleEvent& other);
    DongleEvent& operator=(const DongleEvent& other);
    ~DongleEvent() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

typedef std::shared_ptr<DongleEvent> DongleEventPtr;

// Prints the header only, also for a message printed through this base.
CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const DongleEvent& event);

}  // namespace PROTO
}  // namespace Corvane
