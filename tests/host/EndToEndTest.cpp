// The whole capture road, from the receiver's reports to marks on sheets, with
// the simulated receiver in place of the real one and every thread running.

#include "host/Host.h"

#include "support/HostFixture.h"
#include "support/LoopbackHttpServer.h"

#include <functional>
#include <utility>
#include <vector>

using namespace Corvane;
using namespace Corvane::HOST;
using namespace Corvane::PROTO;
using Corvane::TEST::eventually;
using Corvane::TEST::HostFixture;
using Corvane::TEST::SimulatedDongle;
using Corvane::TEST::steadySeconds;
using Bytes = SimulatedDongle::Bytes;
typedef std::vector<std::pair<int32_t, int32_t>> Points;

namespace {

const PenId C_BLUE_PEN = 0x0A0B0C0D00001001ull;
const PenId C_RED_PEN = 0x0A0B0C0D00002002ull;
// Type bytes of output reports, found at offset 4; the outputs kept by the simulated receiver are
// picked by them.
const uint8_t C_HELO = 0x20;
const uint8_t C_PRESENT = 0x26;

// Sample by sample, as two pens writing at once would reach the receiver.
SimulatedDongle::Script interleave(const SimulatedDongle::Script& a,
                                   const SimulatedDongle::Script& b)
{
    // Keeps the order within both scripts and lets the longer one run on alone: three samples of a
    // and two of b give a0 b0 a1 b1 a2.
    SimulatedDongle::Script both;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i < a.size())
            both.push_back(a[i]);
        if (i < b.size())
            both.push_back(b[i]);
    }
    return both;
}

// The host says not connected as soon as the link is down; the dongle
// manager empties its tables once the link down has reached it.
bool linkDownReachedTheDongleManager()
{
    return DongleMgr::getInstance()->getState() == DONGLE_NO_LINK;
}

// Runs the host against a simulated receiver that knows a blue and a red pen. A test usually
// connects, turns capture on, plays strokes, calls settle() and then reads the marks. Marks are
// shared with the host's running threads, so the helpers take the locks of sheet and mark while
// reading.
class EndToEndTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // Colour id 9 comes out as 0xFF0000FF on the marks, and 119 as 0xFFFF0000.
        m_receiver->addPen({C_BLUE_PEN, 9});
        m_receiver->addPen({C_RED_PEN, 119});
        m_host = Host::getInstance();
    }

    void startConnected()
    {
        m_receiver->plug();
        m_host->start();
        ASSERT_TRUE(eventually([&] { return m_host->isDongleConnected(); }));
        // The pens are reported after the announcement, so being connected does not yet mean that
        // both are known.
        ASSERT_TRUE(eventually([&] { return m_host->getPairedPenIds()->size() == 2; }));
    }

    PEL::MarkSeqPtr marksOn(const std::string& sheet) const
    {
        const PEL::WorksheetPtr worksheet = ModelMgr::getInstance()->getWorksheet("default", sheet);
        // A sheet that does not exist counts as one without marks. Tests can therefore poll before
        // the first point arrives, and can check that nothing was written at all.
        if (!worksheet)
            return std::make_shared<PEL::MarkSeq>();
        // The worker adds marks meanwhile; the list is copied under the sheet's lock.
        boost::recursive_mutex::scoped_lock lock(worksheet->m_mutex);
        // This copies the list but not the marks in it. A mark may still gain points, which is why
        // its own lock is taken before its points are read.
        return std::make_shared<PEL::MarkSeq>(*worksheet->getMarks());
    }
    size_t pointsOn(const std::string& sheet) const
    {
        size_t n = 0;
        const PEL::MarkSeqPtr marks = marksOn(sheet);
        for (const PEL::MarkPtr& mark : *marks) {
            boost::recursive_mutex::scoped_lock lock(mark->m_mutex);
            n += mark->getPoints().size();
        }
        return n;
    }
    static Points pointsOf(const PEL::MarkPtr& mark)
    {
        boost::recursive_mutex::scoped_lock lock(mark->m_mutex);
        Points points;
        for (const PEL::Point& p : mark->getPoints())
            points.emplace_back(p.x(), p.y());
        return points;
    }
    // Written last behind everything played before it: once its point is on
    // the sheet, the reports played earlier have all been applied.
    void settle()
    {
        // Static, so that successive calls look for different points: 2890 first, then 2880. With
        // a fixed point, a mark left by an earlier call in the same test would end the wait too
        // soon. Capture has to be on and the blue pen paired, or the point never reaches the
        // sheet.
        static int32_t y = 0;
        y += 10;
        m_receiver->play(SimulatedDongle::stroke(C_BLUE_PEN, {{2000, 2900 - y}}, 'D', 60));
        ASSERT_TRUE(eventually([&] {
            const PEL::MarkSeqPtr marks = marksOn("D 60");
            for (const PEL::MarkPtr& mark : *marks) {
                if (pointsOf(mark) == Points{{2000, 2900 - y}})
                    return true;
            }
            return false;
        }));
    }

    HostPtr m_host;
};

}  // namespace

