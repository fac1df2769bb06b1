/*
 * Keeps one process-wide platform in function-local statics, so the mutex and pointer exist at
 * first use, even during static initialisation. get() and install() take the same lock, so
 * concurrent first calls share one platform.
 */
#include "common/hid/LINUX/HidPlatform.h"

#include "common/hid/LINUX/HidrawPlatform.h"

#include <boost/chrono.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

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

void HidPlatform::waitForArrival(int timeoutMs)
{
    boost::this_thread::sleep_for(boost::chrono::milliseconds(timeoutMs));
}

HidPlatformPtr HidPlatform::get()
{
    boost::mutex::scoped_lock lock(platformMutex());
    HidPlatformPtr& platform = installedPlatform();
    // Also reached after install() with an empty pointer; callers holding the former platform keep
    // it alive.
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
