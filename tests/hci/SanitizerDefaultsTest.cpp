// The sanitizer builds still report what they are there to find with the
// defaults that every program of ours holds: under AddressSanitizer a leak;
// under ThreadSanitizer a drawing thread racing the GUI thread inside a timer
// slot, whose stack passes through Qt's event loop (a suppression of Qt's
// libraries would hide it). Each report ends a child process (a death test)
// whose output the test reads. Other builds have none of these tests.

#include "support/TempLogFolder.h"
#include "zerOdori/drawing/DrawingBatch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <boost/thread/thread.hpp>

#include <atomic>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define CORVANE_TEST_LEAKS 1
#elif defined(__SANITIZE_THREAD__)
#define CORVANE_TEST_RACES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_TEST_LEAKS 1
#elif __has_feature(thread_sanitizer)
#define CORVANE_TEST_RACES 1
#endif
#endif

#ifdef CORVANE_TEST_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

namespace {

class SanitizerDefaultsTest : public Corvane::TEST::TempLogFolder {
protected:
    void SetUp() override
    {
        TempLogFolder::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }

    // Added to the options the child starts with: they come after the
    // program's defaults and the caller's, so they hold.
    static void addOptions(const char* variable, const std::string& options)
    {
        const char* before = std::getenv(variable);
        const std::string joined =
            before && *before ? std::string(before) + ":" + options : options;
        ::setenv(variable, joined.c_str(), 1);
    }
};

#ifdef CORVANE_TEST_LEAKS

// The one pointer to the block until it is dropped.
int* volatile s_block = nullptr;

__attribute__((noinline)) void dropABlock()
{
    s_block = new int[64];
    s_block = nullptr;
}

void leakAndCheck()
{
    dropABlock();
    // Ends the process when it finds the block, as the check at exit would.
    __lsan_do_leak_check();
}

TEST_F(SanitizerDefaultsTest, AddressSanitizerStillReportsALeak)
{
    // Printed where the test reads it.
    addOptions("ASAN_OPTIONS", "log_path=stderr");
    EXPECT_DEATH(leakAndCheck(), "LeakSanitizer: detected memory leaks");
}

#endif

#ifdef CORVANE_TEST_RACES

// Read by a drawing thread, then written in a timer slot, nothing ordering
// the two.
int s_readByADrawingThreadWrittenInATimerSlot = 0;

void raceADrawingThreadWithATimerSlot()
{
    std::atomic<int> seen{-1};
    Corvane::HCI::DrawingBatch batch;
    batch.start(
        1,
        [&seen](std::size_t, const std::atomic<bool>&) {
            // Relaxed: the flag orders nothing for the sanitizer.
            seen.store(s_readByADrawingThreadWrittenInATimerSlot, std::memory_order_relaxed);
        },
        1);
    QObject context;
    bool written = false;
    QTimer::singleShot(0, &context, [&] {
        while (seen.load(std::memory_order_relaxed) < 0) {
            boost::this_thread::yield();
        }
        s_readByADrawingThreadWrittenInATimerSlot = 1;
        written = true;
    });
    while (!written) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    batch.wait();
}

TEST_F(SanitizerDefaultsTest, ThreadSanitizerReportsADrawingThreadRacingATimerSlot)
{
    // The child stops at the first report, printed where the test reads it.
    addOptions("TSAN_OPTIONS", "halt_on_error=1:log_path=stderr");
    EXPECT_DEATH(raceADrawingThreadWithATimerSlot(),
                 "WARNING: ThreadSanitizer: data race.*s_readByADrawingThreadWrittenInATimerSlot");
}

#endif

}  // namespace
