#pragma once

#include <boost/thread/thread.hpp>

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

namespace Corvane {
namespace HCI {

// A set of independent drawing jobs run on drawing threads (Boost threads
// that end with the batch), numbered 0 to n - 1, each run once unless the
// batch is cancelled first. ParallelDraw runs one to its end with the calling
// thread helping; BackgroundTiles starts one and lets the GUI thread go on.
//
// What a caller may rely on:
// - start() returns at once; jobs begin in their order, on up to the given
//   number of threads; with none, help() or wait() runs them.
// - cancel() drops the jobs not begun, tells the running ones through the
//   flag they are given, and returns once none runs; wait() returns once all
//   have run. Either ends the batch: start() may be called again.
// - What a job reads must not change until the batch has ended; a job that
//   throws is logged and the others go on.
// Threads: start(), help(), cancel() and wait() from one thread (the owner's);
// the jobs on the drawing threads and, during help(), on the owner's.
class DrawingBatch {
public:
    typedef std::function<void(std::size_t job, const std::atomic<bool>& cancelled)> Job;

    DrawingBatch() = default;
    // Cancels what is left.
    ~DrawingBatch();
    DrawingBatch(const DrawingBatch&) = delete;
    DrawingBatch& operator=(const DrawingBatch&) = delete;

    // Starts the batch; a batch still running is cancelled first. Returns the
    // threads started (fewer than asked when the system gives no more).
    int start(std::size_t jobs, Job job, int threads);
    // Runs jobs on the calling thread too until none is left to begin.
    void help();
    void cancel();
    void wait();
    // Started and not yet ended by cancel() or wait().
    bool isRunning() const;

private:
    void work();
    void join();

    Job m_job;
    std::size_t m_jobs = 0;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_cancelled{false};
    std::vector<boost::thread> m_threads;
    bool m_running = false;
};

}  // namespace HCI
}  // namespace Corvane
