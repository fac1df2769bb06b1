/*
 * Feeds link, announcement and pen messages to the one DongleMgr instance and checks the state it
 * ends in, its tables of pen configs and pen states, and the lines it logs. The handshake and
 * table tests call process() on the test's own thread, so the result can be read as soon as the
 * call returns. The stop and start test goes through workQ() and the manager's thread instead, and
 * has to wait for results. Order matters throughout: a link up must come before the announcement,
 * and the announcement before pen reports, or the manager logs the message as out of sequence and
 * keeps its state.
 */
#include "host/DongleMgr.h"

#include "common/proto/DonglePenNewFull.h"
#include "common/proto/HostHELO.h"
#include "common/proto/LinkConnect.h"
#include "common/proto/LinkDisconnect.h"
#include "common/proto/MessageFactory.h"
#include "support/HostFixture.h"

#include <functional>

using namespace Corvane;
using namespace Corvane::HOST;
using namespace Corvane::PROTO;
using Corvane::TEST::HostFixture;
using Corvane::TEST::SimulatedDongle;

namespace {

// Both texts are looked up in the log through logCount, so a change to the wording in DongleMgr
// has to be made here as well.
const char* const C_OUT_OF_SEQUENCE = "DongleMgr::process( ) - invoked out of sequence";
const char* const C_UNSUPPORTED = "DongleMgr::process( ) - unsupported message";

MessagePtr linkUp()
{
    return std::make_shared<LinkEvent>(C_PROTO_TYPE_LINK_CONNECT);
}
MessagePtr linkDown()
{
    return std::make_shared<LinkEvent>(C_PROTO_TYPE_LINK_DISCONNECT);
}
// Decoded from the dongle's own bytes, as the factory builds it.
MessagePtr announcement()
{
    const SimulatedDongle::Bytes report = SimulatedDongle::announcementReport();
    // The packet starts at the second byte of the report and ends after C_PROTO_DONGLE_OLEH_SZ
    // bytes, so the decoder sees neither the leading byte nor anything behind the message.
    return MessageFactory::newInstance(
        std::make_shared<UTIL::Packet>(report.data() + 1, C_PROTO_DONGLE_OLEH_SZ));
}
DonglePenConfigPtr config(PenId pen, ColourId colour)
{
    // The last three values differ from one another so that a mix-up of device, hardware version
    // and software version shows when they are read back.
    return std::make_shared<DonglePenConfig>(pen, colour, 0x0102, 3, 4);
}
DonglePenStatePtr state(PenId pen, uint32_t flags)
{
    return std::make_shared<DonglePenState>(pen, 0x40, 0x05, flags);
}

// Drives the handshake on the test's thread to the given state.
void reach(DongleState target)
{
    const DongleMgrPtr dongle = DongleMgr::getInstance();
    // Relies on the order of the enum: no link, then greeting sent, then connected.
    // DONGLE_CONNECTED processes both messages and DONGLE_NO_LINK neither, so the manager has to
    // be without link when this is called.
    if (target >= DONGLE_HELO_SENT)
        dongle->process(linkUp());
    if (target >= DONGLE_CONNECTED)
        dongle->process(announcement());
    // A fatal assertion in a helper returns from the helper alone; the calling test runs on.
    ASSERT_EQ(target, dongle->getState());
}

class DongleMgrTest : public HostFixture {};

}  // namespace