TEST_F(EndToEndTest, GreetingLeavesAtOnceAndAgainEveryThreeSecondsUntilAnswered)
{
    m_receiver->setAnswersGreeting(false);
    m_receiver->plug();
    const double started = steadySeconds();
    m_host->start();
    ASSERT_TRUE(m_receiver->waitForOutputs(C_HELO, 2));
    const std::vector<double> greetings = m_receiver->outputTimes(C_HELO);
    // Two seconds is well under the three-second period, so a first greeting that waited for the
    // timer would fail here.
    EXPECT_LT(greetings[0] - started, 2.0);
    // The 0.1 second below the period leaves room for timing differences between sender and
    // receiver.
    EXPECT_GE(greetings[1] - greetings[0], 2.9);
    EXPECT_EQ(DONGLE_HELO_SENT, DongleMgr::getInstance()->getState());
    EXPECT_FALSE(m_host->isDongleConnected());
    EXPECT_TRUE(m_receiver->outputs(C_PRESENT).empty());
}

TEST_F(EndToEndTest, KeepAliveFollowsEveryThreeSecondsOnceConnected)
{
    startConnected();
    ASSERT_EQ(1u, m_receiver->outputs(C_HELO).size());
    ASSERT_TRUE(m_receiver->waitForOutputs(C_PRESENT, 2));
    const double greeted = m_receiver->outputTimes(C_HELO)[0];
    const std::vector<double> keepAlives = m_receiver->outputTimes(C_PRESENT);
    // The first keep-alive is measured from the greeting: it takes the place of the greeting's
    // repeat and does not follow at once on connecting.
    EXPECT_GE(keepAlives[0] - greeted, 2.9);
    EXPECT_GE(keepAlives[1] - keepAlives[0], 2.9);
    EXPECT_EQ(1u, m_receiver->outputs(C_HELO).size());
    Bytes keepAlive = {0x02, 0x01, 0x05, 0x00, 0x26, 0x00};
    keepAlive.resize(57, 0);
    EXPECT_EQ(keepAlive, m_receiver->outputs(C_PRESENT)[0]);
}

