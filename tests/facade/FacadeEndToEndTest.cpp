/*
 * Drives a started host with a simulated dongle and checks what pen data turns into. SetUp pairs
 * two pens and turns capture on; a test then plays strokes into the dongle, gives commands through
 * Control and reads the outcome through Model or strokesOn. Played data reaches the model some
 * time later, so the tests poll with eventually before they look at a result. The pad letter and
 * number given with a stroke name its sheet: 'A' and 1 make "A 1".
 */
#include "facade/Control.h"
#include "facade/Model.h"
#include "support/HostFixture.h"
#include "support/SimulatedDongle.h"

#include "support/TempLogFolder.h"

#include "common/pel/Mark.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"

#include <gtest/gtest.h>

#include <boost/chrono.hpp>
#include <boost/thread/thread.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Corvane::FACADE::Control;
using Corvane::FACADE::Model;
using Corvane::PEL::BoundingBox;
using Corvane::PEL::MarkPtr;
using Corvane::PEL::MarkSeqPtr;
using Corvane::PEL::Point;
using Corvane::PEL::WorksheetPtr;
using Corvane::TEST::eventually;
using Corvane::TEST::SimulatedDongle;
typedef std::vector<std::pair<int32_t, int32_t>> Points;

const Corvane::PEL::PenId BLUE_PEN = 0x1001;
const Corvane::PEL::PenId RED_PEN = 0x2002;

// The sheet's marks as the application reads them: under the sheet's lock,
// each mark's points under the mark's lock.
std::vector<Points> strokesOn(const WorksheetPtr& sheet)
{
    // An absent sheet gives an empty list, so a polling caller simply sees a mismatch until the
    // sheet turns up. The points are copied, which keeps the result unchanged after the locks are
    // gone and the pens write on.
    std::vector<Points> strokes;
    if (!sheet) {
        return strokes;
    }
    boost::recursive_mutex::scoped_lock sheetLock(sheet->m_mutex);
    for (const MarkPtr& mark : *sheet->getMarks()) {
        boost::recursive_mutex::scoped_lock markLock(mark->m_mutex);
        Points points;
        for (const Point& p : mark->getPoints()) {
            points.emplace_back(p.x(), p.y());
        }
        strokes.push_back(points);
    }
    return strokes;
}

// Looks the sheet up afresh on each call, so a polling test notices a sheet that was created, or
// deleted and created again, since its last try. A deleted sheet can be read only by passing a
// held pointer to the overload above.
std::vector<Points> strokesOn(const std::string& sheetId)
{
    return strokesOn(Model::getInstance()->getWorksheet(sheetId));
}

// A session driven the way the application drives it: the host started once,
// then nothing but the two facade objects.
class FacadeSession : public Corvane::TEST::HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        m_dongle = m_receiver;
        // The second value is the pen's colour number. Marks written with 9 come out as 0xFF0000FF
        // and those written with 119 as 0xFFFF0000, which the first test checks.
        m_dongle->addPen({BLUE_PEN, 9});
        m_dongle->addPen({RED_PEN, 119});
        m_dongle->plug();
        Corvane::HOST::Host::getInstance()->start();
        Control::getInstance()->actionSetCaptureMode(true);
        // The tests count on both pens being paired. A failed ASSERT in SetUp makes GoogleTest
        // skip the test body, so no test goes on with a host that is only half connected.
        ASSERT_TRUE(eventually([] {
            return Model::getInstance()->isDongleConnected() &&
                   Model::getInstance()->getPairedPenIds()->size() == 2;
        }));
    }

    void write(Corvane::PEL::PenId pen, const Points& points, char pad, int number)
    {
        m_dongle->play(SimulatedDongle::stroke(pen, points, pad, number));
    }

    // Positions only: the pen stays down.
    void touch(Corvane::PEL::PenId pen, const Points& points, char pad, int number)
    {
        // The script of a stroke ends with the event that lifts the pen. Dropping it leaves the
        // mark unfinished, the state needed for deleting a sheet under a pen that is down.
        SimulatedDongle::Script script = SimulatedDongle::stroke(pen, points, pad, number);
        script.pop_back();
        m_dongle->play(script);
    }

    std::shared_ptr<SimulatedDongle> m_dongle;
};

