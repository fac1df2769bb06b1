/*
 * Moves images through two bounded queues: write() adds to the waiting one, run() takes from its
 * front, turns each image into a packet and hands that to keep(), and the take methods empty the
 * second. One mutex guards both queues, the running flag and the generation number, and it is
 * released while an image is being written. The thread ends itself on an empty queue, so write()
 * starts a new one when none is running.
 */
#include "host/SnapshotWriter.h"

#include "common/util/Log.h"

#include <exception>
#include <utility>

namespace Corvane {
namespace HOST {

SnapshotWriter::SnapshotWriter(const Write& write, std::size_t depth)
    : m_write(write), m_depth(depth)
{
    CORVANE_LOG(UTIL::logTRACE) << "SnapshotWriter::SnapshotWriter( const Write&, std::size_t )";
    // At depth 0 the size tests in write() and keep() would hold for an empty queue, and front()
    // would have no element to give.
    CORVANE_ASSERT(depth > 0);
}

SnapshotWriter::~SnapshotWriter()
{
    CORVANE_LOG(UTIL::logTRACE) << "SnapshotWriter::~SnapshotWriter( )";
    finish();
}

void SnapshotWriter::write(const SessionImagePtr& image)
{
    CORVANE_LOG(UTIL::logTRACE) << "SnapshotWriter::write( const SessionImagePtr& )";
    CORVANE_ASSERT(image.get() != 0);
    // Declared before the lock, so destroyed after it: a last reference frees its image with the
    // mutex released.
    SessionImagePtr dropped;
    Lock lock(m_mutex);
    // With depth 2 and A, B waiting, C drops A and leaves B, C.
    if (m_queued.size() >= m_depth) {
        dropped = std::move(m_queued.front());
        m_queued.pop_front();
    }
    m_queued.push_back(image);
    // A running thread needs no wake-up: it must take the mutex again before it can end, and then
    // finds this image.
    if (!m_running)
        startThread(lock);
}

void SnapshotWriter::startThread(Lock& lock)
{
    CORVANE_LOG(UTIL::logTRACE) << "SnapshotWriter::startThread( Lock& )";
    // The last thread has found the queue empty and let go of the lock for
    // good: it is ending, and joins at once.
    if (m_thread.joinable())
        m_thread.join();
    try {
        m_thread = boost::thread([this] { run(); });
        // Set while the caller still holds the mutex, which run() needs first, so the new thread
        // cannot clear the flag before it is set.
        m_running = true;
    } catch (const boost::thread_resource_error& e) {
        // No thread to be had: the snapshots are written here instead.
        CORVANE_LOG(UTIL::logERROR)
            << "SnapshotWriter::startThread( ) - no thread, writing here: " << e.what();
        while (!m_queued.empty()) {
            const SessionImagePtr image = std::move(m_queued.front());
            m_queued.pop_front();
            const uint64_t generation = m_generation;
            // keep() takes the same non-recursive mutex, so it must be free here.
            lock.unlock();
            keep(writeOne(*image), generation);
            lock.lock();
        }
    }
}

void SnapshotWriter::run()
{
    CORVANE_LOG(UTIL::logTRACE) << "SnapshotWriter::run( )";
    for (;;) {
        SessionImagePtr image;
        uint64_t generation = 0;
        {
            Lock lock(m_mutex);
            if (m_queued.empty()) {
                m_running = false;
                m_idle.notify_all();
                return;
            }
            image = std::move(m_queued.front());
            m_queued.pop_front();
            // Read under the same lock as the removal: a clear() comes either before, and the
            // image is gone, or after, and the number differs.
            generation = m_generation;
        }
        const UTIL::PacketPtr snapshot = writeOne(*image);
        image.reset();  // let go of the points before the snapshot is kept
        keep(snapshot, generation);
    }
}

UTIL::PacketPtr SnapshotWriter::writeOne(const SessionImage& image)
{
    CORVANE_LOG(UTIL::logTRACE) << "SnapshotWriter::writeOne( const SessionImage& )";
    try {
        return m_write(image);
    } catch (const std::exception& e) {
        CORVANE_LOG(UTIL::logERROR) << "SnapshotWriter::writeOne( ) - no snapshot: " << e.what();
    } catch (...) {
        CORVANE_LOG(UTIL::logERROR) << "SnapshotWriter::writeOne( ) - no snapshot: unexpected "
                                       "exception";
    }
    return UTIL::PacketPtr();
}

void SnapshotWriter::keep(const UTIL::PacketPtr& snapshot, uint64_t generation)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "SnapshotWriter::keep( const Corvane::UTIL::PacketPtr&, uint64_t )";
    if (!snapshot)
        return;
    UTIL::PacketPtr dropped;
    Lock lock(m_mutex);
    // An image taken at generation 0 and overtaken by one clear() meets 1 here, and its snapshot
    // is dropped.
    if (generation != m_generation)
        return;
    if (m_written.size() >= m_depth) {
        dropped = std::move(m_written.front());
        m_written.erase(m_written.begin());
    }
    m_written.push_back(snapshot);
}

UTIL::PacketSeq SnapshotWriter::takeWritten()
{
    CORVANE_LOG(UTIL::logTRACE) << "SnapshotWriter::takeWritten( )";
    Lock lock(m_mutex);
    return std::exchange(m_written, UTIL::PacketSeq());
}

UTIL::PacketSeq SnapshotWriter::takeAll()
{
    CORVANE_LOG(UTIL::logTRACE) << "SnapshotWriter::takeAll( )";
    Lock lock(m_mutex);
    waitUntilIdle(lock);
    return std::exchange(m_written, UTIL::PacketSeq());
}

void SnapshotWriter::clear()
{
    CORVANE_LOG(UTIL::logTRACE) << "SnapshotWriter::clear( )";
    std::deque<SessionImagePtr> queued;
    UTIL::PacketSeq written;
    Lock lock(m_mutex);
    queued.swap(m_queued);
    written.swap(m_written);
    ++m_generation;
}

void SnapshotWriter::finish()
{
    CORVANE_LOG(UTIL::logTRACE) << "SnapshotWriter::finish( )";
    Lock lock(m_mutex);
    waitUntilIdle(lock);
    // The thread gave up the mutex when it cleared the flag, so joining with the lock held cannot
    // deadlock.
    if (m_thread.joinable())
        m_thread.join();
}

void SnapshotWriter::waitUntilIdle(Lock& lock)
{
    CORVANE_LOG(UTIL::logTRACE) << "SnapshotWriter::waitUntilIdle( Lock& )";
    // The wait releases the mutex, which the thread needs for keep(); the loop covers spurious
    // wake-ups.
    while (m_running)
        m_idle.wait(lock);
}

}  // namespace HOST
}  // namespace Corvane
