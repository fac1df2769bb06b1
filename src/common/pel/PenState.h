#pragma once

#include "common/util/Export.h"

#include <cstdint>
#include <memory>

namespace Corvane {
namespace PEL {

// A pen's link state as the dongle reported it. The model manager gives a pen
// a new object on every event instead of changing this one.
class CORVANE_EXPORT PenState {
public:
    // Every bit set.
    PenState();
    PenState(uint8_t rssi, uint8_t qol, uint32_t flags, uint8_t discReason);
    PenState(const PenState& other);
    PenState& operator=(const PenState& other);
    virtual ~PenState();

    void setRSSI(uint8_t rssi);
    uint8_t getRSSI() const;
    void setQOL(uint8_t qol);
    uint8_t getQOL() const;
    void setFlags(uint32_t flags);
    uint32_t getFlags() const;
    void setDiscReason(uint8_t discReason);
    uint8_t getDiscReason() const;

private:
    uint8_t m_rssi;
    uint8_t m_qol;
    uint32_t m_flags;
    uint8_t m_discReason;
};

typedef std::shared_ptr<PenState> PenStatePtr;

}  // namespace PEL
}  // namespace Corvane
