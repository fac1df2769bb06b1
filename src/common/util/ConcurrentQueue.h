/*
 * Passes copies of elements between threads through a deque guarded by one mutex. push appends and
 * wakes one waiter; try_pop returns at once, while wait_and_pop sleeps until an element arrives or
 * the deadline passes. Both take the front through popFront, and on false the caller's value is
 * untouched.
 */
#pragma once

#include "common/util/Log.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread_time.hpp>

#include <deque>

namespace Corvane {
namespace UTIL {

// Unbounded first-in first-out hand-over between threads. The timed wait is an
// interruption point: a stopped worker leaves it by boost::thread_interrupted,
// and the queue keeps its elements.
template <typename Data>
class ConcurrentQueue {
public:
    ConcurrentQueue() { CORVANE_LOG(logCTOR) << "ConcurrentQueue::ConcurrentQueue( )"; }
    ~ConcurrentQueue() { CORVANE_LOG(logCTOR) << "ConcurrentQueue::~ConcurrentQueue( )"; }
    ConcurrentQueue(const ConcurrentQueue&) = delete;
    ConcurrentQueue& operator=(const ConcurrentQueue&) = delete;

    void push(const Data& data)
    {
        CORVANE_LOG(logTRACE) << "ConcurrentQueue::push( const Data& )";
        {
            // The inner block releases the mutex before the notify, so the woken thread need not
            // wait for it again.
            boost::mutex::scoped_lock lock(m_mutex);
            m_queue.push_back(data);
        }
        m_condition.notify_one();
    }

    bool try_pop(Data& value)
    {
        CORVANE_LOG(logTRACE) << "ConcurrentQueue::try_pop( Data& )";
        boost::mutex::scoped_lock lock(m_mutex);
        const bool popped = popFront(value);
        CORVANE_LOG(logTRACE) << "ConcurrentQueue::try_pop( ) - returns "
                              << (popped ? "true" : "false");
        return popped;
    }

    // deadline: an absolute UTC time, e.g. boost::get_system_time() + seconds(1).
    bool wait_and_pop(Data& value, const boost::system_time& deadline)
    {
        CORVANE_LOG(logTRACE) << "ConcurrentQueue::wait_and_pop( Data&, const boost::xtime& )";
        boost::mutex::scoped_lock lock(m_mutex);
        // The wait gives up the mutex while sleeping and holds it again on return. The predicate
        // sends a spurious wake-up back to sleep. The result can be ignored because popFront tests
        // for emptiness itself.
        m_condition.timed_wait(lock, deadline, queue_not_empty(m_queue));
        const bool popped = popFront(value);
        CORVANE_LOG(logTRACE) << "ConcurrentQueue::wait_and_pop( ) - returns "
                              << (popped ? "true" : "false");
        return popped;
    }

    // Only a snapshot: another thread may push or pop as soon as the lock is gone.
    bool empty() const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        return m_queue.empty();
    }

private:
    struct queue_not_empty {
        explicit queue_not_empty(const std::deque<Data>& queue) : m_queue(queue) {}
        bool operator()() const { return !m_queue.empty(); }
        // A reference, so that each test sees the live queue.
        const std::deque<Data>& m_queue;
    };

    // The caller must already hold m_mutex, which is not recursive and so cannot be locked again
    // here.
    bool popFront(Data& value)
    {
        if (m_queue.empty())
            return false;
        // Copied before removal, so an assignment that throws leaves the element queued.
        value = m_queue.front();
        m_queue.pop_front();
        return true;
    }

    std::deque<Data> m_queue;
    mutable boost::mutex m_mutex;
    boost::condition_variable m_condition;
};

}  // namespace UTIL
}  // namespace Corvane
