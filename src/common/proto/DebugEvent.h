#pragma once

#include "common/proto/Message.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace Corvane {
namespace PROTO {

// Header-only base of the debug commands, so a receiver can handle the group after one cast.
class CORVANE_EXPORT DebugEvent : public Message {
public:
    DebugEvent();
    explicit DebugEvent(uint8_t msgType);
    DebugEvent(const DebugEvent& other);
    DebugEvent& operator=(const DebugEvent& other);
    ~DebugEvent() override;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;
};

typedef std::shared_ptr<DebugEvent> DebugEventPtr;

// Prints the header only, also for a message printed through this base.
CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const DebugEvent& event);

}  // namespace PROTO
}  // namespace Corvane