TEST_F(EndToEndTest, TwoPensOnTwoPadsGiveMarksWithTheirPointsColoursAndSheets)
{
    startConnected();
    m_host->setCaptureMode(true);
    // The point 110,210 is played twice in a row and expected once, so four samples give three
    // points.
    const Points first = {{100, 200}, {110, 210}, {110, 210}, {125, 190}};
    const Points second = {{-50, 3100}, {-40, 3120}};
    const Points red = {{1000, 20}, {1001, 21}, {1003, 25}};
    SimulatedDongle::Script blue = SimulatedDongle::stroke(C_BLUE_PEN, first, 'A', 1);
    const SimulatedDongle::Script blueAgain = SimulatedDongle::stroke(C_BLUE_PEN, second, 'A', 1);
    blue.insert(blue.end(), blueAgain.begin(), blueAgain.end());
    // The blue samples hold two strokes on one sheet with red samples in between. Points must be
    // sorted by pen, and the pen lift between the blue strokes must start a new mark, giving two
    // marks on A 1 and one on C 5.
    m_receiver->play(interleave(blue, SimulatedDongle::stroke(C_RED_PEN, red, 'C', 5)), 2000);
    settle();

    const PEL::MarkSeqPtr onA = marksOn("A 1");
    ASSERT_EQ(2u, onA->size());
    EXPECT_EQ((Points{{100, 200}, {110, 210}, {125, 190}}),
              pointsOf(onA->front()));  // repeat dropped
    EXPECT_EQ(second, pointsOf(onA->back()));
    for (const PEL::MarkPtr& mark : *onA) {
        EXPECT_EQ(C_BLUE_PEN, mark->getPenId());
        EXPECT_EQ(0xFF0000FFu, mark->getColour());
    }
    const PEL::MarkSeqPtr onC = marksOn("C 5");
    ASSERT_EQ(1u, onC->size());
    EXPECT_EQ(red, pointsOf(onC->front()));
    EXPECT_EQ(C_RED_PEN, onC->front()->getPenId());
    EXPECT_EQ(0xFFFF0000u, onC->front()->getColour());
    EXPECT_FALSE(m_host->getCaptureAlarm());
}

TEST_F(EndToEndTest, CaptureOffGivesNoMarksAndSetsTheAlarm)
{
    startConnected();
    // Each report is played once the one before has met capture off: none is
    // still on its way when capture comes on.
    for (const SimulatedDongle::Sample& sample :
         SimulatedDongle::stroke(C_RED_PEN, {{10, 10}, {20, 20}}, 'B', 7)) {
        // The alarm stays set until it is reset, so without this the alarm of the previous sample
        // would end the wait below at once.
        m_host->resetCaptureAlarm();
        m_receiver->play({sample});
        ASSERT_TRUE(eventually([&] { return m_host->getCaptureAlarm(); }));
    }
    m_host->setCaptureMode(true);
    EXPECT_FALSE(m_host->getCaptureAlarm());
    settle();
    EXPECT_TRUE(marksOn("B 7")->empty());
}

TEST_F(EndToEndTest, UnplugDuringAStrokeTakesTheLinkDownAndPlugRestartsTheHandshake)
{
    startConnected();
    m_host->setCaptureMode(true);
    SimulatedDongle::Script stroke =
        SimulatedDongle::stroke(C_BLUE_PEN, {{10, 10}, {20, 20}, {30, 30}}, 'A', 3);
    // The last sample of a stroke lifts the pen; without it the mark is still open when the
    // receiver goes away.
    stroke.pop_back();  // still writing
    m_receiver->play(stroke);
    ASSERT_TRUE(eventually([&] { return pointsOn("A 3") == 3; }));

    m_receiver->unplug();
    ASSERT_TRUE(eventually([&] { return !m_host->isDongleConnected(); }));
    ASSERT_TRUE(eventually(linkDownReachedTheDongleManager));
    EXPECT_TRUE(m_host->getPairedPenIds()->empty());
    EXPECT_FALSE(HID_Mgr::getInstance()->getLinkState());
    m_receiver->play(
        SimulatedDongle::stroke(C_BLUE_PEN, {{40, 40}}, 'A', 3));  // lost with the link

    m_receiver->plug();
    ASSERT_TRUE(m_receiver->waitForOutputs(C_HELO, 2));
    ASSERT_TRUE(eventually([&] { return m_host->isDongleConnected(); }));
    ASSERT_TRUE(eventually([&] { return m_host->getPairedPenIds()->size() == 2; }));
    m_receiver->play(SimulatedDongle::stroke(C_BLUE_PEN, {{50, 50}, {60, 60}}, 'A', 3));
    settle();
    // Three points from before the unplug and two from after the plug. The point 40,40 would make
    // six if it had been kept and delivered later.
    EXPECT_EQ(5u, pointsOn("A 3"));
}

