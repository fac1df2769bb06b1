/*
 * Puts messages on the running Host's link queue and checks where each one ends up: in the model,
 * in the dongle manager, in the capture alarm or only in the log. The work happens on other
 * threads, so a test waits with eventually or drain before it looks at a result. Most tests first
 * connect, which takes the dongle manager through its handshake, and pair a pen where one is
 * needed. The last ones cover stopping and starting the host.
 */
#include "host/Host.h"

#include "common/proto/DebugInitiateEnquiry.h"
#include "common/proto/DonglePenNewFull.h"
#include "common/proto/HostHELO.h"
#include "common/proto/MessageFactory.h"
#include "support/HostFixture.h"

using namespace Corvane;
using namespace Corvane::HOST;
using namespace Corvane::PROTO;
using Corvane::TEST::eventually;
using Corvane::TEST::HostFixture;
using Corvane::TEST::SimulatedDongle;

namespace {

// The tests find log lines by these texts, so they have to match the host's wording exactly.
const char* const C_UNRECOGNISED = "Host::linkHandler( ) - unrecognised protocol message";
const char* const C_NULL = "Host::linkHandler( ) - null protocol message";
const char* const C_POPPED = "Host::linkHandler( ) - popped link event";

MessagePtr decoded(const SimulatedDongle::Bytes& report)
{
    // Drops the report id and takes the message length from its two length bytes, low byte first:
    // 0x14, 0x00 gives 20. The shift binds tighter than the or. The report must hold at least that
    // many bytes after its id.
    return MessageFactory::newInstance(
        std::make_shared<UTIL::Packet>(report.data() + 1, report[2] | report[3] << 8));
}

// The host runs with no receiver plugged: messages are put on its link queue
// by hand, as the HID link manager would. With no link the host never says
// connected; the dongle manager's own state tells how far the handshake got.
bool handshakeIn(DongleState state)
{
    return DongleMgr::getInstance()->getState() == state;
}

class HostTest : public HostFixture {
protected:
    // Each test gets a host that is already running, so one that calls start again has to stop it
    // first.
    void SetUp() override
    {
        HostFixture::SetUp();
        m_host = Host::getInstance();
        m_host->start();
    }
    void connect()
    {
        // The order matters: the link-up makes the dongle manager send its greeting, and the
        // announcement then completes the handshake. Both are handled on other threads, hence the
        // wait.
        m_host->linkQ(std::make_shared<LinkEvent>(C_PROTO_TYPE_LINK_CONNECT));
        m_host->linkQ(decoded(SimulatedDongle::announcementReport()));
        ASSERT_TRUE(eventually([] { return handshakeIn(DONGLE_CONNECTED); }));
    }
    void pair(PenId pen, ColourId colour)
    {
        // The pen's configuration report is what makes it a paired pen; the wait ends once the
        // dongle manager has applied it.
        m_host->linkQ(std::make_shared<DonglePenConfig>(pen, colour, 1, 1, 1));
        ASSERT_TRUE(eventually([&] { return m_host->getPairedPenIds()->count(pen) == 1; }));
    }
    size_t marksOn(const std::string& sheet)
    {
        // A sheet that does not exist counts as 0 marks, so this can be polled before the first
        // stroke creates the sheet.
        const PEL::WorksheetPtr worksheet = ModelMgr::getInstance()->getWorksheet("default", sheet);
        if (!worksheet)
            return 0;
        // The host's threads may be adding marks at the same moment, so the sheet stays locked
        // while they are counted.
        boost::recursive_mutex::scoped_lock lock(worksheet->m_mutex);
        return worksheet->getMarks()->size();
    }
    // Routing is in order: once a later message to the dongle manager has
    // been applied, everything before it has been routed.
    void drain()
    {
        // Static and increased on each call, so the id is new each time. With a repeated id the
        // pen would already be paired and the wait would end before anything was routed. The ids
        // from 0x7001 up stay clear of the pens the tests use.
        static PenId marker = 0x7000;
        ++marker;
        m_host->linkQ(std::make_shared<DonglePenConfig>(marker, 7, 1, 1, 1));
        ASSERT_TRUE(eventually([&] { return m_host->getPairedPenIds()->count(marker) == 1; }));
    }

    HostPtr m_host;
};

}  // namespace

