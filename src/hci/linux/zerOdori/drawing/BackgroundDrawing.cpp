#include "zerOdori/drawing/BackgroundDrawing.h"

#include "zerOdori/platform/GuiThreadCall.h"

#include "zerOdori/drawing/ParallelDraw.h"

#include "common/util/Log.h"

#include <QMetaObject>
#include <QObject>

#include <boost/thread/locks.hpp>

#include <exception>
#include <iterator>

namespace Corvane {
namespace HCI {

BackgroundDrawing::BackgroundDrawing(QObject* context) : m_context(context) {}

BackgroundDrawing::~BackgroundDrawing()
{
    stop();
}

void BackgroundDrawing::add(std::vector<Job> jobs)
{
    if (jobs.empty()) {
        return;
    }
    const bool first = m_waiting.empty();
    m_waiting.insert(m_waiting.end(), std::make_move_iterator(jobs.begin()),
                     std::make_move_iterator(jobs.end()));
    if (first && m_undelivered == 0) {
        // Begun once the event asking for them (a paint) is done, so that the
        // frame shown meanwhile has the machine to itself.
        QMetaObject::invokeMethod(
            m_context,
            [this, generation = m_generation] {
                if (generation == m_generation && m_undelivered == 0) {
                    startBatch();
                }
            },
            Qt::QueuedConnection);
    }
}

bool BackgroundDrawing::isBusy() const
{
    return m_undelivered > 0 || !m_waiting.empty();
}

void BackgroundDrawing::startBatch()
{
    m_running = std::move(m_waiting);
    m_waiting.clear();
    m_undelivered = m_running.size();
    if (m_running.empty()) {
        return;
    }
    const int started = m_batch.start(
        m_running.size(),
        [this, generation = m_generation](std::size_t job, const std::atomic<bool>& cancelled) {
            runJob(generation, job, cancelled);
        },
        ParallelDraw::threads());
    if (started == 0) {
        // No thread to be had: drawn here, handed over by the event loop.
        m_batch.wait();
    }
}

void BackgroundDrawing::runJob(uint64_t generation, std::size_t job,
                               const std::atomic<bool>& cancelled)
{
    HandOver handOver;
    try {
        handOver = m_running[job](cancelled);
    } catch (const std::exception& e) {
        CORVANE_LOG(UTIL::logERROR) << "BackgroundDrawing a job failed: " << e.what();
    }
    if (cancelled) {
        return;
    }
    // A job that failed hands nothing over: the batch ends all the same.
    {
        boost::lock_guard<boost::mutex> lock(m_doneLock);
        m_done.emplace_back(generation, std::move(handOver));
    }
    Platform::GuiThreadCall::post(m_context, [this] { collect(); });
}

void BackgroundDrawing::collect()
{
    std::vector<std::pair<uint64_t, HandOver>> done;
    {
        boost::lock_guard<boost::mutex> lock(m_doneLock);
        done.swap(m_done);
    }
    for (auto& [generation, handOver] : done) {
        if (generation != m_generation) {
            continue;
        }
        if (--m_undelivered == 0) {
            m_batch.wait();
            startBatch();
        }
        if (handOver) {
            handOver();
        }
    }
}

void BackgroundDrawing::stop()
{
    ++m_generation;
    m_batch.cancel();
    {
        boost::lock_guard<boost::mutex> lock(m_doneLock);
        m_done.clear();
    }
    m_running.clear();
    m_waiting.clear();
    m_undelivered = 0;
}

void BackgroundDrawing::finish()
{
    // Every job of a batch is handed over, so each round ends a batch.
    while (isBusy()) {
        if (m_undelivered == 0) {
            startBatch();
        }
        m_batch.wait();
        collect();
    }
}

}  // namespace HCI
}  // namespace Corvane
