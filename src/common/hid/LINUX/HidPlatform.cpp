#include "common/hid/LINUX/HidPlatform.h"

#include "common/hid/LINUX/HidrawPlatform.h"

#include <boost/thread/mutex.hpp>

namespace Corvane {
namespace HID {

namespace {

boost::mutex& platformMutex()
{
    static boost::mutex s_mutex;
    return s_mutex;
}

HidPlatformPtr& installedPlatform()
{
    static HidPlatformPtr s_platform;
    return s_platform;
}

}  // namespace

HidPlatform::~HidPlatform() = default;

HidPlatformPtr HidPlatform::get()
{
    boost::mutex::scoped_lock lock(platformMutex());
    HidPlatformPtr& platform = installedPlatform();
    if (!platform)
        platform = std::make_shared<HidrawPlatform>();
    return platform;
}

void HidPlatform::install(const HidPlatformPtr& platform)
{
    boost::mutex::scoped_lock lock(platformMutex());
    installedPlatform() = platform;
}

}  // namespace HID
}  // namespace Corvane