TEST_F(DongleMgrTest, HandshakeFollowsItsStateTable)
{
    // The event is a function so that a row builds its message when it runs. A null line means
    // that the log is not checked, not that nothing was logged.
    struct Case {
        const char* name;
        DongleState from;
        std::function<MessagePtr()> event;
        DongleState to;
        const char* line;
    };
    // Two rules show in the rows. The kind of message is judged before the state: a new-full
    // report without link is logged as unsupported, not as out of sequence. And the type number
    // alone does not make a link event: a plain Message carrying C_PROTO_TYPE_LINK_CONNECT is
    // refused, while LinkEvent and LinkConnect objects are both accepted.
    const Case cases[] = {
        {"link up greets", DONGLE_NO_LINK, linkUp, DONGLE_HELO_SENT, nullptr},
        {"decoded link up greets", DONGLE_NO_LINK,
         [] { return std::make_shared<LinkConnect>(C_PROTO_TYPE_LINK_CONNECT); }, DONGLE_HELO_SENT,
         nullptr},
        {"link down without link", DONGLE_NO_LINK, linkDown, DONGLE_NO_LINK, C_OUT_OF_SEQUENCE},
        {"announcement without link", DONGLE_NO_LINK, announcement, DONGLE_NO_LINK,
         C_OUT_OF_SEQUENCE},
        {"pen report without link", DONGLE_NO_LINK, [] { return config(1, 9); }, DONGLE_NO_LINK,
         C_OUT_OF_SEQUENCE},
        {"second link up", DONGLE_HELO_SENT, linkUp, DONGLE_HELO_SENT, C_OUT_OF_SEQUENCE},
        {"link down while greeting", DONGLE_HELO_SENT, linkDown, DONGLE_NO_LINK, nullptr},
        {"decoded link down while greeting", DONGLE_HELO_SENT,
         [] { return std::make_shared<LinkDisconnect>(C_PROTO_TYPE_LINK_DISCONNECT); },
         DONGLE_NO_LINK, nullptr},
        {"announcement connects", DONGLE_HELO_SENT, announcement, DONGLE_CONNECTED, nullptr},
        {"pen report before announcement", DONGLE_HELO_SENT, [] { return state(1, 0); },
         DONGLE_HELO_SENT, C_OUT_OF_SEQUENCE},
        {"link up while connected", DONGLE_CONNECTED, linkUp, DONGLE_CONNECTED, C_OUT_OF_SEQUENCE},
        {"second announcement", DONGLE_CONNECTED, announcement, DONGLE_CONNECTED,
         C_OUT_OF_SEQUENCE},
        {"pen report while connected", DONGLE_CONNECTED, [] { return config(1, 9); },
         DONGLE_CONNECTED, nullptr},
        {"link down while connected", DONGLE_CONNECTED, linkDown, DONGLE_NO_LINK, nullptr},
        {"new-full report", DONGLE_CONNECTED,
         [] { return std::make_shared<DonglePenNewFull>(1, 2); }, DONGLE_CONNECTED, C_UNSUPPORTED},
        {"new-full report without link", DONGLE_NO_LINK,
         [] { return std::make_shared<DonglePenNewFull>(1, 2); }, DONGLE_NO_LINK, C_UNSUPPORTED},
        {"a host command", DONGLE_HELO_SENT, [] { return std::make_shared<HostHELO>(); },
         DONGLE_HELO_SENT, C_UNSUPPORTED},
        {"a bare message of a link type", DONGLE_NO_LINK,
         [] { return std::make_shared<Message>(C_PROTO_TYPE_LINK_CONNECT, 0); }, DONGLE_NO_LINK,
         C_UNSUPPORTED},
    };
    const DongleMgrPtr dongle = DongleMgr::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dongle->process(linkDown());  // back to the start, whatever the state
        reach(c.from);
        // Counted after the reset, because a link down without link logs the out-of-sequence line
        // itself. In the row "announcement without link" the reset adds one such line and the
        // event another; counting earlier would give two instead of one.
        const size_t before = c.line ? logCount(c.line) : 0;
        dongle->process(c.event());
        EXPECT_EQ(c.to, dongle->getState());
        if (c.line) {
            EXPECT_EQ(before + 1, logCount(c.line));
        }
    }
}

TEST_F(DongleMgrTest, PenTablesKeepTheLatestReportOfEachPairedPen)
{
    const DongleMgrPtr dongle = DongleMgr::getInstance();
    reach(DONGLE_CONNECTED);
    dongle->process(config(0x300, 7));
    dongle->process(config(0x100, 7));
    dongle->process(config(0x100, 54));  // replaces the first report of 0x100
    dongle->process(state(0x100, 0x80000041));
    dongle->process(state(0x200, 0x80000000));  // a state alone does not pair

    // The paired set follows the config table: 0x100 reported twice appears once, and 0x200 is
    // absent although its state is stored and can be read below.
    EXPECT_EQ((PenIdSet{0x100, 0x300}), *dongle->getPairedPenIds());
    EXPECT_EQ(54, dongle->getPenConfig(0x100)->getColourId());
    EXPECT_EQ(0x200u, dongle->getPenState(0x200)->getPenId());
    EXPECT_FALSE(dongle->getPairedPen(0x200));

    // getPairedPen joins the two tables into one pen: colour, device and versions come from the
    // latest config, the rest from the latest state.
    const PEL::PenPtr pen = dongle->getPairedPen(0x100);
    ASSERT_TRUE(pen);
    EXPECT_EQ(0x100u, pen->getId());
    EXPECT_EQ(54, pen->getPenConfig()->getColour());
    EXPECT_EQ(0x0102, pen->getPenConfig()->getDevice());
    EXPECT_EQ(3, pen->getPenConfig()->getHwVersion());
    EXPECT_EQ(4, pen->getPenConfig()->getSwVersion());
    EXPECT_EQ(0x40, pen->getPenState()->getRSSI());
    EXPECT_EQ(0x05, pen->getPenState()->getQOL());
    EXPECT_EQ(0x80000041u, pen->getPenState()->getFlags());
    EXPECT_EQ(0xFF, pen->getPenState()->getDiscReason());

    // No state report yet: the pen counts as awake with every alarm on.
    const PEL::PenPtr unreported = dongle->getPairedPen(0x300);
    ASSERT_TRUE(unreported);
    // These all-ones values are put in by getPairedPen. The default report from getPenState has 0
    // in the same three fields, so the two ways of asking about a silent pen give different
    // answers.
    EXPECT_EQ(0xFF, unreported->getPenState()->getRSSI());
    EXPECT_EQ(0xFF, unreported->getPenState()->getQOL());
    EXPECT_EQ(0xFFFFFFFFu, unreported->getPenState()->getFlags());
}

