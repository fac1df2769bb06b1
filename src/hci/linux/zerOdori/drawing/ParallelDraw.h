#pragma once

#include <cstddef>
#include <functional>

namespace Corvane {
namespace HCI {

// Runs independent drawing jobs (tiles, bands) on worker threads and returns
// once all have run, so that a picture drawn whole uses the machine's cores
// while the GUI thread only composes. The calling thread works too; with one
// thread nothing is started.
//
// A job must touch only what no other job touches (its own image or its own
// rows of one) and may read shared data that nothing changes meanwhile. It
// must not take a lock that the calling thread may hold (a sheet's, a
// mark's): the jobs draw from copies. A job that throws is logged and the
// others go on.
//
// Threads: run() from one thread at a time (the GUI thread); the workers are
// the program's drawing threads (DrawingThreads).
class ParallelDraw {
public:
    static constexpr int C_MAX_THREADS = 8;

    // The machine's cores, at least 1.
    static int machineThreads();
    // The most threads a run uses: the machine's cores, at most 8.
    static int threads();
    // Sets it (1 or more), for a single-threaded run or a test; 0 restores
    // the machine's count.
    static void setThreads(int threads);

    static void run(std::size_t jobs, const std::function<void(std::size_t)>& job);
};

}  // namespace HCI
}  // namespace Corvane
