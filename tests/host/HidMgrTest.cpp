/*
 * Runs the receiver's link manager against a simulated dongle and checks what it posts on the
 * host's link queue and what it writes back to the device. The framing and output-report tests
 * call those two functions directly; the others start the manager's thread, then plug, unplug,
 * refuse writes or stop, and read the outcome from the queue. Reading takes a message off the
 * queue, so the order of the expectations in a test is the order in which the events must have
 * been posted. The Host itself is not started, so the tests are the queue's reader.
 */
#include "host/HID_Mgr.h"

#include "common/proto/DebugClearPairedPens.h"
#include "common/proto/HostHELO.h"
#include "common/proto/HostIdentifyPen.h"
#include "common/proto/HostPresent.h"
#include "support/HostFixture.h"

using namespace Corvane;
using namespace Corvane::HOST;
using namespace Corvane::PROTO;
using Corvane::TEST::HostFixture;
using Corvane::TEST::SimulatedDongle;
using Bytes = SimulatedDongle::Bytes;

namespace {

// Copies the packet into a vector, which compares by value in EXPECT_EQ and prints its bytes on a
// mismatch.
Bytes bytesOf(const UTIL::Packet& packet)
{
    return Bytes(packet.data(), packet.data() + packet.size());
}

// Bytes followed by zeros up to n.
Bytes padded(Bytes bytes, size_t n)
{
    // resize would also cut a longer input down to n. The callers pass at most 14 bytes and pad to
    // 57, so here it adds zeros.
    bytes.resize(n, 0);
    return bytes;
}

class HidMgrTest : public HostFixture {
protected:
    // The next message the link manager posted on the host's link queue.
    MessagePtr posted()
    {
        // The deadline is absolute and generous; a message that is already there returns at once.
        // A timeout records a failure but does not end the test, and the null it returns looks the
        // same as an empty message taken from the queue.
        MessagePtr message;
        EXPECT_TRUE(Host::getInstance()->takeLinkMessage(
            message, boost::get_system_time() + boost::posix_time::seconds(20)));
        return message;
    }
    uint8_t postedType()
    {
        // 0xFF stands in for a missing or empty message, so a comparison with a real type fails
        // instead of dereferencing null.
        const MessagePtr message = posted();
        return message ? message->getHeader()->getMsgType() : 0xFF;
    }
    bool nothingPosted(int ms = 300)
    {
        // A true result costs the full wait and covers only that span. A message that does arrive
        // is taken off the queue and lost to later expectations.
        MessagePtr message;
        return !Host::getInstance()->takeLinkMessage(
            message, boost::get_system_time() + boost::posix_time::milliseconds(ms));
    }
    void startLinkUp()
    {
        // Plugging before start lets the thread's first attempt find the receiver. The link-up
        // event is consumed here, so a test begins with an empty queue and the link up. The ASSERT
        // macros require a function that returns void.
        m_receiver->plug();
        HID_Mgr::getInstance()->start();
        ASSERT_EQ(C_PROTO_TYPE_LINK_CONNECT, postedType());
        ASSERT_TRUE(HID_Mgr::getInstance()->getLinkState());
    }
};

}  // namespace

