#include "zerOdori/platform/LongOperation.h"

#include "zerOdori/platform/BusyIndicator.h"

#include <QEventLoop>
#include <QMetaObject>

#include <boost/thread/thread.hpp>

#include <exception>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

int s_running = 0;

}  // namespace

void LongOperation::run(QWidget* window, const QString& text, const std::function<void()>& work)
{
    BusyIndicator busy(window, text);
    ++s_running;
    QEventLoop waiting;
    std::exception_ptr failure;
    boost::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Input is not held back to be replayed after the work: the indicator's
    // busy window drops it as it comes.
    waiting.exec();
    // What the worker wrote is the main thread's from here on.
    worker.join();
    --s_running;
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
