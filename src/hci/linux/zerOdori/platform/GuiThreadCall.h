#pragma once

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace Corvane {
namespace HCI {
namespace Platform {

// Runs a call on the GUI thread from one of the program's own threads (a
// drawing thread, a file operation's worker), queued on the event loop of
// `context` as QMetaObject::invokeMethod with Qt::QueuedConnection queues it:
// it runs on `context`'s thread, and not at all once `context` is gone (it is
// then destroyed there, uncalled).
//
// Qt's queue orders the two threads with locking that ThreadSanitizer cannot
// see, Qt not being built with it: the sanitizer would take the call's copy,
// written here and read there, and what the posting thread wrote before, for
// races. post() tells it what the queue guarantees: all that the posting
// thread did before post() happens before the call runs or is destroyed, and
// the copy the queue makes of it is the queue's. In every other build the
// annotations do nothing.
//
// Threads: post() on any thread.
class GuiThreadCall {
public:
    template <typename Call>
    static void post(QObject* context, Call call)
    {
        Handed<Call> handed(std::move(call));
        const QueueCopy queue;
        QMetaObject::invokeMethod(context, std::move(handed), Qt::QueuedConnection);
    }

private:
    // The call on the heap, made before it is handed over and taken over by
    // the thread that runs or destroys it.
    template <typename Call>
    class Handed {
    public:
        explicit Handed(Call call) : m_call(new Call(std::move(call))) { handOver(m_call); }
        Handed(Handed&& other) noexcept : m_call(std::exchange(other.m_call, nullptr)) {}
        Handed(const Handed&) = delete;
        Handed& operator=(const Handed&) = delete;
        Handed& operator=(Handed&&) = delete;
        ~Handed()
        {
            if (m_call) {
                takeOver(m_call);
                delete m_call;
            }
        }
        void operator()()
        {
            takeOver(m_call);
            (*m_call)();
        }

    private:
        Call* m_call;
    };

    // While it lives, the calling thread's writes are not checked: the
    // queue's copy of the call, which Qt's lock orders.
    class QueueCopy {
    public:
        QueueCopy();
        ~QueueCopy();
        QueueCopy(const QueueCopy&) = delete;
        QueueCopy& operator=(const QueueCopy&) = delete;
    };

    // What the calling thread did so far happens before a takeOver() of the
    // same call.
    static void handOver(const void* call);
    static void takeOver(const void* call);
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