// Connected means that the handshake has completed on the link as it is now.
// Once the receiver has been opened again, after it reported its link down or
// was plugged in again, the host says connected only when the dongle has
// answered the new greeting; a pen that starts writing then loses nothing.
TEST_F(EndToEndTest, FirstStrokeAfterAReplugArrivesWhole)
{
    startConnected();
    m_host->setCaptureMode(true);
    const struct {
        const char* what;
        std::function<void()> replug;
    } replugs[] = {
        {"the receiver reports its link down",
         [&] {
             m_receiver->send(
                 SimulatedDongle::inputReport(LinkEvent(C_PROTO_TYPE_LINK_DISCONNECT)));
         }},
        {"unplugged and plugged in again",
         [&] {
             m_receiver->unplug();
             m_receiver->plug();
         }},
    };
    int sheet = 0;
    for (const auto& r : replugs) {
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE(std::string(r.what) + ", round " + std::to_string(round));
            // Read before the replug, so that the wait below cannot miss the reopening. Checking
            // the connection alone would not do: just after the replug the host may still report
            // the old link as connected.
            const int opens = m_receiver->opens();
            r.replug();
            ASSERT_TRUE(m_receiver->waitFor([&] { return m_receiver->opens() > opens; }));
            ASSERT_TRUE(eventually([&] { return m_host->isDongleConnected(); }));
            // A sheet of its own for every round, B 1 to B 24, so the four points counted below
            // come from a single stroke.
            ++sheet;
            m_receiver->play(SimulatedDongle::stroke(
                C_BLUE_PEN, {{10, 10}, {20, 20}, {30, 30}, {40, 40}}, 'B', sheet));
            settle();
            EXPECT_EQ(4u, pointsOn("B " + std::to_string(sheet)));
        }
    }
}

TEST_F(EndToEndTest, RestartGreetsTheDongleAgainAlsoWhenItWasUnpluggedMeanwhile)
{
    startConnected();
    m_host->stop();
    m_host->start();
    ASSERT_TRUE(m_receiver->waitForOutputs(C_HELO, 2));
    ASSERT_TRUE(eventually([&] { return m_host->isDongleConnected(); }));

    m_host->stop();
    m_receiver->unplug();
    m_host->start();
    // The host may still say connected from before the stop, so the loss of the receiver has to be
    // awaited.
    ASSERT_TRUE(eventually([&] { return !m_host->isDongleConnected(); }));
    ASSERT_TRUE(eventually(linkDownReachedTheDongleManager));
    EXPECT_TRUE(m_host->getPairedPenIds()->empty());
    m_receiver->plug();
    // The first start, the restart and this plug account for three greetings.
    ASSERT_TRUE(m_receiver->waitForOutputs(C_HELO, 3));
    ASSERT_TRUE(eventually([&] { return m_host->isDongleConnected(); }));
    EXPECT_TRUE(eventually([&] { return m_host->getPairedPenIds()->size() == 2; }));
}

TEST_F(EndToEndTest, FailedWriteTakesTheLinkDownAndTheHandshakeStartsAgain)
{
    startConnected();
    m_receiver->setWriteReply(SimulatedDongle::WRITE_REFUSED);
    m_host->identifyPen(C_BLUE_PEN);
    // Read without waiting: the refused write takes the link down before identifyPen returns.
    EXPECT_FALSE(HID_Mgr::getInstance()->getLinkState());
    ASSERT_TRUE(eventually([&] { return !m_host->isDongleConnected(); }));
    m_receiver->setWriteReply(SimulatedDongle::WRITE_ACCEPTED);
    ASSERT_TRUE(m_receiver->waitForOutputs(C_HELO, 2));
    ASSERT_TRUE(eventually([&] { return m_host->isDongleConnected(); }));
    EXPECT_TRUE(eventually([&] { return m_host->getPairedPenIds()->size() == 2; }));
    // The refused command is dropped, not sent again after the new handshake.
    EXPECT_TRUE(m_receiver->identified().empty());
}