TEST_F(HostTest, PenEventsReachTheModelOnlyInCaptureModeAndSetTheAlarmOtherwise)
{
    connect();
    pair(0x11, 9);
    // Lies on sheet A 1, so if the position reaches the model it leaves a mark that marksOn can
    // see.
    const SimulatedDongle::Bytes position = SimulatedDongle::positionReport(
        0x11, SimulatedDongle::sheetX('A', 1, 100), SimulatedDongle::sheetY(200));
    m_host->linkQ(decoded(position));
    drain();
    EXPECT_TRUE(m_host->getCaptureAlarm());
    EXPECT_EQ(0u, marksOn("A 1"));
    // Asked a second time to show that reading the alarm does not clear it.
    EXPECT_TRUE(m_host->getCaptureAlarm());  // stays until cleared

    m_host->resetCaptureAlarm();
    EXPECT_FALSE(m_host->getCaptureAlarm());
    // A pen-up raises the alarm outside capture mode just as a position does.
    m_host->linkQ(decoded(SimulatedDongle::penUpReport(0x11)));
    drain();
    EXPECT_TRUE(m_host->getCaptureAlarm());

    m_host->setCaptureMode(true);  // clears the alarm
    EXPECT_FALSE(m_host->getCaptureAlarm());
    m_host->linkQ(decoded(SimulatedDongle::penUpReport(0x11)));
    drain();
    EXPECT_FALSE(m_host->getCaptureAlarm());
    m_host->setCaptureMode(false);
    m_host->linkQ(decoded(position));
    drain();
    EXPECT_TRUE(m_host->getCaptureAlarm());
    m_host->setCaptureMode(true);
    m_host->linkQ(decoded(position));  // forwarded, and clears the alarm again
    // The position was sent three times, but the first two came outside capture mode and were
    // dropped rather than kept, so one mark is expected.
    EXPECT_TRUE(eventually([&] { return marksOn("A 1") == 1; }));
    EXPECT_FALSE(m_host->getCaptureAlarm());
}

TEST_F(HostTest, PenStateReachesBothManagersWhateverTheCaptureMode)
{
    connect();
    pair(0x22, 54);
    // Capture mode is off here, so this shows that pen state is not held back the way positions
    // and pen-ups are.
    m_host->linkQ(std::make_shared<DonglePenState>(0x22, 0x31, 0x04, 0x80000040));
    EXPECT_TRUE(eventually([&] {
        const PEL::PenPtr pen = ModelMgr::getInstance()->getPen(0x22);
        return pen && pen->getPenState()->getFlags() == 0x80000040u;
    }));
    // The dongle manager takes the report on a thread of its own.
    EXPECT_TRUE(eventually([&] {
        const PEL::PenPtr pen = m_host->getPairedPen(0x22);
        return pen && pen->getPenState()->getFlags() == 0x80000040u;
    }));
    // Pen state is not a pen event for the alarm, which stays off.
    EXPECT_FALSE(m_host->getCaptureAlarm());
}

TEST_F(HostTest, CommandsAndUnknownMessagesAreLoggedAndDropped)
{
    connect();
    const size_t before = logCount(C_UNRECOGNISED);
    m_host->linkQ(std::make_shared<HostHELO>());
    m_host->linkQ(std::make_shared<DebugInitiateEnquiry>());
    m_host->linkQ(std::make_shared<Message>(0x7E, 0));
    drain();
    // One line each for the greeting, the enquiry command and the unknown type 0x7E. None of them
    // may touch the alarm or the handshake.
    EXPECT_EQ(before + 3, logCount(C_UNRECOGNISED));
    EXPECT_FALSE(m_host->getCaptureAlarm());
    EXPECT_TRUE(handshakeIn(DONGLE_CONNECTED));

    // The new-full report goes to the dongle manager, which turns it away.
    m_host->linkQ(std::make_shared<DonglePenNewFull>(0x33, 2));
    EXPECT_TRUE(eventually([&] { return logHas("DongleMgr::process( ) - unsupported message"); }));
    // The dongle manager's refusal is a log line of its own; the host recognised the type, so its
    // count stays the same.
    EXPECT_EQ(before + 3, logCount(C_UNRECOGNISED));
}

TEST_F(HostTest, EmptyMessageIsReportedOnceAndNotRouted)
{
    connect();
    // Raised so that the line for each popped message gets logged and can be counted; it is set
    // back at the end.
    m_host->setReportingLevel(UTIL::logDEBUG3);
    const size_t popped = logCount(C_POPPED);
    m_host->linkQ(MessagePtr());
    drain();
    // The null message is reported before the popped line would be written, so it adds one line
    // here and none to the count below.
    EXPECT_EQ(1u, logCount(C_NULL));
    EXPECT_EQ(popped + 1, logCount(C_POPPED));  // only drain's own message
    m_host->setReportingLevel(UTIL::logWARNING);
}

