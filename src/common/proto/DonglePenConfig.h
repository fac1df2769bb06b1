#pragma once

#include "common/proto/DongleEvent.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace Corvane {
namespace PROTO {

// A paired pen's configuration. Payload: pen id, colour id, device id,
// hardware version, software version.
class CORVANE_EXPORT DonglePenConfig : public DongleEvent {
public:
    // Pen id C_PENID_INVALID, colour and device 0xFFFF, versions 0.
    DonglePenConfig();
    // The versions arrive as 8-bit values and are kept widened to 16 bits.
    DonglePenConfig(const PenId& penId, const ColourId& colourId, const DeviceId& deviceId,
                    uint8_t hwVersion, uint8_t swVersion);
    DonglePenConfig(const DonglePenConfig& other);
    DonglePenConfig& operator=(const DonglePenConfig& other);
    ~DonglePenConfig() override;

    PenId getPenId() const;
    ColourId getColourId() const;
    DeviceId getDeviceId() const;
    uint16_t getHwVersion() const;
    uint16_t getSwVersion() const;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;

private:
    PenId m_penId;
    ColourId m_colourId;
    DeviceId m_deviceId;
    uint16_t m_hwVersion;
    uint16_t m_swVersion;
};

typedef std::shared_ptr<DonglePenConfig> DonglePenConfigPtr;

// Leaves the stream in hexadecimal mode.
CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const DonglePenConfig& config);

}  // namespace PROTO
}  // namespace Corvane
