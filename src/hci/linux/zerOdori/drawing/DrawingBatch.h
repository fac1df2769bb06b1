#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace Corvane {
namespace HCI {

// A set of independent drawing jobs run on the program's drawing threads
// (DrawingThreads), numbered 0 to n - 1, each run once unless the batch is
// cancelled first. ParallelDraw runs one to its end with the calling thread
// helping; BackgroundDrawing starts one and lets the GUI thread go on.
//
// What a caller may rely on:
// - start() returns at once; jobs begin in their order, on up to the given
//   number of drawing threads at once; with none, help() or wait() runs
//   them.
// - cancel() drops the jobs not begun, tells the running ones through the
//   flag they are given, and returns once none runs; wait() returns once all
//   have run, its own jobs served before those of batches nobody waits for.
//   Either ends the batch: start() may be called again.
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
    // drawing threads it may run on (fewer than asked when the system gave
    // no more).
    int start(std::size_t jobs, Job job, int threads);
    // Runs jobs on the calling thread too until none is left to begin.
    void help();
    void cancel();
    void wait();
    // Started and not yet ended by cancel() or wait().
    bool isRunning() const;

private:
    friend class DrawingThreads;
    // Runs the next job not begun, if any.
    void runOne();
    bool hasJobsLeft() const;
    void end();

    Job m_job;
    std::size_t m_jobs = 0;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_cancelled{false};
    // The owner waits for it: its jobs come first.
    std::atomic<bool> m_waited{false};
    bool m_running = false;
    bool m_posted = false;
    // Guarded by the drawing threads' lock: the most of them that may work on
    // the batch at once, and how many do.
    int m_workers = 0;
    int m_inside = 0;
};

}  // namespace HCI
}  // namespace Corvane
