/*
 * Exercises a blocking queue's contract through its push, try_pop, wait_and_pop and empty calls.
 * The first tests run on one thread and pin down order, deadlines and what happens to the output
 * value when nothing is popped. Later ones add Boost threads to check wake-up, interruption and
 * concurrent use, and read the threads' results only after joining them. The last test watches
 * element lifetime.
 */
#include "common/util/ConcurrentQueue.h"

#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using Corvane::UTIL::ConcurrentQueue;

namespace {

typedef std::shared_ptr<std::string> TextPtr;

TextPtr text(const char* s)
{
    return std::make_shared<std::string>(s);
}

// wait_and_pop takes a point in time, not a duration, so the deadline is worked out afresh at each
// call.
boost::system_time inSeconds(int seconds)
{
    return boost::get_system_time() + boost::posix_time::seconds(seconds);
}

// Far enough that only a push or an interruption ends the wait in a test.
const int C_LONG_WAIT = 60;

}  // namespace

TEST(ConcurrentQueue, ElementsComeOutInTheOrderTheyWentIn)
{
    ConcurrentQueue<TextPtr> queue;
    for (const char* s : {"x", "y", "z"})
        queue.push(text(s));
    TextPtr value;
    ASSERT_TRUE(queue.try_pop(value));
    EXPECT_EQ("x", *value);
    // The deadline is already reached here, but "y" is queued, so the call must succeed without
    // waiting.
    ASSERT_TRUE(queue.wait_and_pop(value, inSeconds(0)));
    EXPECT_EQ("y", *value);
    ASSERT_TRUE(queue.try_pop(value));
    EXPECT_EQ("z", *value);
    EXPECT_TRUE(queue.empty());
}

TEST(ConcurrentQueue, EmptyQueueLeavesTheValueAlone)
{
    ConcurrentQueue<TextPtr> queue;
    // Comparing shared pointers compares addresses, so even a different string with the same text
    // in value would fail the checks below.
    const TextPtr kept = text("kept");
    TextPtr value = kept;
    EXPECT_FALSE(queue.try_pop(value));
    EXPECT_EQ(kept, value);
    // A deadline already past: no wait at all.
    EXPECT_FALSE(
        queue.wait_and_pop(value, boost::get_system_time() - boost::posix_time::seconds(5)));
    EXPECT_EQ(kept, value);
}

TEST(ConcurrentQueue, PastDeadlineStillTakesAWaitingElement)
{
    ConcurrentQueue<int> queue;
    queue.push(7);
    int value = 0;
    EXPECT_TRUE(
        queue.wait_and_pop(value, boost::get_system_time() - boost::posix_time::seconds(5)));
    EXPECT_EQ(7, value);
}

TEST(ConcurrentQueue, ShortDeadlineEndsAnEmptyWait)
{
    ConcurrentQueue<int> queue;
    int value = -1;
    EXPECT_FALSE(
        queue.wait_and_pop(value, boost::get_system_time() + boost::posix_time::milliseconds(20)));
    EXPECT_EQ(-1, value);
}

TEST(ConcurrentQueue, PushWakesAWaitingConsumer)
{
    ConcurrentQueue<TextPtr> queue;
    TextPtr received;
    bool popped = false;
    // popped and received are plain variables written by the consumer. The join below orders those
    // writes before the checks, so the checks must stay behind it.
    boost::thread consumer([&] { popped = queue.wait_and_pop(received, inSeconds(C_LONG_WAIT)); });
    // The pause makes it likely, not certain, that the consumer is already waiting. If the push
    // comes first, the element is simply found in the queue and the test still passes.
    boost::this_thread::sleep_for(boost::chrono::milliseconds(20));  // let it wait first
    queue.push(text("wake"));
    consumer.join();
    EXPECT_TRUE(popped);
    ASSERT_TRUE(received);
    EXPECT_EQ("wake", *received);
}

