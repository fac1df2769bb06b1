#include "zerOdori/drawing/DrawingBatch.h"

#include "common/util/Log.h"

#include <algorithm>
#include <exception>

namespace Corvane {
namespace HCI {

DrawingBatch::~DrawingBatch()
{
    cancel();
}

int DrawingBatch::start(std::size_t jobs, Job job, int threads)
{
    cancel();
    m_job = std::move(job);
    m_jobs = jobs;
    m_next = 0;
    m_cancelled = false;
    m_running = true;
    const std::size_t wanted =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(0, threads)), jobs);
    try {
        for (std::size_t t = 0; t < wanted; ++t) {
            m_threads.emplace_back([this] { work(); });
        }
    } catch (const boost::thread_resource_error&) {
        // Fewer threads: the jobs still all run.
    }
    return static_cast<int>(m_threads.size());
}

void DrawingBatch::work()
{
    for (std::size_t i = m_next++; i < m_jobs && !m_cancelled; i = m_next++) {
        try {
            m_job(i, m_cancelled);
        } catch (const std::exception& e) {
            CORVANE_LOG(UTIL::logERROR) << "DrawingBatch a job failed: " << e.what();
        }
    }
}

void DrawingBatch::help()
{
    if (m_running) {
        work();
    }
}

void DrawingBatch::cancel()
{
    m_cancelled = true;
    join();
}

void DrawingBatch::wait()
{
    help();
    join();
}

void DrawingBatch::join()
{
    for (boost::thread& thread : m_threads) {
        thread.join();
    }
    m_threads.clear();
    m_job = Job();
    m_running = false;
}

bool DrawingBatch::isRunning() const
{
    return m_running;
}

}  // namespace HCI
}  // namespace Corvane
