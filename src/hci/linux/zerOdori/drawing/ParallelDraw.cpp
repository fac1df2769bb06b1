#include "zerOdori/drawing/ParallelDraw.h"

#include "zerOdori/drawing/DrawingBatch.h"

#include <boost/thread/thread.hpp>

#include <algorithm>
#include <atomic>

namespace Corvane {
namespace HCI {

namespace {

const int C_MAX_THREADS = 8;

std::atomic<int> s_threads{0};

int machineThreads()
{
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
    DrawingBatch batch;
    // The calling thread is one of the threads.
    batch.start(
        jobs, [&job](std::size_t i, const std::atomic<bool>&) { job(i); }, threads() - 1);
    batch.wait();
}

}  // namespace HCI
}  // namespace Corvane