TEST_F(EndToEndTest, EveryPenCommandLeavesAsItsExact57ByteReport)
{
    struct Case {
        const char* name;
        std::function<void(Host&)> command;
        Bytes start;
    };
    // The id 0x0A0B0C0D00001001 with its lowest byte first, as it stands in the reports.
    const Bytes pen = {0x01, 0x10, 0x00, 0x00, 0x0D, 0x0C, 0x0B, 0x0A};
    auto withPen = [&pen](std::initializer_list<uint8_t> head) {
        Bytes bytes(head);
        bytes.insert(bytes.end(), pen.begin(), pen.end());
        return bytes;
    };
    // The third byte is 0x05 for a command without a pen and 0x0D, or 13, for one that carries the
    // eight id bytes. The rest of the 57 bytes must be zero.
    const Case cases[] = {
        {"identify", [](Host& h) { h.identifyPen(C_BLUE_PEN); },
         withPen({0x02, 0x01, 0x0D, 0x00, 0x25, 0x00})},
        {"sleep", [](Host& h) { h.disconnectPen(C_BLUE_PEN); },
         withPen({0x02, 0x01, 0x0D, 0x00, 0x24, 0x00})},
        {"reset", [](Host& h) { h.resetPenState(C_BLUE_PEN); },
         withPen({0x02, 0x01, 0x0D, 0x00, 0x21, 0x00})},
        {"unpair", [](Host& h) { h.unpairPen(C_BLUE_PEN); },
         withPen({0x02, 0x01, 0x0D, 0x00, 0x22, 0x00})},
        {"enquiry", [](Host& h) { h.initiateEnquiry(); }, {0x02, 0x01, 0x05, 0x00, 0x0F, 0x00}},
        {"clear paired pens",
         [](Host& h) { h.clearPairedPens(); },
         {0x02, 0x01, 0x05, 0x00, 0x0C, 0x00}},
    };
    startConnected();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint8_t type = c.start[4];
        const size_t before = m_receiver->outputs(type).size();
        c.command(*m_host);
        // No waiting here: the report has been written by the time the command returns.
        ASSERT_EQ(before + 1, m_receiver->outputs(type).size());
        Bytes expected = c.start;
        expected.resize(57, 0);
        EXPECT_EQ(expected, m_receiver->outputs(type).back());
    }
}

TEST_F(EndToEndTest, PenCommandsActOnTheDongleAndItsReports)
{
    startConnected();
    m_host->setCaptureMode(true);

    m_host->identifyPen(C_RED_PEN);
    EXPECT_EQ(std::vector<PenId>{C_RED_PEN}, m_receiver->identified());

    m_host->disconnectPen(C_RED_PEN);  // put to sleep: the dongle reports the new state
    ASSERT_TRUE(eventually([&] {
        // The pen has to stay paired during both waits, since getPairedPen gives a null pointer
        // for a pen that is not.
        return (m_host->getPairedPen(C_RED_PEN)->getPenState()->getFlags() &
                SimulatedDongle::C_AWAKE) == 0;
    }));
    m_host->resetPenState(C_RED_PEN);
    ASSERT_TRUE(eventually([&] {
        return (m_host->getPairedPen(C_RED_PEN)->getPenState()->getFlags() &
                SimulatedDongle::C_AWAKE) != 0;
    }));

    m_host->unpairPen(C_RED_PEN);
    // The host removes the pen from its table itself, before the call returns and without a report
    // from the dongle.
    EXPECT_EQ(1u, m_host->getPairedPenIds()->count(C_BLUE_PEN));
    EXPECT_EQ(0u, m_host->getPairedPenIds()->count(C_RED_PEN));
    m_receiver->play(
        SimulatedDongle::stroke(C_RED_PEN, {{5, 5}, {6, 6}}, 'B', 2));  // no longer reported
    // Has to come before the pens are cleared, because it writes with the blue pen.
    settle();
    EXPECT_TRUE(marksOn("B 2")->empty());

    m_host->clearPairedPens();
    EXPECT_TRUE(m_host->getPairedPenIds()->empty());
    m_host->initiateEnquiry();  // the dongle has no paired pen left to report
    // Added after the first enquiry, so the pen can be found only by the second.
    m_receiver->addPen({0x77, 54});
    m_host->initiateEnquiry();
    EXPECT_TRUE(eventually([&] { return *m_host->getPairedPenIds() == PenIdSet{0x77}; }));
}

