/*
 * Tests the order, bounds, failures, clearing and shutdown of a HOST::SnapshotWriter, which turns
 * images into snapshots on a thread other than the caller's. The fixture hands it a write function
 * with a gate: hold() makes writes stop inside it, open() lets them go on. Tests usually hold,
 * hand in images, wait with begun() until a write is known to be at the gate, and then open. The
 * gate and its counters are shared between the threads under one mutex.
 */
#include "support/Eventually.h"
#include "support/TempLogFolder.h"

#include "common/pel/MetadataItem.h"
#include "common/pel/Session.h"
#include "common/util/Packet.h"
#include "host/SessionImage.h"
#include "host/SnapshotWriter.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Corvane;
using namespace Corvane::TEST;

namespace {

// A writer whose write can be held back: a snapshot is the image's title, and
// the titles "null" and "throw ..." fail as a write can.
class SnapshotWriterTest : public TempLogFolder {
protected:
    static constexpr std::size_t C_DEPTH = 3;

    SnapshotWriterTest()
        : m_writer(std::make_unique<HOST::SnapshotWriter>(
              [this](const HOST::SessionImage& image) { return write(image); }, C_DEPTH))
    {
    }

    // The order matters. A write still held at the gate would never return, so the gate opens
    // before the writer is destroyed. The reset is explicit because members die in reverse order:
    // left to itself, m_writer would outlive the mutex and condition its writes use. If a test has
    // already reset it, this does nothing.
    ~SnapshotWriterTest() override
    {
        open();
        m_writer.reset();
    }

    // The session is gone when this returns, so the image has to stand without it.
    static HOST::SessionImagePtr image(const std::string& title)
    {
        PEL::Session session("session.pelx");
        (*session.getMetadata())["META-TITLE"] =
            std::make_shared<PEL::MetadataItem>("META-TITLE", title);
        return std::make_shared<const HOST::SessionImage>(session);
    }

    void writeAll(const std::vector<std::string>& titles)
    {
        for (const std::string& title : titles)
            m_writer->write(image(title));
    }

    static std::vector<std::string> titles(const UTIL::PacketSeq& snapshots)
    {
        std::vector<std::string> out;
        for (const UTIL::PacketPtr& s : snapshots)
            out.emplace_back(reinterpret_cast<const char*>(s->data()), s->size());
        return out;
    }

    // Stops writes that reach the gate from now on; one that has already passed it runs to its
    // end.
    void hold()
    {
        boost::lock_guard<boost::mutex> lock(m_mutex);
        m_held = true;
    }

    void open()
    {
        boost::lock_guard<boost::mutex> lock(m_mutex);
        m_held = false;
        m_opened.notify_all();
    }

    // The writer has begun that many writes.
    bool begun(int writes)
    {
        return eventually([&] {
            boost::lock_guard<boost::mutex> lock(m_mutex);
            return m_begun >= writes;
        });
    }

    int writesBegun()
    {
        boost::lock_guard<boost::mutex> lock(m_mutex);
        return m_begun;
    }

    bool wroteOnOtherThreads()
    {
        boost::lock_guard<boost::mutex> lock(m_mutex);
        // Asks for at least one write, so that a writer that did nothing doesn't pass.
        return m_onCallersThread == 0 && m_begun > 0;
    }

    // Declared above the mutex and condition and so built before them: the function it is given
    // must not run until the fixture is complete.
    std::unique_ptr<HOST::SnapshotWriter> m_writer;

private:
    UTIL::PacketPtr write(const HOST::SessionImage& image)
    {
        const std::string title = image.getMetadata()->at("META-TITLE")->getContent();
        {
            boost::unique_lock<boost::mutex> lock(m_mutex);
            ++m_begun;
            if (boost::this_thread::get_id() == m_callersThread)
                ++m_onCallersThread;
            // A loop, because a wait may end without a notification and the gate may have been
            // closed again. Waiting releases the mutex, which lets open() and begun() in.
            while (m_held)
                m_opened.wait(lock);
        }
        if (title == "null")
            return UTIL::PacketPtr();
        if (title == "throw bad_alloc")
            throw std::bad_alloc();
        // An int is no std::exception, so a handler for that type alone would miss it.
        if (title == "throw other")
            throw 7;
        return std::make_shared<UTIL::Packet>(reinterpret_cast<const uint8_t*>(title.data()),
                                              title.size());
    }

