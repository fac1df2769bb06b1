/*
 * Hands out job numbers from one shared atomic counter to the calling thread and its helpers, and
 * returns when the counter has run out and the helpers have ended. A job that throws a
 * std::exception is logged and the rest go on.
 */
#include "zerOdori/ParallelDraw.h"

#include "common/util/Log.h"

#include <boost/thread/thread.hpp>

#include <algorithm>
#include <atomic>
#include <exception>

namespace Corvane {
namespace HCI {

namespace {

const int C_MAX_THREADS = 8;

std::atomic<int> s_threads{0};

int machineThreads()
{
    // hardware_concurrency() may give 0 when the count is unknown; the clamp makes that 1, and 16
    // becomes 8.
    return std::clamp(static_cast<int>(boost::thread::hardware_concurrency()), 1, C_MAX_THREADS);
}

}  // namespace

int ParallelDraw::threads()
{
    const int chosen = s_threads.load();
    return chosen > 0 ? chosen : machineThreads();
}

void ParallelDraw::setThreads(int threads)
{
    s_threads = std::max(0, threads);
}

void ParallelDraw::run(std::size_t jobs, const std::function<void(std::size_t)>& job)
{
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs; i = next++) {
            try {
                job(i);
            } catch (const std::exception& e) {
                CORVANE_LOG(UTIL::logERROR) << "ParallelDraw::run a job failed: " << e.what();
            }
        }
    };
    const std::size_t helpers = std::min<std::size_t>(static_cast<std::size_t>(threads()), jobs);
    boost::thread_group group;
    try {
        // Starts at 1 because the caller works too: 3 jobs with 8 threads start 2 helpers.
        for (std::size_t t = 1; t < helpers; ++t) {
            group.create_thread(work);
        }
    } catch (const boost::thread_resource_error&) {
        // Fewer helpers: the jobs still all run.
    }
    work();
    group.join_all();
}

}  // namespace HCI
}  // namespace Corvane
