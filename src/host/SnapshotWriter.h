#pragma once

#include "common/util/Export.h"
#include "common/util/Packet.h"
#include "host/SessionImage.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/locks.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

namespace Corvane {
namespace HOST {

// Writes undo snapshots on a thread of its own, so that taking one costs its
// caller only the image of the session that it hands in (SessionImage.h):
// the images are written one after the other, in the order they came.
//
// What a caller may rely on:
// - takeAll() waits until every image handed in is written and gives their
//   snapshots in that order; takeWritten() gives those written so far and
//   never waits. A write that fails gives no snapshot: the write function has
//   logged why, or, when it threw, the writer logs one line and goes on.
// - Bounded memory, for a stack of `depth` snapshots: at most `depth` images
//   wait (a new one drops the oldest waiting) and at most `depth` snapshots
//   wait to be taken (a new one drops the oldest). Either would be pushed off
//   such a stack by the newer ones anyway, unless one of those fails.
// - clear() forgets every image and snapshot not yet taken, the one being
//   written included, and does not wait.
// - finish() waits until every image is written, then ends the thread; the
//   snapshots stay for takeAll(). The next write() starts a thread again.
//   The destructor finishes too, so nothing is written after it.
//
// Threads: one caller at a time (the model manager holds its model lock).
// The writing thread reads nothing but the images, which no one changes, and
// calls the write function holding no lock; it runs only while there is
// something to write.
//
// Tests: tests/host/SnapshotWriterTest.cpp holds a write back to test the
// order, the bounds, failures and finishing while a snapshot is written.
class CORVANE_EXPORT SnapshotWriter {
public:
    typedef std::function<UTIL::PacketPtr(const SessionImage&)> Write;

    SnapshotWriter(const Write& write, std::size_t depth);
    ~SnapshotWriter();
    SnapshotWriter(const SnapshotWriter&) = delete;
    SnapshotWriter& operator=(const SnapshotWriter&) = delete;

    // Queues the image of a session to be written.
    void write(const SessionImagePtr& image);
    UTIL::PacketSeq takeWritten();
    UTIL::PacketSeq takeAll();
    void clear();
    void finish();

private:
    typedef boost::unique_lock<boost::mutex> Lock;

    // The writing thread's loop: it ends when nothing is queued.
    void run();
    void startThread(Lock& lock);
    UTIL::PacketPtr writeOne(const SessionImage& image);
    void keep(const UTIL::PacketPtr& snapshot, uint64_t generation);
    void waitUntilIdle(Lock& lock);

    const Write m_write;
    const std::size_t m_depth;
    boost::mutex m_mutex;
    boost::condition_variable m_idle;
    // Guarded by m_mutex.
    std::deque<SessionImagePtr> m_queued;
    UTIL::PacketSeq m_written;
    // Set from the moment an image is queued until the thread has found the
    // queue empty.
    bool m_running = false;
    // Moved on by clear(): a snapshot of an older generation is dropped.
    uint64_t m_generation = 0;
    // Started and joined by the caller's thread only.
    boost::thread m_thread;
};

}  // namespace HOST
}  // namespace Corvane
