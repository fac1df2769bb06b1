/*
 * Measures how long a wait for new hidraw nodes lasts while files in a watched folder change. A
 * helper thread makes the change, or an interruption is sent, during the wait, and the tests
 * compare the elapsed time with a bound. The bounds leave some slack for scheduling.
 */
#include "common/hid/LINUX/HidrawPlatform.h"

#include "support/Eventually.h"
#include "support/TempLogFolder.h"

#include <boost/chrono.hpp>
#include <boost/thread/thread.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

using namespace Corvane::HID;
using Corvane::TEST::steadySeconds;

namespace {

// Without O_EXCL an existing file is merely opened, so calling this twice does no harm.
void touch(const std::string& path)
{
    ::close(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
}

// The node folder is the test's own folder, standing in for /dev.
class HidrawArrivalTest : public Corvane::TEST::TempLogFolder {
protected:
    // How long a wait of timeoutMs lasted while change ran 100 ms into it.
    double waitWhile(const std::function<void()>& change, int timeoutMs)
    {
        // The platform exists before the thread starts, so the change falls after its construction
        // and, given the 100 ms delay, normally inside the wait.
        HidrawPlatform platform(folder());
        boost::thread changer([&] {
            boost::this_thread::sleep_for(boost::chrono::milliseconds(100));
            change();
        });
        const double started = steadySeconds();
        platform.waitForArrival(timeoutMs);
        const double waited = steadySeconds() - started;
        // The thread refers to change, so it must end before this method returns.
        changer.join();
        return waited;
    }
};

}  // namespace

TEST_F(HidrawArrivalTest, NewOrNewlyPermittedHidrawNodeEndsTheWaitWithinASecond)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& folder)> change;
    };
    const Case cases[] = {
        {"node created", [](const std::string& at) { touch(at + "/hidraw3"); }},
        {"node given access",
         [](const std::string& at) { ::chmod((at + "/hidraw5").c_str(), 0660); }},
    };
    // This node has to exist before its case begins, so that the change from 0600 to 0660 is the
    // only event.
    touch(folder() + "/hidraw5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change comes after about 0.1 s; a wait that missed it would run the full 3 s and
        // fail.
        EXPECT_LT(waitWhile([&] { c.change(folder()); }, 3000), 1.0);
    }
}

TEST_F(HidrawArrivalTest, OtherNodesLeaveTheWaitToItsEnd)
{
    EXPECT_GE(waitWhile([&] { touch(folder() + "/ttyUSB0"); }, 600), 0.55);
}

TEST_F(HidrawArrivalTest, InterruptionEndsTheWaitAtOnce)
{
    HidrawPlatform platform(folder());
    bool interrupted = false;
    boost::thread waiter([&] {
        try {
            // The long timeout keeps a wait that merely ran out from passing as interrupted.
            platform.waitForArrival(10000);
        } catch (const boost::thread_interrupted&) {
            interrupted = true;
        }
    });
    boost::this_thread::sleep_for(boost::chrono::milliseconds(100));
    const double started = steadySeconds();
    waiter.interrupt();
    waiter.join();
    EXPECT_LT(steadySeconds() - started, 0.5);
    EXPECT_TRUE(interrupted);
}

TEST_F(HidrawArrivalTest, WithoutAFolderToWatchTheWaitLastsItsTime)
{
    // The folder is never created, so nothing can be watched, yet the call must not return early.
    HidrawPlatform platform(folder() + "/absent");
    const double started = steadySeconds();
    platform.waitForArrival(300);
    EXPECT_GE(steadySeconds() - started, 0.29);
}