TEST_F(FacadeSession, PenStrokesBecomeMarksThatCanBeSelectedAndSheetsDeleted)
{
    const auto control = Control::getInstance();
    const auto model = Model::getInstance();
    write(BLUE_PEN, {{100, 100}, {200, 100}, {300, 100}}, 'A', 1);
    write(RED_PEN, {{50, 50}, {50, 150}}, 'B', 2);
    ASSERT_TRUE(eventually([] {
        return strokesOn("A 1") == std::vector<Points>{{{100, 100}, {200, 100}, {300, 100}}} &&
               strokesOn("B 2") == std::vector<Points>{{{50, 50}, {50, 150}}};
    }));

    EXPECT_EQ((std::vector<std::string>{"A 1", "B 2"}), *model->getWorksheetIdsByPad());
    const auto byLastEvent = *model->getWorksheetIdsByLastEvent();
    ASSERT_EQ(2u, byLastEvent.size());
    // Newest first, but the two strokes are played back to back and may carry the same time, so
    // equal times are accepted and the order of the two ids is left open.
    EXPECT_GE(model->getLastEventTime(byLastEvent[0]), model->getLastEventTime(byLastEvent[1]));
    EXPECT_LT(0, model->getLastEventTime("B 2"));
    EXPECT_TRUE(model->getSession()->isUpdated());

    const MarkSeqPtr blue = model->getMarks("A 1", BLUE_PEN);
    ASSERT_EQ(1u, blue->size());
    EXPECT_EQ(0xFF0000FFu, blue->front()->getColour());
    EXPECT_TRUE(model->getMarks("A 1", RED_PEN)->empty());
    EXPECT_EQ(0xFFFF0000u, model->getMarks("B 2", RED_PEN)->front()->getColour());

    // A click near the stroke, then a drag around the other sheet's stroke.
    control->actionDeselect("default", "A 1");
    // The click is 21 units off the line at y = 100 but about 54 from the nearest recorded points,
    // (200, 100) and (300, 100). A hit therefore has to be measured against the segment between
    // points.
    EXPECT_EQ(blue->front(), control->actionSelect("default", "A 1", Point(250, 121), 0));
    EXPECT_TRUE(blue->front()->isSelected());
    // The box spans y from 90 to 200, so it holds (50, 150) but not (50, 50): with 0 as the last
    // argument, a mark that is partly covered is selected.
    const MarkSeqPtr dragged =
        control->actionSelect("default", "B 2", BoundingBox(Point(40, 90), Point(60, 200)), 0);
    ASSERT_EQ(1u, dragged->size());
    EXPECT_TRUE(dragged->front()->isSelected());
    // Without arguments the command clears the selection on both sheets, whereas the earlier call
    // named one folder and sheet.
    control->actionDeselect();
    EXPECT_FALSE(blue->front()->isSelected());
    EXPECT_FALSE(dragged->front()->isSelected());

    // A view still holding the deleted sheet can go on drawing it.
    const WorksheetPtr held = model->getWorksheet("A 1");
    EXPECT_TRUE(control->actionDeleteSheet("default", "A 1"));
    EXPECT_FALSE(control->actionDeleteSheet("default", "A 1"));
    EXPECT_EQ(WorksheetPtr(), model->getWorksheet("A 1"));
    EXPECT_EQ((std::vector<std::string>{"B 2"}), *model->getWorksheetIdsByLastEvent());
    EXPECT_EQ(1u, strokesOn(held).size());

    // Writing on the printed sheet again brings it back, fresh.
    write(BLUE_PEN, {{10, 10}, {11, 11}}, 'A', 1);
    ASSERT_TRUE(eventually([] {
        return strokesOn("A 1") == std::vector<Points>{{{10, 10}, {11, 11}}};
    }));
}

TEST_F(FacadeSession, DeletingTheSheetUnderAPenThatIsDownStartsANewMark)
{
    // No pen-up follows these two points, so the mark is still being written when its sheet is
    // deleted.
    touch(BLUE_PEN, {{10, 10}, {20, 20}}, 'A', 3);
    ASSERT_TRUE(eventually([] {
        return strokesOn("A 3") == std::vector<Points>{{{10, 10}, {20, 20}}};
    }));
    const WorksheetPtr deleted = Model::getInstance()->getWorksheet("A 3");
    ASSERT_TRUE(Control::getInstance()->actionDeleteSheet("default", "A 3"));

    write(BLUE_PEN, {{30, 30}, {40, 40}}, 'A', 3);
    ASSERT_TRUE(eventually([] {
        return strokesOn("A 3") == std::vector<Points>{{{30, 30}, {40, 40}}};
    }));
    // The old sheet still has just its first two points: the later positions went into a new mark
    // on a new sheet, not into the mark that was open at the deletion.
    EXPECT_EQ((std::vector<Points>{{{10, 10}, {20, 20}}}), strokesOn(deleted));
}

