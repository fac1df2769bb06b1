#pragma once

#include <cstdint>

namespace Corvane {
namespace HCI {

// The bits of a pen's state flags that the pen pages read. A paired pen whose
// state the dongle has not reported yet carries every bit set, so it counts
// as awake with both alarms on.
class PenStateFlags {
public:
    static constexpr uint32_t C_AWAKE = 0x80000000u;
    static constexpr uint32_t C_BATTERY_ALARM = 0xC0u;
    static constexpr uint32_t C_PAPER_ALARM = 0x0Fu;

    static bool isAwake(uint32_t flags) { return (flags & C_AWAKE) != 0; }
    static bool hasBatteryAlarm(uint32_t flags) { return (flags & C_BATTERY_ALARM) != 0; }
    static bool hasPaperAlarm(uint32_t flags) { return (flags & C_PAPER_ALARM) != 0; }
};

}  // namespace HCI
}  // namespace Corvane
