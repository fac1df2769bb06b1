#pragma once

#include "common/hid/LINUX/HidPlatform.h"
#include "common/util/Export.h"

namespace Corvane {
namespace HID {

// The receiver through the kernel's hidraw nodes: hidapi finds and opens the
// interfaces, the node itself gives the report descriptor. A wait for a new
// receiver watches the node folder (inotify) and ends when a "hidraw" node
// appears there or changes its permissions (udev grants access just after
// the node appears), once the folder has been quiet for a moment; without a
// watch it waits the whole time. One thread waits at a time.
class CORVANE_EXPORT HidrawPlatform : public HidPlatform {
public:
    explicit HidrawPlatform(const std::string& nodeFolder = "/dev");
    ~HidrawPlatform() override;
    HidrawPlatform(const HidrawPlatform&) = delete;
    HidrawPlatform& operator=(const HidrawPlatform&) = delete;

    std::vector<std::string> enumerate(unsigned int vendorId, unsigned int productId) override;
    DescriptorResult readDescriptor(const std::string& path,
                                    std::vector<uint8_t>& descriptor) override;
    HidDevicePtr open(const std::string& path) override;
    void waitForArrival(int timeoutMs) override;

private:
    bool nodeEventsWithin(int timeoutMs);

    int m_watch;  // the inotify descriptor, -1 without a watch
};

}  // namespace HID
}  // namespace Corvane