// A caller tells a missing report by C_PENID_INVALID in it, not by a null pointer.
TEST_F(DongleMgrTest, PenWithoutReportsGetsNewDefaultReports)
{
    const DongleMgrPtr dongle = DongleMgr::getInstance();
    const DonglePenConfigPtr config = dongle->getPenConfig(0x42);
    ASSERT_TRUE(config);
    EXPECT_EQ(C_PENID_INVALID, config->getPenId());
    EXPECT_EQ(0xFFFF, config->getColourId());
    EXPECT_EQ(0xFFFF, config->getDeviceId());
    EXPECT_EQ(0, config->getHwVersion());
    EXPECT_EQ(0, config->getSwVersion());
    const DonglePenStatePtr state = dongle->getPenState(0x42);
    ASSERT_TRUE(state);
    EXPECT_EQ(C_PENID_INVALID, state->getPenId());
    EXPECT_EQ(0, state->getRSSI());
    EXPECT_EQ(0, state->getQOL());
    EXPECT_EQ(0u, state->getFlags());
    // Handed out, never stored.
    EXPECT_NE(config, dongle->getPenConfig(0x42));
    EXPECT_TRUE(dongle->getPairedPenIds()->empty());
}

TEST_F(DongleMgrTest, LinkDownEmptiesTheTablesButKeepsTheAnnouncement)
{
    const DongleMgrPtr dongle = DongleMgr::getInstance();
    EXPECT_FALSE(dongle->getDongleOLEH());
    reach(DONGLE_CONNECTED);
    const DongleOLEH_Ptr first = dongle->getDongleOLEH();
    ASSERT_TRUE(first);
    dongle->process(config(0x100, 9));
    dongle->process(state(0x100, 0));

    dongle->process(linkDown());
    EXPECT_TRUE(dongle->getPairedPenIds()->empty());
    // The paired ids show the config table alone, so the state table is checked separately through
    // its default report.
    EXPECT_EQ(C_PENID_INVALID, dongle->getPenState(0x100)->getPenId());
    EXPECT_EQ(first, dongle->getDongleOLEH());

    // A new announcement starts with empty tables again and replaces the old one.
    reach(DONGLE_CONNECTED);
    // Compares pointers, not contents: the second handshake must have stored a new object.
    EXPECT_NE(first, dongle->getDongleOLEH());
}

TEST_F(DongleMgrTest, ClearAndUnpairChangeTheTablesEvenWhileTheLinkIsDown)
{
    const DongleMgrPtr dongle = DongleMgr::getInstance();
    // The manager is connected by direct messages alone, without the receiver's own link. The two
    // send calls below still change the tables before they return, so the checks need no waiting.
    reach(DONGLE_CONNECTED);
    dongle->process(config(0x100, 9));
    dongle->process(state(0x100, 0));
    dongle->process(config(0x200, 9));

    dongle->sendUnpairPen(0x100);
    EXPECT_EQ((PenIdSet{0x200}), *dongle->getPairedPenIds());
    EXPECT_EQ(C_PENID_INVALID, dongle->getPenState(0x100)->getPenId());
    dongle->sendUnpairPen(0x999);  // in neither table
    EXPECT_EQ((PenIdSet{0x200}), *dongle->getPairedPenIds());

    dongle->sendClearPairedPens();
    EXPECT_TRUE(dongle->getPairedPenIds()->empty());
    // The link was never up: nothing reached a receiver.
    EXPECT_TRUE(m_receiver->outputs().empty());
}

TEST_F(DongleMgrTest, StopAndStartResumeWithTheSameStateAndTables)
{
    const DongleMgrPtr dongle = DongleMgr::getInstance();
    dongle->start();
    dongle->workQ(linkUp());
    dongle->workQ(announcement());
    dongle->workQ(config(0x100, 119));
    // The config is accepted only once connected, so its arrival in the table also proves that the
    // link up and the announcement queued before it were processed.
    ASSERT_TRUE(TEST::eventually([&] { return dongle->getPairedPenIds()->size() == 1; }));
    dongle->stop();
    dongle->stop();  // a second stop does nothing

    dongle->workQ(config(0x200, 7));  // waits in the queue
    EXPECT_EQ(DONGLE_CONNECTED, dongle->getState());
    dongle->start();
    // Two pens are reached only if 0x100 survived the stop and the state stayed connected; without
    // link the queued report of 0x200 would have been refused.
    EXPECT_TRUE(TEST::eventually([&] { return dongle->getPairedPenIds()->size() == 2; }));
    EXPECT_EQ(DONGLE_CONNECTED, dongle->getState());
}

TEST_F(DongleMgrTest, StartWhileRunningStopsTheProgram)
{
    // The threadsafe style runs the death test in a freshly executed process, so the child does
    // not start as a fork of a process with running threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            DongleMgr::getInstance()->start();
            DongleMgr::getInstance()->start();
        },
        "Assertion failed: !m_running");
}
