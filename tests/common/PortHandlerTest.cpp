/*
 * Drives PortHandler over an in-memory port and, in the last test, over a SerialPort on a pseudo
 * terminal. Bytes given to FakePort::feed leave through getc on the handler's reader and end in
 * RecordingHandler::processByte; packets travel the other way, from the handler's write to
 * FakePort::write. Both fakes guard their containers with a mutex and signal a condition variable
 * on each change, so a test waits for a count instead of sleeping. A handler has to be stopped
 * before its derived part is destroyed, which the death test near the end checks.
 */
#include "common/util/PortHandler.h"
#include "common/util/SerialPort.h"

#include "support/PseudoTerminal.h"
#include "support/TempLogFolder.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

using Corvane::UTIL::CommPort;
using Corvane::UTIL::CommPortPtr;
using Corvane::UTIL::Packet;
using Corvane::UTIL::PacketPtr;
using Corvane::UTIL::PortHandler;

namespace {

typedef std::vector<uint8_t> Bytes;
// Upper limit of a wait, not a delay: waits end as soon as their condition holds. After a timeout
// the caller gets what has arrived so far, and its comparison fails.
const boost::chrono::seconds C_PATIENCE(10);

// A port in memory: bytes fed by the test come out of getc, which otherwise
// waits a millisecond and has none (or, blocking, waits for one); written
// packets are kept.
class FakePort : public CommPort {
public:
    // Atomic because the test sets and reads these without m_mutex while the handler's reader may
    // be inside the port.
    std::atomic<bool> opens{true};
    std::atomic<bool> blocking{false};
    std::atomic<int> opened{0};
    std::atomic<int> closed{0};
    std::atomic<int> getcCalls{0};

    bool open() override
    {
        ++opened;
        return opens;
    }
    void close() override { ++closed; }

    int getc() override
    {
        ++getcCalls;
        boost::mutex::scoped_lock lock(m_mutex);
        // Waiting releases the lock, so feed and write can get in. The blocking wait has no time
        // limit and close does not signal, so it ends only once bytes are there.
        if (blocking)
            m_changed.wait(lock, [this] { return !m_bytes.empty(); });
        else if (m_bytes.empty())
            m_changed.wait_for(lock, boost::chrono::milliseconds(1));
        // Looked at again because the timed wait has no predicate: a timeout, the signal of a
        // write or a spurious wakeup can end it with nothing to read.
        if (m_bytes.empty())
            return -1;
        // Widened from uint8_t, a fed 0xFF comes out as 255 and stays apart from the -1 that means
        // no byte.
        const int c = m_bytes.front();
        m_bytes.pop_front();
        return c;
    }

    int write(const PacketPtr& packet) override
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_written.emplace_back(packet->data(), packet->data() + packet->size());
        // A waiting getc and a waiting test share this condition variable, so all are woken;
        // waking one could pick the reader and leave the test asleep.
        m_changed.notify_all();
        return static_cast<int>(packet->size());
    }

    void feed(const Bytes& bytes)
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        m_changed.notify_all();
    }

    // Returns a copy taken under the lock, so the caller can compare it while the handler goes on
    // writing. With n = 0 the condition holds at once and the call is a plain snapshot.
    std::vector<Bytes> waitForWritten(size_t n)
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_changed.wait_for(lock, C_PATIENCE, [&] { return m_written.size() >= n; });
        return m_written;
    }

private:
    boost::mutex m_mutex;
    boost::condition_variable m_changed;
    std::deque<uint8_t> m_bytes;
    std::vector<Bytes> m_written;
};

// Keeps the bytes it is handed, apart from the 0xFF of an idle line.
class RecordingHandler : public PortHandler {
public:
    explicit RecordingHandler(const CommPortPtr& port) : PortHandler(port) {}
    // Stops here and not in the base, because the mutex and containers below are destroyed before
    // the base destructor runs, and processByte uses them.
    ~RecordingHandler() override { stop(); }

    Bytes waitForBytes(size_t n)
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_changed.wait_for(lock, C_PATIENCE, [&] { return m_bytes.size() >= n; });
        return m_bytes;
    }
    bool waitForIdleCalls(int n)
    {
        boost::mutex::scoped_lock lock(m_mutex);
        // The predicate's last value: false if the count was not reached in time.
        return m_changed.wait_for(lock, C_PATIENCE, [&] { return m_idleCalls >= n; });
    }

protected:
    void processByte(uint8_t byte) override
    {
        boost::mutex::scoped_lock lock(m_mutex);
        // The -1 of an idle getc is 0xFF once narrowed to a byte. A fed 0xFF would be counted as
        // idle too, so the tests feed other values.
        if (byte == 0xFF)
            ++m_idleCalls;
        else
            m_bytes.push_back(byte);
        m_changed.notify_all();
    }

private:
    boost::mutex m_mutex;
    boost::condition_variable m_changed;
    Bytes m_bytes;
    int m_idleCalls = 0;
};

PacketPtr packetOf(const Bytes& bytes)
{
    return std::make_shared<Packet>(bytes.data(), bytes.size());
}

class PortHandlerTest : public Corvane::TEST::TempLogFolder {
protected:
    PortHandlerTest()
        : m_port(std::make_shared<FakePort>()), m_handler(new RecordingHandler(m_port))
    {
    }

