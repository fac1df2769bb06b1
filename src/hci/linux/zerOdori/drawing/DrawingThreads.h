#pragma once

#include "zerOdori/drawing/ParallelDraw.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <vector>

namespace Corvane {
namespace HCI {

class DrawingBatch;

// The program's drawing threads: Boost threads started once, at the first
// batch (as many as the machine has cores, at most 16: two drawings at once,
// the tiles and the editor's selection, each have a batch's most, 8), kept
// for the program's life and ended by shutdown(), which main() runs before
// the application object goes (a later batch would start them again). Every
// DrawingBatch runs its jobs on them, so a paint that misses a tile wakes a
// thread instead of starting one, and all batches together never run on
// more threads than that.
//
// What a batch may rely on:
// - post() hands its jobs to the threads, up to the given number of them at
//   once; withdraw() returns once no thread runs one of its jobs and none
//   will take one again.
// - A thread takes one job at a time and then looks again: jobs of a batch
//   whose owner waits for it (a paint's missing tiles) come before those of
//   a batch drawn in the background.
// Threads: post() and withdraw() from the owners' threads; the jobs on the
// drawing threads.
class DrawingThreads {
public:
    // Two drawings at once each have a batch's most.
    static constexpr int C_MOST = 2 * ParallelDraw::C_MAX_THREADS;

    static DrawingThreads& instance();
    // Ends the threads once each has finished the job it runs.
    static void shutdown();

    // The batch's jobs for up to `workers` threads at once; the threads it
    // gets (0 when the system gave none).
    int post(DrawingBatch* batch, int workers);
    void withdraw(DrawingBatch* batch);

    DrawingThreads(const DrawingThreads&) = delete;
    DrawingThreads& operator=(const DrawingThreads&) = delete;

private:
    DrawingThreads() = default;
    // Ends the threads, if the program has not.
    ~DrawingThreads();
    void startThreads();
    void stopThreads();
    void loop();
    // The batch a thread works for next, under the lock; none without work.
    DrawingBatch* nextBatch() const;

    boost::mutex m_lock;
    boost::condition_variable m_work;
    boost::condition_variable m_left;
    std::vector<DrawingBatch*> m_batches;
    std::vector<boost::thread> m_threads;
    bool m_stopping = false;
};

}  // namespace HCI
}  // namespace Corvane
