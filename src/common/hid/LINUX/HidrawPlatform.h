#pragma once

#include "common/hid/LINUX/HidPlatform.h"
#include "common/util/Export.h"

namespace Corvane {
namespace HID {

// The receiver through the kernel's hidraw nodes: hidapi finds and opens the
// interfaces, the node itself gives the report descriptor.
class CORVANE_EXPORT HidrawPlatform : public HidPlatform {
public:
    HidrawPlatform();
    ~HidrawPlatform() override;

    std::vector<std::string> enumerate(unsigned int vendorId, unsigned int productId) override;
    DescriptorResult readDescriptor(const std::string& path,
                                    std::vector<uint8_t>& descriptor) override;
    HidDevicePtr open(const std::string& path) override;
};

}  // namespace HID
}  // namespace Corvane
