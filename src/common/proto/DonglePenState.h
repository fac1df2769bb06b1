#pragma once

#include "common/proto/DongleEvent.h"

#include <cstdint>
#include <memory>

namespace Corvane {
namespace PROTO {

// A paired pen's state. Payload: pen id, RSSI, QOL, flags word, disconnect
// reason. It prints through the DongleEvent printer (header only).
class CORVANE_EXPORT DonglePenState : public DongleEvent {
public:
    // Pen id C_PENID_INVALID, every other field 0.
    DonglePenState();
    // The disconnect reason starts at 0; only a decode sets it.
    DonglePenState(const PenId& penId, uint8_t rssi, uint8_t qol, uint32_t flags);
    DonglePenState(const DonglePenState& other);
    DonglePenState& operator=(const DonglePenState& other);
    ~DonglePenState() override;

    PenId getPenId() const;
    uint8_t getRSSI() const;
    uint8_t getQOL() const;
    uint32_t getFlags() const;
    uint8_t getDiscReason() const;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;

private:
    PenId m_penId;
    uint8_t m_rssi;
    uint8_t m_qol;
    uint32_t m_flags;
    uint8_t m_discReason;
};

typedef std::shared_ptr<DonglePenState> DonglePenStatePtr;

}  // namespace PROTO
}  // namespace Corvane
