#include "zerOdori/platform/LongOperation.h"

#include "zerOdori/platform/BusyIndicator.h"
#include "zerOdori/platform/GuiThreadCall.h"

#include <QEventLoop>

#include <boost/thread/thread.hpp>

#include <exception>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

int s_running = 0;

// Counts a work as running for as long as run() has not returned, also when
// it ends by an exception (no thread to be had, the work's own failure).
class Running {
public:
    Running() { ++s_running; }
    ~Running() { --s_running; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

}  // namespace

void LongOperation::run(QWidget* window, const QString& text, const std::function<void()>& work)
{
    BusyIndicator busy(window, text);
    const Running running;
    QEventLoop waiting;
    std::exception_ptr failure;
    boost::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        GuiThreadCall::post(&waiting, [&waiting] { waiting.quit(); });
    });
    // Input is not held back to be replayed after the work: the indicator's
    // busy window drops it as it comes.
    waiting.exec();
    // What the worker wrote is the main thread's from here on.
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

bool LongOperation::isRunning()
{
    return s_running > 0;
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