    // Set once while the fixture is built, on the thread that also runs the test body, so it is
    // read without need of the lock.
    const boost::thread::id m_callersThread = boost::this_thread::get_id();
    boost::mutex m_mutex;
    boost::condition_variable m_opened;
    bool m_held = false;
    int m_begun = 0;
    int m_onCallersThread = 0;
};

TEST_F(SnapshotWriterTest, SnapshotsComeInTheOrderTheirImagesCameAndTakeAllWaitsForThem)
{
    hold();
    writeAll({"1", "2", "3"});
    ASSERT_TRUE(begun(1));
    EXPECT_TRUE(m_writer->takeWritten().empty());  // the first is held back
    open();
    // Waits for the images handed in, so the gate must be open by now or this would never return.
    EXPECT_EQ(titles(m_writer->takeAll()), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(m_writer->takeAll().empty());
    EXPECT_TRUE(wroteOnOtherThreads());
}

// While one is written, at most C_DEPTH wait; at most C_DEPTH snapshots wait
// to be taken.
TEST_F(SnapshotWriterTest, WaitingImagesAndSnapshotsAreBoundedByTheDepth)
{
    hold();
    writeAll({"1"});
    // Makes sure 1 is being written and doesn't count among the waiting images.
    ASSERT_TRUE(begun(1));
    writeAll({"2", "3", "4", "5", "6"});  // 2 and 3 are dropped while they wait
    open();
    // 5 pushed out 2 and 6 pushed out 3, so 1, 4, 5 and 6 get written. That is one snapshot more
    // than the depth of 3, and the oldest, 1, goes.
    EXPECT_EQ(titles(m_writer->takeAll()), (std::vector<std::string>{"4", "5", "6"}));

    writeAll({"7", "8"});
    // Has 7 and 8 written but leaves their snapshots in place. 9 and 10 then make four, and 7 is
    // dropped. The writer takes images again after finish().
    m_writer->finish();
    writeAll({"9", "10"});
    EXPECT_EQ(titles(m_writer->takeAll()), (std::vector<std::string>{"8", "9", "10"}));
}

TEST_F(SnapshotWriterTest, AFailedWriteGivesNoSnapshotAndTheOthersGoOn)
{
    writeAll({"1", "null", "2"});
    EXPECT_EQ(titles(m_writer->takeAll()), (std::vector<std::string>{"1", "2"}));
    writeAll({"throw bad_alloc", "3", "throw other"});
    EXPECT_EQ(titles(m_writer->takeAll()), (std::vector<std::string>{"3"}));
    EXPECT_EQ(1, logCount("SnapshotWriter::writeOne( ) - no snapshot: std::bad_alloc"));
    EXPECT_EQ(1, logCount("SnapshotWriter::writeOne( ) - no snapshot: unexpected exception"));
    // The two throws account for both lines; the null snapshot is passed over without an error.
    EXPECT_EQ(2, logCount("ERROR"));
}

TEST_F(SnapshotWriterTest, ClearForgetsWhatWaitsAndWhatIsBeingWritten)
{
    writeAll({"1"});
    m_writer->finish();
    hold();
    writeAll({"2"});
    // The second write of this test is that of "2". At clear(), then, 1 is a finished snapshot, 2
    // is in the middle of its write and 3 is waiting, and none of them may come out.
    ASSERT_TRUE(begun(2));
    writeAll({"3"});
    m_writer->clear();
    open();
    EXPECT_TRUE(m_writer->takeAll().empty());
    writeAll({"4"});
    EXPECT_EQ(titles(m_writer->takeAll()), (std::vector<std::string>{"4"}));
}

// What finish() and the destructor end is written first: an image handed in
// is never lost.
TEST_F(SnapshotWriterTest, FinishAndTheDestructorWaitForEveryImage)
{
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destructor" : "finish");
        hold();
        writeAll({"1", "2"});
        // The count carries over from the first pass, which made two writes, so the first write of
        // the second pass is the third.
        ASSERT_TRUE(begun(destroyed ? 3 : 1));
        // finish() and the destructor block this thread while a write is held, so another thread
        // has to open the gate.
        boost::thread opener([this] { open(); });
        if (destroyed) {
            m_writer.reset();
            opener.join();
            // The snapshots went with the writer, so the count is what shows that both images were
            // written: two in each pass.
            EXPECT_EQ(4, writesBegun());
        } else {
            m_writer->finish();
            opener.join();
            EXPECT_EQ(titles(m_writer->takeWritten()), (std::vector<std::string>{"1", "2"}));
        }
    }
}

}  // namespace
