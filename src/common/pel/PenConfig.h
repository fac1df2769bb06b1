#pragma once

#include "common/pel/Types.h"
#include "common/util/Export.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace Corvane {
namespace PEL {

// A pen's configuration as the dongle reported it. The model manager gives a
// pen a new object on every event instead of changing this one.
class CORVANE_EXPORT PenConfig {
public:
    // Every field 0xFFFF.
    PenConfig();
    PenConfig(const ColourId& colour, const DeviceId& device, uint8_t hwVersion, uint8_t swVersion);
    PenConfig(const PenConfig& other);
    PenConfig& operator=(const PenConfig& other);
    virtual ~PenConfig();

    void setColour(const ColourId& colour);
    ColourId getColour() const;
    void setDevice(const DeviceId& device);
    DeviceId getDevice() const;
    void setHwVersion(uint16_t version);
    uint16_t getHwVersion() const;
    void setSwVersion(uint16_t version);
    uint16_t getSwVersion() const;

private:
    ColourId m_colourId;
    DeviceId m_deviceId;
    uint16_t m_hwVersion;
    uint16_t m_swVersion;
};

typedef std::shared_ptr<PenConfig> PenConfigPtr;

// "Corvane::PEL::PenConfig( 0x7, 0xffff, 0x1, 0x2 )"; leaves the stream in
// hexadecimal.
CORVANE_EXPORT std::ostream& operator<<(std::ostream& out, const PenConfig& config);

}  // namespace PEL
}  // namespace Corvane
