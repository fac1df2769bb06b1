/*
 * Keeps a count of living guards and a list of calls that wait for it to reach zero. Nested
 * dialogs each add one, so only the end of the outermost guard releases the list. The calls are
 * posted to the event loop, not run inside the destructor.
 */
#include "zerOdori/platform/ModalGuard.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

struct Waiting {
    QPointer<QObject> context;
    std::function<void()> call;
};

std::vector<Waiting>& waiting()
{
    static std::vector<Waiting> calls;
    return calls;
}

}  // namespace

int ModalGuard::s_open = 0;

ModalGuard::ModalGuard()
{
    ++s_open;
}

ModalGuard::~ModalGuard()
{
    if (--s_open == 0) {
        runWaiting();
    }
}

void ModalGuard::whenNoneOpen(QObject* context, std::function<void()> call)
{
    waiting().push_back({context, std::move(call)});
    if (s_open == 0) {
        runWaiting();
    }
}

void ModalGuard::runWaiting()
{
    std::vector<Waiting> due;
    // Emptying the shared list first means that each call is posted once only.
    due.swap(waiting());
    for (Waiting& entry : due) {
        // The QPointer turns null when its object is destroyed, which drops the call.
        if (entry.context) {
            QMetaObject::invokeMethod(entry.context.data(), std::move(entry.call),
                                      Qt::QueuedConnection);
        }
    }
}

bool ModalGuard::isModalOpen()
{
    return s_open > 0;
}

int ModalGuard::openCount()
{
    return s_open;
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
