/*
 * Turns a count of numbered jobs into one DrawingBatch run shared by the calling thread and its
 * helpers. The thread count is a process-wide override, where 0 means derived from the hardware.
 */
#include "zerOdori/drawing/ParallelDraw.h"

#include "zerOdori/drawing/DrawingBatch.h"

#include <boost/thread/thread.hpp>

#include <algorithm>
#include <atomic>

namespace Corvane {
namespace HCI {

namespace {

std::atomic<int> s_threads{0};

}  // namespace

int ParallelDraw::machineThreads()
{
    // hardware_concurrency() may return 0 when the count cannot be told.
    return std::max(1, static_cast<int>(boost::thread::hardware_concurrency()));
}

int ParallelDraw::threads()
{
    const int chosen = s_threads.load();
    return chosen > 0 ? chosen : std::min(machineThreads(), C_MAX_THREADS);
}

void ParallelDraw::setThreads(int threads)
{
    s_threads = std::max(0, threads);
}

void ParallelDraw::run(std::size_t jobs, const std::function<void(std::size_t)>& job)
{
    DrawingBatch batch;
    // The calling thread is one of the threads, and takes a job itself.
    const int helpers = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(threads() - 1), jobs > 0 ? jobs - 1 : 0));
    // With 8 threads and 3 jobs this is min(7, 2) = 2 helpers; with no jobs, the test above keeps
    // the unsigned jobs - 1 from wrapping round.
    batch.start(
        jobs, [&job](std::size_t i, const std::atomic<bool>&) { job(i); }, helpers);
    // The batch holds job by reference, so it has to be waited for before returning.
    batch.wait();
}

}  // namespace HCI
}  // namespace Corvane