    // Declared before the handler, so it is built first and can be passed to it. The test's own
    // reference keeps the counters readable after the handler is gone.
    std::shared_ptr<FakePort> m_port;
    std::unique_ptr<RecordingHandler> m_handler;
};

TEST_F(PortHandlerTest, StopWhenNotRunningDoesNothing)
{
    m_handler->stop();
    m_handler->stop();
    EXPECT_EQ(0, m_port->closed);

    m_handler->start();
    m_handler->stop();
    m_handler->stop();
    EXPECT_EQ(1, m_port->closed);
}

TEST_F(PortHandlerTest, PortThatDoesNotOpenLeavesTheHandlerStopped)
{
    m_port->opens = false;
    m_handler->start();
    EXPECT_EQ(1, m_port->opened);
    // No getc call shows that no reader was started after open failed.
    EXPECT_EQ(0, m_port->getcCalls);
    m_handler->stop();
    EXPECT_EQ(0, m_port->closed);

    // Stopped, not running: it may be started again.
    m_port->opens = true;
    m_handler->start();
    // An idle call needs an opened port and a running reader, so it proves that the second start
    // worked.
    EXPECT_TRUE(m_handler->waitForIdleCalls(1));
}

TEST_F(PortHandlerTest, BytesReachTheHandlerInOrder)
{
    m_handler->start();
    m_port->feed({0x01, 0x02, 0x00, 0x7F});
    EXPECT_EQ(Bytes({0x01, 0x02, 0x00, 0x7F}), m_handler->waitForBytes(4));
    EXPECT_TRUE(m_handler->waitForIdleCalls(1));
}

TEST_F(PortHandlerTest, PacketsQueuedBeforeStartAreWrittenOnceRunning)
{
    m_handler->write(packetOf({1, 2}));
    // An empty pointer between two packets: the result expected below has three entries, so it is
    // skipped without holding up the packet behind it.
    m_handler->write(PacketPtr());
    m_handler->write(packetOf({3}));
    EXPECT_TRUE(m_port->waitForWritten(0).empty());
    m_handler->start();
    m_handler->write(packetOf({4, 5, 6}));
    EXPECT_EQ(std::vector<Bytes>({{1, 2}, {3}, {4, 5, 6}}), m_port->waitForWritten(3));
}

TEST_F(PortHandlerTest, RestartsAfterStop)
{
    m_handler->start();
    m_handler->stop();
    m_handler->start();
    m_port->feed({0x42});
    EXPECT_EQ(Bytes({0x42}), m_handler->waitForBytes(1));
    m_handler->write(packetOf({7}));
    EXPECT_EQ(std::vector<Bytes>({{7}}), m_port->waitForWritten(1));
    EXPECT_EQ(2, m_port->opened);
}

TEST_F(PortHandlerTest, DestroyingARunningHandlerStopsItFirst)
{
    m_handler->start();
    // Makes sure the reader is already polling, so that the destructor meets a handler at work.
    ASSERT_TRUE(m_handler->waitForIdleCalls(1));
    m_handler.reset();
    EXPECT_EQ(1, m_port->closed);
    // Read after the reset, since a polling reader raises the count about every millisecond. If it
    // still ran, the count would move on.
    const int calls = m_port->getcCalls;
    m_port->feed({0x01});
    EXPECT_EQ(calls, m_port->getcCalls);
}

TEST_F(PortHandlerTest, StartingARunningHandlerIsAProgrammingError)
{
    // This style runs the test binary again for the child process instead of continuing from a
    // fork, which matters once the parent has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    m_handler->start();
    EXPECT_DEATH(m_handler->start(), "Assertion failed: !m_running");
}

// A handler whose destructor forgets to stop leaves its reader calling into a
// destroyed object; the base refuses to go on. The reader is kept waiting in
// the port, so that only the refusal ends the program.
class ForgetfulHandler : public PortHandler {
public:
    explicit ForgetfulHandler(const CommPortPtr& port) : PortHandler(port) {}

protected:
    void processByte(uint8_t) override {}
};

TEST_F(PortHandlerTest, BaseDestructorReachedWhileRunningIsAProgrammingError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto port = std::make_shared<FakePort>();
            port->blocking = true;
            auto handler = std::make_unique<ForgetfulHandler>(port);
            handler->start();
            handler.reset();
        },
        "Assertion failed: !m_running");
}

TEST_F(PortHandlerTest, RunsOverASerialPort)
{
    Corvane::TEST::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    auto handler = std::make_unique<RecordingHandler>(
        std::make_shared<Corvane::UTIL::SerialPort>(pty.slavePath(), 115200, 0));
    handler->start();
    pty.send({0x10, 0x20, 0x30});
    EXPECT_EQ(Bytes({0x10, 0x20, 0x30}), handler->waitForBytes(3));
    handler->write(packetOf({0xA0, 0xA1, 0xA2, 0xA3}));
    EXPECT_EQ(Bytes({0xA0, 0xA1, 0xA2, 0xA3}), pty.receive(4));
    // Destruction has to stop the handler and close the port; here the terminal itself is asked,
    // as there is no counter like the one in FakePort.
    handler.reset();
    EXPECT_TRUE(pty.slaveClosed());
    EXPECT_EQ(0, logCount("ERROR"));
}

}  // namespace