TEST_F(HostTest, DongleQueriesFollowTheHandshake)
{
    // The 7s are markers: a query that fails must leave the caller's variables as they were.
    uint16_t hw = 7, sw = 7;
    uint32_t code = 7;
    uint8_t id[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(m_host->isDongleConnected());
    EXPECT_FALSE(m_host->getDongleInfo(&hw, &sw, &code, id));
    EXPECT_EQ(7, hw);  // untouched

    m_host->linkQ(std::make_shared<LinkEvent>(C_PROTO_TYPE_LINK_CONNECT));
    // The link-up alone gets no further than a greeting sent; only the announcement moves the
    // state to connected.
    ASSERT_TRUE(eventually([] { return handshakeIn(DONGLE_HELO_SENT); }));
    EXPECT_FALSE(m_host->isDongleConnected());
    connect();
    EXPECT_FALSE(m_host->isDongleConnected());  // no link manager posted that link up
    EXPECT_TRUE(m_host->getPairedPenIds()->empty());
    EXPECT_FALSE(m_host->getPairedPen(0x1));

    m_host->linkQ(std::make_shared<LinkEvent>(C_PROTO_TYPE_LINK_DISCONNECT));
    ASSERT_TRUE(eventually([] { return handshakeIn(DONGLE_NO_LINK); }));
    // The announcement outlives the link.
    ASSERT_TRUE(m_host->getDongleInfo(&hw, &sw, &code, id));
    EXPECT_EQ(0x0201, hw);
    EXPECT_EQ(0x0403, sw);
    EXPECT_EQ(0x11223344u, code);
    EXPECT_EQ((std::vector<uint8_t>{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6}),
              std::vector<uint8_t>(id, id + 6));
}

TEST_F(HostTest, ReportingLevelGovernsTheLibrariesLines)
{
    m_host->setReportingLevel(UTIL::logTRACE);
    // Called only for the trace line it writes; the result does not matter here.
    m_host->getCaptureAlarm();
    EXPECT_TRUE(logHas("TRACE: "));
    EXPECT_TRUE(logHas("Host::getCaptureAlarm( )"));

    m_host->setReportingLevel(UTIL::logERROR);
    // Lines that other threads began under the old level end first.
    boost::this_thread::sleep_for(boost::chrono::milliseconds(200));
    // Counted after the pause, so from here on one more trace line would mean the new level is not
    // respected.
    const size_t traces = logCount("TRACE: ");
    m_host->resetCaptureAlarm();
    m_host->linkQ(std::make_shared<HostHELO>());
    // Shows two things at once: lines at error level still appear, and the host has dealt with the
    // message, so its trace lines would be in the log by now.
    EXPECT_TRUE(eventually([&] { return logHas(C_UNRECOGNISED); }));
    EXPECT_EQ(traces, logCount("TRACE: "));
    EXPECT_FALSE(logHas("Host::resetCaptureAlarm( )"));
    m_host->setReportingLevel(UTIL::logWARNING);
}

TEST_F(HostTest, StopIsIdempotentAndStartRunsAgain)
{
    m_host->stop();
    m_host->stop();
    // Nothing reads the queue while the host is stopped. The message stays there, the state does
    // not move, and the greeting goes out only after start.
    m_host->linkQ(
        std::make_shared<LinkEvent>(C_PROTO_TYPE_LINK_CONNECT));  // waits for the next start
    boost::this_thread::sleep_for(boost::chrono::milliseconds(200));
    EXPECT_EQ(DONGLE_NO_LINK, DongleMgr::getInstance()->getState());
    m_host->start();
    EXPECT_TRUE(
        eventually([] { return DongleMgr::getInstance()->getState() == DONGLE_HELO_SENT; }));
}

// Unlike HostTest, this fixture does not start the host, so stop can be tried on one that has
// never run.
class HostLifecycleTest : public HostFixture {};

TEST_F(HostLifecycleTest, StopBeforeStartDoesNothing)
{
    Host::getInstance()->stop();
    EXPECT_FALSE(HID_Mgr::getInstance()->getLinkState());
}

TEST_F(HostTest, StartWhileRunningStopsTheProgram)
{
    // The threadsafe style runs the test program afresh for the child process instead of only
    // forking, which matters because the host's threads are already running. The assertion ends
    // the child, and the host in this process carries on.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(m_host->start(), "Assertion failed: !m_running");
}
