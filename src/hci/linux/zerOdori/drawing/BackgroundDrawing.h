#pragma once

#include "zerOdori/drawing/DrawingBatch.h"

#include <boost/thread/mutex.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QObject;

namespace Corvane {
namespace HCI {

// Draws on the drawing threads while the GUI thread goes on, and hands what
// they drew back to the GUI thread, so that a picture drawn whole (after a
// zoom step, for a sheet newly shown, after a gesture's edit) never holds the
// window. A sheet's tiles and the editor's selection picture are drawn here.
//
// What an owner may rely on:
// - add() takes jobs and returns at once. They run on the drawing threads
//   (ParallelDraw::threads() at a time) in batches: the first begins once
//   the event that added them (a paint) is done, so that the frame it shows
//   has the machine to itself; jobs added meanwhile form the next batch,
//   begun once the running one has handed all over.
// - A job returns its hand-over, which runs on the GUI thread through the
//   event loop of `context`; none after stop(), none once `context` is gone.
//   A job that throws is logged and hands nothing over.
// - stop() returns once no drawing thread runs a job of this drawing, and
//   drops every job not handed over. From then on the owner may change what
//   the jobs read.
// - finish() runs every job added and hands all over before it returns.
// Threads: GUI thread (that of `context`). A job runs on a drawing thread;
// it reads only what cannot change until stop() and writes only its own
// result, which its hand-over carries to the GUI thread.
class BackgroundDrawing {
public:
    typedef std::function<void()> HandOver;
    typedef std::function<HandOver(const std::atomic<bool>& cancelled)> Job;

    explicit BackgroundDrawing(QObject* context);
    // Stops.
    ~BackgroundDrawing();
    BackgroundDrawing(const BackgroundDrawing&) = delete;
    BackgroundDrawing& operator=(const BackgroundDrawing&) = delete;

    void add(std::vector<Job> jobs);
    // Jobs added and not yet handed over (or dropped by stop()).
    bool isBusy() const;
    void stop();
    void finish();

private:
    void startBatch();
    void runJob(uint64_t generation, std::size_t job, const std::atomic<bool>& cancelled);
    // Runs the hand-overs of the jobs done, on the GUI thread.
    void collect();

    QObject* const m_context;
    std::vector<Job> m_waiting;
    // The batch's jobs, unchanged while it runs.
    std::vector<Job> m_running;
    // The batch's jobs not handed over yet: none while no batch is on.
    std::size_t m_undelivered = 0;
    uint64_t m_generation = 0;
    // The hand-overs of the jobs done, by their generation: written by the
    // drawing threads, taken by the GUI thread.
    boost::mutex m_doneLock;
    std::vector<std::pair<uint64_t, HandOver>> m_done;
    // Last: its threads end before what they use goes.
    DrawingBatch m_batch;
};

}  // namespace HCI
}  // namespace Corvane
