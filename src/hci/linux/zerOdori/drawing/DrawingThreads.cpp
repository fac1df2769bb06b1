/*
 * Runs the jobs of posted batches on one shared set of threads, started by the first post. post()
 * puts a batch on m_batches; each thread in loop() picks one with nextBatch(), runs a single job
 * with the lock released, then picks again. withdraw() takes the batch off the list and waits for
 * the threads still inside it. m_lock guards the list, the stop flag and the batches' m_workers
 * and m_inside counts.
 */
#include "zerOdori/drawing/DrawingThreads.h"

#include "zerOdori/drawing/DrawingBatch.h"
#include "zerOdori/drawing/ParallelDraw.h"

#include <boost/thread/locks.hpp>

#include <algorithm>

namespace Corvane {
namespace HCI {

DrawingThreads& DrawingThreads::instance()
{
    static DrawingThreads s_threads;
    return s_threads;
}

DrawingThreads::~DrawingThreads()
{
    stopThreads();
}

void DrawingThreads::shutdown()
{
    instance().stopThreads();
}

void DrawingThreads::startThreads()
{
    // An earlier stop leaves the flag set, and new threads would end at once.
    m_stopping = false;
    const int threads = std::min(C_MOST, ParallelDraw::machineThreads());
    for (int i = 0; i < threads; ++i) {
        try {
            m_threads.emplace_back([this] { loop(); });
        } catch (const boost::thread_resource_error&) {
            // Fewer threads: the batches' owners draw the rest themselves.
            break;
        }
    }
}

void DrawingThreads::stopThreads()
{
    {
        // Set under the lock, so a thread between its check of the flag and its wait cannot miss
        // the wake-up.
        boost::lock_guard<boost::mutex> lock(m_lock);
        m_stopping = true;
    }
    m_work.notify_all();
    for (boost::thread& thread : m_threads) {
        thread.join();
    }
    m_threads.clear();
}

int DrawingThreads::post(DrawingBatch* batch, int workers)
{
    {
        boost::lock_guard<boost::mutex> lock(m_lock);
        if (m_threads.empty()) {
            startThreads();
        }
        // With no threads this gives 0, and nextBatch() then passes the batch over.
        workers = std::min(workers, static_cast<int>(m_threads.size()));
        batch->m_workers = workers;
        batch->m_inside = 0;
        m_batches.push_back(batch);
    }
    for (int i = 0; i < workers; ++i) {
        m_work.notify_one();
    }
    return workers;
}

void DrawingThreads::withdraw(DrawingBatch* batch)
{
    boost::unique_lock<boost::mutex> lock(m_lock);
    m_batches.erase(std::remove(m_batches.begin(), m_batches.end(), batch), m_batches.end());
    // Already off the list, so the count can only fall; the wait releases the lock that threads
    // need to lower it.
    while (batch->m_inside > 0) {
        m_left.wait(lock);
    }
}

DrawingBatch* DrawingThreads::nextBatch() const
{
    DrawingBatch* found = nullptr;
    for (DrawingBatch* batch : m_batches) {
        if (batch->m_inside < batch->m_workers && batch->hasJobsLeft()) {
            if (batch->m_waited) {
                return batch;
            }
            found = found ? found : batch;
        }
    }
    return found;
}

void DrawingThreads::loop()
{
    boost::unique_lock<boost::mutex> lock(m_lock);
    while (!m_stopping) {
        DrawingBatch* batch = nextBatch();
        if (!batch) {
            m_work.wait(lock);
            continue;
        }
        // Counted before the lock opens, so withdraw() sees this thread.
        ++batch->m_inside;
        lock.unlock();
        batch->runOne();
        lock.lock();
        --batch->m_inside;
        m_left.notify_all();
    }
}

}  // namespace HCI
}  // namespace Corvane