TEST(ConcurrentQueue, InterruptedWaitThrowsAndLeavesTheQueueUsable)
{
    ConcurrentQueue<TextPtr> queue;
    TextPtr value = text("untouched");
    bool interrupted = false;
    boost::thread consumer([&] {
        try {
            queue.wait_and_pop(value, inSeconds(C_LONG_WAIT));
        } catch (const boost::thread_interrupted&) {
            interrupted = true;
        }
    });
    // No pause is needed here: an interruption requested before the consumer reaches its wait
    // stays pending and is thrown there.
    consumer.interrupt();
    consumer.join();
    EXPECT_TRUE(interrupted);
    EXPECT_EQ("untouched", *value);

    // The mutex was released and nothing was lost or added.
    EXPECT_TRUE(queue.empty());
    queue.push(text("after"));
    ASSERT_TRUE(queue.try_pop(value));
    EXPECT_EQ("after", *value);
}

TEST(ConcurrentQueue, InterruptionLosesNoElement)
{
    ConcurrentQueue<int> queue;
    // The consumer fills this vector until it is joined, and only then does the main thread append
    // the rest, so it needs no lock.
    std::vector<int> taken;
    bool interrupted = false;
    boost::thread consumer([&] {
        try {
            // Only the interruption ends this loop: once the queue is empty the
            // wait sees the pending request.
            for (int value;;)
                if (queue.wait_and_pop(value, inSeconds(C_LONG_WAIT)))
                    taken.push_back(value);
        } catch (const boost::thread_interrupted&) {
            interrupted = true;
        }
    });
    for (int v = 1; v <= 100; ++v)
        queue.push(v);
    consumer.interrupt();
    consumer.join();
    EXPECT_TRUE(interrupted);
    // What the consumer did not take is still queued, in order.
    for (int v; queue.try_pop(v);)
        taken.push_back(v);
    ASSERT_EQ(100u, taken.size());
    // Value v belongs at index v - 1: 1 at index 0 and 100 at index 99. A lost, doubled or swapped
    // element shows up here or in the size check.
    for (int v = 1; v <= 100; ++v)
        EXPECT_EQ(v, taken[v - 1]);
}

TEST(ConcurrentQueue, ProducersAndConsumersLoseNothingAndKeepEachProducersOrder)
{
    const int producers = 4;
    const int consumers = 4;
    const int each = 2000;
    // Each element is a pair of producer number and running index, so the checks can tell whose
    // order is broken.
    ConcurrentQueue<std::pair<int, int>> queue;
    std::vector<std::vector<std::pair<int, int>>> received(consumers);
    std::atomic<int> taken{0};

    boost::thread_group group;
    // c is captured by value because the loop goes on changing it. Each consumer writes only to
    // received[c], so the lists need no lock; only the shared count is atomic.
    for (int c = 0; c < consumers; ++c)
        group.create_thread([&, c] {
            std::pair<int, int> item;
            // The short deadline brings a consumer back to this condition. With 8000 elements in
            // all, the last one may go to another consumer, and a long wait on the empty queue
            // would hold up the join.
            while (taken < producers * each)
                if (queue.wait_and_pop(
                        item, boost::get_system_time() + boost::posix_time::milliseconds(10))) {
                    received[c].push_back(item);
                    ++taken;
                }
        });
    for (int p = 0; p < producers; ++p)
        group.create_thread([&, p] {
            for (int i = 0; i < each; ++i)
                queue.push(std::make_pair(p, i));
        });
    group.join_all();

    std::vector<int> count(producers, 0);
    for (const auto& list : received) {
        // Starting at -1 lets index 0 pass the strict comparison. Gaps are fine, since other
        // consumers take the elements between: 0, 3, 4 passes, while 3 followed by 2 fails.
        std::vector<int> last(producers, -1);
        for (const auto& item : list) {
            EXPECT_LT(last[item.first], item.second);  // a consumer sees each producer in order
            last[item.first] = item.second;
            ++count[item.first];
        }
    }
    for (int p = 0; p < producers; ++p)
        EXPECT_EQ(each, count[p]);
    EXPECT_TRUE(queue.empty());
}

TEST(ConcurrentQueue, DestroyingTheQueueReleasesItsElements)
{
    std::weak_ptr<std::string> watched;
    {
        ConcurrentQueue<TextPtr> queue;
        TextPtr element = text("held");
        watched = element;
        queue.push(element);
        // From here only the queue's copy keeps the string alive; the weak pointer watches without
        // owning.
        element.reset();
        EXPECT_FALSE(watched.expired());
    }
    EXPECT_TRUE(watched.expired());
}
