#pragma once

#include "common/proto/DongleEvent.h"

#include <iosfwd>

namespace Corvane {
namespace PROTO {

// Names a pen and a device. Payload: pen id, device id.
class CORVANE_EXPORT DonglePenNewFull : public DongleEvent {
public:
    // Pen id C_PENID_INVALID, device 0xFFFF.
    DonglePenNewFull();
    DonglePenNewFull(const PenId& penId, const DeviceId& deviceId);
    DonglePenNewFull(const DonglePenNewFull& other);
    DonglePenNewFull& operator=(const DonglePenNewFull& other);
    ~DonglePenNewFull() override;

    PenId getPenId() const;
    DeviceId getDeviceId() const;

    void encode(UTIL::PacketPtr& packet) const override;
    bool decode(const UTIL::PacketPtr& packet) override;

private:
    PenId m_penId;
    DeviceId m_deviceId;
};

// Leaves the stream in hexadecimal mode.
CORVANE_EXPORT std::ostream& operator<<(std::ostream& os, const DonglePenNewFull& report);

}  // namespace PROTO
}  // namespace Corvane
