#include "common/hid/LINUX/HidDevice.h"

namespace Corvane {
namespace HID {

HidDevice::~HidDevice() = default;

}  // namespace HID
}  // namespace Corvane