TEST_F(EndToEndTest, MalformedReportsAreDroppedAndCaptureGoesOn)
{
    startConnected();
    m_host->setCaptureMode(true);
    Bytes wrongLength = SimulatedDongle::positionReport(
        C_BLUE_PEN, SimulatedDongle::sheetX('A', 2, 5), SimulatedDongle::sheetY(5));
    wrongLength[2] = 30;                   // a position that says it is 30 bytes long
    m_receiver->send({0x01, 0x01, 0x22});  // too short for a header
    m_receiver->send(wrongLength);         // cut to 30 bytes: refused
    m_receiver->send({0x01, 0x01, 0x05, 0x00, 0x7E, 0x00});  // a type nothing decodes
    m_receiver->send(Bytes(64, 0xFF));                       // noise
    settle();
    EXPECT_TRUE(marksOn("A 2")->empty());
    // The three-byte report is stopped in HID_Mgr by its length. The other three get past that
    // check and fail to decode, which gives the three null messages counted next.
    EXPECT_EQ(1u, logCount("HID_Mgr::worker( ) - input report too short"));
    EXPECT_EQ(3u, logCount("Host::linkHandler( ) - null protocol message"));
    EXPECT_TRUE(m_host->isDongleConnected());
}

TEST_F(EndToEndTest, StopJoinsEveryThreadPromptly)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    TEST::LoopbackHttpServer silent(0, "");
    const Case cases[] = {
        {"connected and writing", [&] { startConnected(); }},
        {"receiver absent",
         [&] {
             m_receiver->unplug();
             m_host->start();
             // Gives the threads time to start and find no receiver before they are stopped.
             boost::this_thread::sleep_for(boost::chrono::milliseconds(300));
         }},
        {"update fetch hanging",
         [&] {
             // Set before the start, so that the fetch goes to the silent server; the wait for its
             // request makes sure that stop() meets a fetch under way.
             setenv("INKORA_UPDATE_SERVER", silent.address().c_str(), 1);
             m_receiver->plug();
             m_host->start();
             ASSERT_TRUE(eventually([&] { return !silent.requests().empty(); }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        const double started = steadySeconds();
        m_host->stop();
        // Half the three-second greeting period, so a thread that sleeps out a full period before
        // it ends would fail the test.
        EXPECT_LT(steadySeconds() - started, 1.5);
    }
}

TEST_F(EndToEndTest, LinkDownSentByTheReceiverIsFollowedByAFreshHandshake)
{
    startConnected();
    m_host->setCaptureMode(true);
    m_receiver->play(interleave(SimulatedDongle::stroke(C_BLUE_PEN, {{10, 10}, {20, 20}}, 'A', 4),
                                SimulatedDongle::stroke(C_RED_PEN, {{30, 30}, {40, 40}}, 'C', 6)));
    Bytes linkDown = {0x01, 0x01, 0x05, 0x00, 0x11, 0x00};
    linkDown.resize(SimulatedDongle::C_INPUT_REPORT_SZ, 0);
    m_receiver->send(linkDown);

    // The pens go on writing; once the fresh handshake is done their strokes
    // are marks again. On a loaded machine the handshake may take long enough
    // for the greeting to be repeated.
    int32_t y = 100;
    EXPECT_TRUE(eventually([&] {
        ++y;
        m_receiver->play(interleave(SimulatedDongle::stroke(C_BLUE_PEN, {{500, y}}, 'A', 4),
                                    SimulatedDongle::stroke(C_RED_PEN, {{600, y}}, 'C', 6)));
        // The strokes played before the link down can leave at most one mark on a sheet, so a
        // second one must come from the new link. Every poll plays another short stroke, as those
        // sent during the handshake may be lost.
        return marksOn("A 4")->size() > 1 && marksOn("C 6")->size() > 1;
    }));
    EXPECT_TRUE(m_host->isDongleConnected());
    EXPECT_GE(m_receiver->outputs(C_HELO).size(), 2u);
}