TEST_F(FacadeSession, WithCaptureOffPenDataRaisesTheAlarmAndDrawsNothing)
{
    const auto control = Control::getInstance();
    const auto model = Model::getInstance();
    control->actionSetCaptureMode(false);
    write(RED_PEN, {{5, 5}, {6, 6}}, 'C', 7);
    // The alarm shows that the pen data has arrived. Without this wait the check for a missing
    // sheet could pass merely because nothing had been handled yet.
    ASSERT_TRUE(eventually([&] { return model->getCaptureAlarm(); }));
    EXPECT_EQ(WorksheetPtr(), model->getWorksheet("C 7"));
    control->actionResetCaptureAlarm();
    EXPECT_FALSE(model->getCaptureAlarm());
}

TEST_F(FacadeSession, DongleAndPenQueriesAndCommands)
{
    const auto model = Model::getInstance();
    uint16_t hw = 0, sw = 0;
    uint32_t code = 0;
    uint8_t id[6] = {};
    ASSERT_TRUE(model->getDongleInfo(&hw, &sw, &code, id));
    EXPECT_EQ(0x0201, hw);
    EXPECT_EQ(0x11223344u, code);
    EXPECT_EQ(0xA1, id[0]);

    const auto pen = model->getPairedPen(RED_PEN);
    ASSERT_TRUE(pen.get() != 0);
    EXPECT_EQ(119, pen->getPenConfig()->getColour());

    Control::getInstance()->actionIdentifyPen(RED_PEN);
    ASSERT_TRUE(m_dongle->waitFor(
        [&] { return m_dongle->identified() == std::vector<Corvane::PEL::PenId>{RED_PEN}; }));
}

TEST_F(FacadeSession, SelectingAndDeletingWhilePensWriteLeavesOtherSheetsWhole)
{
    // Blue writes on A 5, which the main thread keeps selecting in and
    // deleting; red writes on B 6, which nobody touches.
    SimulatedDongle::Script script;
    std::vector<Points> redStrokes;
    // Red point i of stroke s is (5i, 30s + i), so no two red points are alike and a lost,
    // repeated or misplaced one shows in the final comparison. Stroke 2, for example, runs from
    // (0, 60) to (55, 71).
    for (int s = 0; s < 30; ++s) {
        Points blue, red;
        for (int i = 0; i < 12; ++i) {
            blue.emplace_back(10 * i, 40 * s);
            red.emplace_back(5 * i, 30 * s + i);
        }
        redStrokes.push_back(red);
        const auto b = SimulatedDongle::stroke(BLUE_PEN, blue, 'A', 5);
        const auto r = SimulatedDongle::stroke(RED_PEN, red, 'B', 6);
        // Events of the two pens alternate, so both marks are open at the same time. The loop
        // reads r with b's length, so the two strokes must keep the same number of points.
        for (size_t i = 0; i < b.size(); ++i) {
            script.push_back(b[i]);
            script.push_back(r[i]);
        }
    }
    // The thread uses script by reference. The loop below ends only when the thread has been
    // joined, so script must not be changed or go out of scope before that.
    boost::thread player([this, &script] { m_dongle->play(script, 4000); });

    const auto control = Control::getInstance();
    const auto model = Model::getInstance();
    // The timed join both paces the rounds and ends them: it returns true once the player has
    // finished.
    for (int round = 0; !player.try_join_for(boost::chrono::milliseconds(1)); ++round) {
        control->actionSelect("default", "A 5", BoundingBox(Point(0, 0), Point(2120, 2999)), 1);
        // Aims at blue stroke round % 30, whose points lie at y = 40 * s: round 32 clicks at (50,
        // 80), on stroke 2. The stroke may not be written yet or may be deleted already, so the
        // answer is not checked.
        control->actionSelect("default", "A 5", Point(50, 40 * (round % 30)), 0);
        model->getMarks("A 5", BLUE_PEN);
        model->getWorksheetIdsByLastEvent();
        control->actionDeselect();
        if (round % 7 == 0) {
            control->actionDeleteSheet("default", "A 5");
        }
    }

    // Everything played before the last stroke has been applied once it shows.
    write(RED_PEN, {{1, 1}, {2, 2}}, 'C', 9);
    ASSERT_TRUE(eventually([] { return !strokesOn("C 9").empty(); }));
    EXPECT_EQ(redStrokes, strokesOn("B 6"));
}

}  // namespace
