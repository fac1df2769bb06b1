#pragma once

#include "common/util/Export.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Corvane {
namespace HID {

// One opened HID interface, in hidraw's terms: input reports carry their report
// number first only when the device numbers its reports; an output report
// always starts with its report number (0 for a device that numbers none).
class CORVANE_EXPORT HidDevice {
public:
    virtual ~HidDevice();

    // Waits at most timeoutMs for one input report and copies at most size
    // bytes of it into buffer. Returns the bytes copied, 0 when none came in
    // time, -1 when the device is gone. One thread reads at a time.
    virtual int readReport(uint8_t* buffer, size_t size, int timeoutMs) = 0;

    // Sends one output report. Returns the bytes sent or -1. May run at the
    // same time as readReport and as other writes.
    virtual int writeReport(const uint8_t* data, size_t size) = 0;
};

typedef std::unique_ptr<HidDevice> HidDevicePtr;

}  // namespace HID
}  // namespace Corvane
