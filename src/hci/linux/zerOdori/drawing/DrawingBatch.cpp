/*
 * Hands out job numbers through the atomic counter m_next, which the owner and the drawing threads
 * share. start() resets the state and posts the batch; cancel() and wait() both close it through
 * end(). wait() first helps with the jobs left.
 */
#include "zerOdori/drawing/DrawingBatch.h"

#include "zerOdori/drawing/DrawingThreads.h"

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
    m_waited = false;
    m_running = true;
    const int wanted = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(0, threads)), jobs));
    if (wanted == 0) {
        // m_running stays true, so help() or wait() still does the jobs.
        return 0;
    }
    m_posted = true;
    return DrawingThreads::instance().post(this, wanted);
}

bool DrawingBatch::hasJobsLeft() const
{
    return m_next.load() < m_jobs && !m_cancelled;
}

void DrawingBatch::runOne()
{
    // Threads can pass hasJobsLeft() together; with 3 jobs, one that draws 3 here just leaves.
    const std::size_t i = m_next++;
    if (i >= m_jobs || m_cancelled) {
        return;
    }
    try {
        m_job(i, m_cancelled);
    } catch (const std::exception& e) {
        CORVANE_LOG(UTIL::logERROR) << "DrawingBatch a job failed: " << e.what();
    }
}

void DrawingBatch::help()
{
    while (m_running && hasJobsLeft()) {
        runOne();
    }
}

void DrawingBatch::cancel()
{
    m_cancelled = true;
    end();
}

void DrawingBatch::wait()
{
    m_waited = true;
    help();
    end();
}

void DrawingBatch::end()
{
    if (m_posted) {
        DrawingThreads::instance().withdraw(this);
        m_posted = false;
    }
    // Cleared only after withdraw(), since a drawing thread may be calling it until then.
    m_job = Job();
    m_running = false;
}

bool DrawingBatch::isRunning() const
{
    return m_running;
}

}  // namespace HCI
}  // namespace Corvane
