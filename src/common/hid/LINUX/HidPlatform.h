#pragma once

#include "common/hid/LINUX/HidDevice.h"
#include "common/util/Export.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvane {
namespace HID {

class HidPlatform;
typedef std::shared_ptr<HidPlatform> HidPlatformPtr;

// The few system calls the receiver needs: finding its interfaces, reading
// their report descriptors, opening one and waiting for one to appear. The process uses the hidraw one
// unless another is installed, which is how tests put a simulated receiver in
// place of the real one.
class CORVANE_EXPORT HidPlatform {
public:
    enum DescriptorResult {
        DESCRIPTOR_READ,       // descriptor holds the interface's report descriptor
        NODE_REFUSED,          // the interface's node cannot be opened (absent, no permission)
        DESCRIPTOR_UNREADABLE  // the node opened but gave no report descriptor
    };

    virtual ~HidPlatform();

    // The paths of the HID interfaces that carry these ids, at this moment.
    virtual std::vector<std::string> enumerate(unsigned int vendorId, unsigned int productId) = 0;
    virtual DescriptorResult readDescriptor(const std::string& path,
                                            std::vector<uint8_t>& descriptor) = 0;
    // Empty when the interface cannot be opened.
    virtual HidDevicePtr open(const std::string& path) = 0;
    // Returns once an interface may have appeared, at the latest after
    // timeoutMs; an interruption point of the calling thread. This one waits
    // the whole time.
    virtual void waitForArrival(int timeoutMs);

    // The platform in use: the installed one, else the hidraw one.
    static HidPlatformPtr get();
    // Replaces the platform for every later open; an empty pointer restores
    // the hidraw one. Devices already open keep working on the old one.
    static void install(const HidPlatformPtr& platform);
};

}  // namespace HID
}  // namespace Corvane
