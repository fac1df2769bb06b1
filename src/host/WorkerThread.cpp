/*
 * Runs one body on one thread and joins that thread under the mutex, so a start made during a stop
 * waits until the old body has ended.
 */
#include "host/WorkerThread.h"

#include "common/util/Log.h"

namespace Corvane {
namespace HOST {

WorkerThread::WorkerThread() : m_stop(false), m_running(false) {}

WorkerThread::~WorkerThread()
{
    stop();
}

void WorkerThread::start(const std::function<void()>& body)
{
    boost::mutex::scoped_lock lock(m_mutex);
    CORVANE_ASSERT(!m_running);
    // Cleared before the thread exists, or the new body could read the old stop.
    m_stop = false;
    m_running = true;
    m_thread = std::make_shared<boost::thread>(body);
}

void WorkerThread::stop()
{
    boost::mutex::scoped_lock lock(m_mutex);
    if (!m_running || m_stop)
        return;
    m_stop = true;
    m_thread->interrupt();
    m_thread->join();
    m_running = false;
}

}  // namespace HOST
}  // namespace Corvane