// A report is one id byte followed by the message, whose bytes 1 and 2 hold its total length, low
// byte first. The result is the shorter of that length and what follows the id: a length of 0x22
// (34) with 6 bytes present gives 6, and a length of 3 gives 3. Fewer than 6 bytes in all, the id
// plus a 5-byte header, gives no message.
TEST_F(HidMgrTest, FramingCutsTheMessageOutOfTheReport)
{
    struct Case {
        const char* name;
        Bytes report;
        Bytes message;  // empty: no message
    };
    // Five header bytes and the fifteen added below make 20, the 0x14 in the length field.
    Bytes twenty = {0x01, 0x14, 0x00, 0x32, 0x00};
    for (uint8_t i = 0; i < 15; ++i)
        twenty.push_back(0x80 + i);
    Bytes report64 = {0x01};
    report64.insert(report64.end(), twenty.begin(), twenty.end());
    // The id and message take 21 bytes; the other 43 are 0xEE rather than 0, so filler that leaked
    // into the message would stand out.
    report64.resize(64, 0xEE);

    const Case cases[] = {
        {"64-byte report of a 20-byte message", report64, twenty},
        {"header claims more than the report holds",
         {0x07, 0x01, 0x22, 0x00, 0x41, 0x01, 0xAA},
         {0x01, 0x22, 0x00, 0x41, 0x01, 0xAA}},
        {"header alone",
         {0x01, 0x01, 0x05, 0x00, 0x26, 0x00, 0xFF},
         {0x01, 0x05, 0x00, 0x26, 0x00}},
        {"total length below the header", {0x01, 0x01, 0x03, 0x00, 0x26, 0x00}, {0x01, 0x03, 0x00}},
        {"five bytes: no room for a header", {0x01, 0x01, 0x05, 0x00, 0x26}, {}},
        {"report id only", {0x02}, {}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing from case to case, so each case compares with its own starting
        // count. A short report has to add exactly one line.
        const size_t before = logCount("HID_Mgr::worker( ) - input report too short");
        const UTIL::PacketPtr message =
            HID_Mgr::frame(UTIL::Packet(c.report.data(), c.report.size()));
        if (c.message.empty()) {
            EXPECT_FALSE(message);
            EXPECT_EQ(before + 1, logCount("HID_Mgr::worker( ) - input report too short"));
        } else {
            ASSERT_TRUE(message);
            EXPECT_EQ(c.message, bytesOf(*message));
        }
    }
}

// The 13-byte command shows the byte order: the pen id 0x0807060504030201 goes out low byte first,
// as 01 to 08. With the report id that makes 14 bytes, and 43 zeros follow.
TEST_F(HidMgrTest, OutputReportsAreReportIdMessageAndZerosTo57Bytes)
{
    struct Case {
        const char* name;
        MessagePtr message;
        Bytes start;
    };
    const Case cases[] = {
        {"keep-alive", std::make_shared<HostPresent>(), {0x02, 0x01, 0x05, 0x00, 0x26, 0x00}},
        {"greeting",
         std::make_shared<HostHELO>(),
         {0x02, 0x01, 0x09, 0x00, 0x20, 0x00, 0x48, 0x45, 0x4C, 0x4F}},
        {"clear paired pens",
         std::make_shared<DebugClearPairedPens>(),
         {0x02, 0x01, 0x05, 0x00, 0x0C, 0x00}},
        {"13-byte command",
         std::make_shared<HostIdentifyPen>(0x0807060504030201ull),
         {0x02, 0x01, 0x0D, 0x00, 0x25, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(padded(c.start, HID_Mgr::HID_REPORT_SZ),
                  bytesOf(*HID_Mgr::outputReport(*c.message)));
    }
}

TEST_F(HidMgrTest, ReceivedReportsReachTheLinkQueueDecoded)
{
    startLinkUp();
    // Four reports go in and three queue entries come out. The second becomes a null entry because
    // its type is unknown, while the third is too short to frame and leaves no entry. The pen-up
    // must therefore come straight after the null.
    m_receiver->send(SimulatedDongle::positionReport(0x1234, 1000, 2000));
    m_receiver->send({0x01, 0x01, 0x05, 0x00, 0x7E, 0x00});  // a type nothing decodes
    m_receiver->send({0x01, 0x01, 0x05});                    // too short: dropped here
    m_receiver->send(SimulatedDongle::penUpReport(0x1234));

    const auto position = std::dynamic_pointer_cast<PenCoordinate>(posted());
    ASSERT_TRUE(position);
    EXPECT_EQ(0x1234u, position->getPenId());
    EXPECT_EQ(1000, position->getX());
    EXPECT_EQ(2000, position->getY());
    EXPECT_FALSE(posted());  // the factory's empty result is queued as it is
    EXPECT_EQ(C_PROTO_TYPE_PEN_UP, postedType());
    EXPECT_EQ(1u, logCount("HID_Mgr::worker( ) - input report too short"));
}

TEST_F(HidMgrTest, WritesGoOutWhileTheLinkIsUpAndAreDroppedWhileItIsDown)
{
    const HID_MgrPtr hid = HID_Mgr::getInstance();
    // The single output counted below shows that this report was neither sent nor kept back for
    // when the link comes up.
    hid->write(std::make_shared<HostPresent>());  // never up: dropped
    startLinkUp();
    hid->write(std::make_shared<HostPresent>());
    // Checked without waiting: write must have handed the report to the device by the time it
    // returns.
    ASSERT_EQ(1u, m_receiver->outputs().size());
    EXPECT_EQ(padded({0x02, 0x01, 0x05, 0x00, 0x26, 0x00}, 57), m_receiver->outputs()[0]);
    // A write that succeeds posts no event of its own.
    EXPECT_TRUE(nothingPosted());
}

TEST_F(HidMgrTest, FailedWritePostsOneLinkDownThenTheReceiverIsOpenedAgain)
{
    startLinkUp();
    m_receiver->setWriteReply(SimulatedDongle::WRITE_REFUSED);
    const HID_MgrPtr hid = HID_Mgr::getInstance();
    hid->write(std::make_shared<HostPresent>());
    // The failing write itself takes the link down before it returns; the state does not wait for
    // the HID thread.
    EXPECT_FALSE(hid->getLinkState());
    hid->write(std::make_shared<HostPresent>());  // the link is down: not even tried
    EXPECT_EQ(1, m_receiver->refusedWrites());

    // Writes have to be accepted again before the last write of this test, which is expected to
    // reach the device.
    m_receiver->setWriteReply(SimulatedDongle::WRITE_ACCEPTED);
    // Down strictly before up, and exactly one down.
    EXPECT_EQ(C_PROTO_TYPE_LINK_DISCONNECT, postedType());
    EXPECT_EQ(C_PROTO_TYPE_LINK_CONNECT, postedType());
    EXPECT_TRUE(nothingPosted());
    EXPECT_TRUE(hid->getLinkState());
    hid->write(std::make_shared<HostPresent>());
    EXPECT_EQ(1u, m_receiver->outputs().size());
}

TEST_F(HidMgrTest, FailedWritesFromManyThreadsKeepLinkEventsInOrder)
{
    startLinkUp();
    m_receiver->setWriteReply(SimulatedDongle::WRITE_REFUSED);
    const HID_MgrPtr hid = HID_Mgr::getInstance();
    boost::thread_group writers;
    for (int i = 0; i < 4; ++i) {
        // Each thread holds its own copy of the shared pointer. Together the four threads make 800
        // writes, so failures and reopenings get many chances to overlap.
        writers.create_thread([hid] {
            for (int n = 0; n < 200; ++n)
                hid->write(std::make_shared<HostPresent>());
        });
    }
    // Every writer has finished before writes are accepted again, so no further failure can follow
    // the final reopening.
    writers.join_all();
    m_receiver->setWriteReply(SimulatedDongle::WRITE_ACCEPTED);

    // However the writers met the HID thread's reopening, the events alternate.
    bool up = true;
    // up starts as true because startLinkUp already consumed the first link-up. The next event
    // must then be a down, the one after it an up, and so on; two downs in a row would fail at the
    // second.
    MessagePtr message;
    while (Host::getInstance()->takeLinkMessage(
        message, boost::get_system_time() + boost::posix_time::milliseconds(500))) {
        const bool nowUp = message->getHeader()->getMsgType() == C_PROTO_TYPE_LINK_CONNECT;
        EXPECT_NE(up, nowUp);
        up = nowUp;
    }
    // Half a second of silence can fall between two attempts to open the receiver, so the end of
    // the loop does not prove the link is back. The final state is waited for separately.
    EXPECT_TRUE(TEST::eventually([&] { return hid->getLinkState(); }));
}

TEST_F(HidMgrTest, UnplugPostsLinkDownAndPlugPostsLinkUp)
{
    startLinkUp();
    m_receiver->unplug();
    // Taking the event first makes it the synchronisation point: once the link-down can be read,
    // getLinkState must already say the same.
    EXPECT_EQ(C_PROTO_TYPE_LINK_DISCONNECT, postedType());
    EXPECT_FALSE(HID_Mgr::getInstance()->getLinkState());
    EXPECT_TRUE(nothingPosted());

    m_receiver->plug();
    EXPECT_EQ(C_PROTO_TYPE_LINK_CONNECT, postedType());  // at the next attempt, 3 s at most
    EXPECT_TRUE(HID_Mgr::getInstance()->getLinkState());
}

TEST_F(HidMgrTest, ReceiverPluggedBackRightAfterItsRemovalOpensWithinASecond)
{
    startLinkUp();
    m_receiver->unplug();
    ASSERT_EQ(C_PROTO_TYPE_LINK_DISCONNECT, postedType());
    // Meanwhile the HID thread has found no receiver and waits for one.
    boost::this_thread::sleep_for(boost::chrono::milliseconds(100));
    m_receiver->plug();
    const double plugged = TEST::steadySeconds();
    ASSERT_EQ(C_PROTO_TYPE_LINK_CONNECT, postedType());
    // Attempts may lie up to 3 s apart, so a bound of 1 s fails if the thread merely sleeps its
    // interval out. It has to notice the plug while it waits.
    EXPECT_LT(TEST::steadySeconds() - plugged, 1.0);
}

TEST_F(HidMgrTest, StopEndsTheRetrySleepAndTheReadAtOnce)
{
    const HID_MgrPtr hid = HID_Mgr::getInstance();
    hid->start();  // no receiver: the thread sleeps between attempts
    // Gives the thread time to fail its first attempt and fall asleep. About 2.8 s of a 3 s
    // interval would then remain, well over the 1.5 s allowed to stop.
    boost::this_thread::sleep_for(boost::chrono::milliseconds(200));
    double started = TEST::steadySeconds();
    hid->stop();
    EXPECT_LT(TEST::steadySeconds() - started, 1.5);
    EXPECT_TRUE(nothingPosted(100));

    m_receiver->plug();
    hid->start();
    ASSERT_EQ(C_PROTO_TYPE_LINK_CONNECT, postedType());
    started = TEST::steadySeconds();
    hid->stop();  // inside a read's 0.1 s wait
    EXPECT_LT(TEST::steadySeconds() - started, 1.5);
    EXPECT_FALSE(hid->getLinkState());
    EXPECT_EQ(1, m_receiver->openDevices());  // stop leaves the receiver open
    EXPECT_TRUE(nothingPosted(100));          // and posts nothing
}

TEST_F(HidMgrTest, StartAfterStopBringsTheLinkUpAgain)
{
    startLinkUp();
    const HID_MgrPtr hid = HID_Mgr::getInstance();
    hid->stop();
    hid->write(std::make_shared<HostPresent>());  // stopped: the link counts as down
    // The write made while stopped must not show up later either: after the restart the count is
    // 1, from the last write alone.
    EXPECT_TRUE(m_receiver->outputs().empty());
    hid->start();
    // The link that stop left up comes down before the new one comes up.
    EXPECT_EQ(C_PROTO_TYPE_LINK_DISCONNECT, postedType());
    EXPECT_EQ(C_PROTO_TYPE_LINK_CONNECT, postedType());
    hid->write(std::make_shared<HostPresent>());
    EXPECT_EQ(1u, m_receiver->outputs().size());
}

TEST_F(HidMgrTest, StartAfterStopWithTheReceiverAbsentPostsOnlyTheLinkDown)
{
    startLinkUp();
    const HID_MgrPtr hid = HID_Mgr::getInstance();
    hid->stop();
    // No thread is running to see the receiver go, so the link-up posted earlier is still
    // unanswered. The next start has to settle it with a link-down even though it finds nothing to
    // open.
    m_receiver->unplug();
    hid->start();
    EXPECT_EQ(C_PROTO_TYPE_LINK_DISCONNECT, postedType());
    EXPECT_TRUE(nothingPosted());
    m_receiver->plug();
    EXPECT_EQ(C_PROTO_TYPE_LINK_CONNECT, postedType());
}
