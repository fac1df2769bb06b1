#pragma once

#include "common/util/Export.h"

#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <functional>
#include <memory>

namespace Corvane {
namespace HOST {

// The start and stop pattern the host's managers share: one thread, a stop
// flag that stays set until the next start, and a running flag; start and stop
// exclude each other under the worker's own mutex.
class CORVANE_EXPORT WorkerThread {
public:
    WorkerThread();
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs body on a new thread; a start while running is a broken invariant.
    void start(const std::function<void()>& body);
    // Only while running and not already stopping: sets the stop flag,
    // interrupts the thread (which ends its current wait or sleep) and joins it.
    void stop();
    // What the body tests before every pass of its loop.
    bool stopRequested() const { return m_stop; }

private:
    std::atomic<bool> m_stop;
    std::atomic<bool> m_running;
    boost::mutex m_mutex;
    std::shared_ptr<boost::thread> m_thread;
};

}  // namespace HOST
}  // namespace Corvane
