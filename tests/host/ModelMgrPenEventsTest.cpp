/*
 * Feeds pen positions, pen-ups and status reports straight into the model manager and checks the
 * sheets, marks and pen records that result. A position is matched to a sheet, which is created in
 * the default folder if it is missing, and its point goes into the pen's open mark or starts a new
 * one. The record of the pen's last mark links one event to the next: it holds the sheet's name,
 * the open mark and whether the pen is up. Calls are handled before process returns, so results
 * are checked without waiting.
 */
#include "support/ModelMgrFixture.h"

#include "common/pel/MetadataItem.h"
#include "common/pel/PenConfig.h"
#include "common/pel/PenLastMark.h"
#include "common/pel/PenState.h"
#include "host/PaperMgr.h"

#include <utility>

using namespace Corvane;
using namespace Corvane::TEST;
using Corvane::HOST::ModelMgr;
using Corvane::HOST::ModelMgrPtr;

namespace {

typedef std::vector<std::pair<int, int>> Points;

Points pointsOf(const PEL::MarkPtr& mark)
{
    // Held until the points are copied, so the result is one consistent state of the mark.
    boost::recursive_mutex::scoped_lock lock(mark->m_mutex);
    Points points;
    for (const PEL::Point& p : mark->getPoints())
        points.emplace_back(p.x(), p.y());
    return points;
}

std::vector<PEL::MarkPtr> marksOf(const PEL::WorksheetPtr& worksheet)
{
    boost::recursive_mutex::scoped_lock lock(worksheet->m_mutex);
    // Copied while the sheet is locked. The lock is gone when this returns, so strokesOn then
    // locks one mark at a time and never a mark together with its sheet.
    const PEL::MarkSeqPtr marks = worksheet->getMarks();
    return std::vector<PEL::MarkPtr>(marks->begin(), marks->end());
}

// One entry per mark, in the sheet's order, so a test can compare a whole sheet with nested lists
// of points.
std::vector<Points> strokesOn(const PEL::WorksheetPtr& worksheet)
{
    std::vector<Points> strokes;
    for (const PEL::MarkPtr& mark : marksOf(worksheet))
        strokes.push_back(pointsOf(mark));
    return strokes;
}

// Eight different bytes, so an id that was shortened or had its bytes swapped would not compare
// equal.
const PROTO::PenId C_PEN = 0x1122334455667788ULL;

class ModelMgrPenEventsTest : public ModelMgrTest {
protected:
    // px and py are relative to the corner of the sheet. index selects the sheet: 0 is A 1 and 20
    // is B 1.
    void at(int index, int px, int py, PROTO::PenId pen = C_PEN)
    {
        m_model->process(PROTO::MessagePtr(positionOnSheet(pen, index, px, py)));
    }
    void up(PROTO::PenId pen = C_PEN) { m_model->process(PROTO::MessagePtr(penUp(pen))); }

    // Drops the sheet from its folder the way the editor's delete does.
    void deleteSheet(const std::string& name)
    {
        const PEL::FolderPtr folder = defaultFolder();
        boost::recursive_mutex::scoped_lock lock(folder->m_mutex);
        // Only the folder's entry goes. A test that still holds the sheet can look at it
        // afterwards.
        folder->getWorksheets()->erase(name);
    }

    ModelMgrPtr m_model = ModelMgr::getInstance();
};

}  // namespace

TEST_F(ModelMgrPenEventsTest, FirstPositionCreatesSheetPenAndMark)
{
    at(0, 10, 20);
    const PEL::WorksheetPtr a1 = sheet("A 1");
    ASSERT_TRUE(a1);
    EXPECT_EQ("A 1", a1->getPaperInfo()->getName());
    EXPECT_EQ(sheetX(0), a1->getPaperInfo()->getOrigin().x());
    const auto notes = a1->getMetadata()->find("META-NOTES");
    ASSERT_NE(a1->getMetadata()->end(), notes);
    EXPECT_EQ(10u, notes->second->getContent().size());  // YYYY-MM-DD

    const PEL::PenPtr pen = m_model->getPen(C_PEN);
    ASSERT_TRUE(pen);
    EXPECT_NE(0, a1->getLastEventTime());
    // One event stamps the sheet and the pen with the same time.
    EXPECT_EQ(a1->getLastEventTime(), pen->getLastEventTime());

    ASSERT_EQ(std::vector<Points>({{{10, 20}}}), strokesOn(a1));
    const PEL::MarkPtr mark = marksOf(a1).front();
    EXPECT_EQ(C_PEN, mark->getPenId());
    // No ink was reported for this pen, so its mark gets the default colour.
    EXPECT_EQ(0xFF000000u, mark->getColour());

    const PEL::PenLastMarkPtr record = pen->getPenLastMark();
    EXPECT_EQ("A 1", record->getWorksheetId());
    EXPECT_FALSE(record->getUp());
    // The record points to the very mark the sheet holds, not to a copy; that is how the next
    // position can extend it.
    EXPECT_EQ(mark, record->getMark());
}

TEST_F(ModelMgrPenEventsTest, StrokeGrowsOneMarkAndDropsRepeatedPoints)
{
    at(0, 10, 20);
    at(0, 11, 20);
    at(0, 11, 20);  // the pen resting: not stored again
    at(0, 11, 21);
    const PEL::WorksheetPtr a1 = sheet("A 1");
    // Setting the times back to 1 makes a new stamp visible however little time has passed since
    // the last one.
    a1->setLastEventTime(1);
    m_model->getPen(C_PEN)->setLastEventTime(1);
    at(0, 11, 21);  // dropped, yet it stamps the times
    // Five positions give three points: the second (11, 20) and the second (11, 21) repeat the
    // point before them.
    EXPECT_EQ(std::vector<Points>({{{10, 20}, {11, 20}, {11, 21}}}), strokesOn(a1));
    EXPECT_NE(1, a1->getLastEventTime());
    EXPECT_NE(1, m_model->getPen(C_PEN)->getLastEventTime());
}

TEST_F(ModelMgrPenEventsTest, PenUpThenTheSamePointStartsANewMark)
{
    at(0, 5, 5);
    up();
    const PEL::PenLastMarkPtr record = m_model->getPen(C_PEN)->getPenLastMark();
    EXPECT_TRUE(record->getUp());
    // The pen-up lets go of the mark but keeps the sheet's name in the record.
    EXPECT_FALSE(record->getMark());
    EXPECT_EQ("A 1", record->getWorksheetId());
    // Repeated points are dropped only within an open mark, so after the pen-up the same point
    // begins a second one.
    at(0, 5, 5);
    EXPECT_EQ(std::vector<Points>({{{5, 5}}, {{5, 5}}}), strokesOn(sheet("A 1")));
}

TEST_F(ModelMgrPenEventsTest, PositionOnAnotherSheetStartsAMarkThere)
{
    at(0, 1, 1);
    // No pen-up comes in between: the change of sheet alone ends the stroke on A 1.
    at(20, 2, 2);  // B 1
    at(20, 3, 3);
    EXPECT_EQ(std::vector<Points>({{{1, 1}}}), strokesOn(sheet("A 1")));
    EXPECT_EQ(std::vector<Points>({{{2, 2}, {3, 3}}}), strokesOn(sheet("B 1")));

    // The pen-up closes the stroke on B 1 and stamps that sheet alone.
    sheet("A 1")->setLastEventTime(1);
    sheet("B 1")->setLastEventTime(1);
    up();
    EXPECT_EQ(1, sheet("A 1")->getLastEventTime());
    EXPECT_NE(1, sheet("B 1")->getLastEventTime());
}

TEST_F(ModelMgrPenEventsTest, PensDrawTheirOwnStrokesOnOneSheet)
{
    at(0, 1, 1, 1);
    at(0, 50, 50, 2);
    at(0, 2, 2, 1);
    at(0, 51, 51, 2);
    // The positions alternate between the pens, yet each continues its own mark because every pen
    // has its own record. The marks stand in the order in which they were begun.
    const std::vector<PEL::MarkPtr> marks = marksOf(sheet("A 1"));
    ASSERT_EQ(2u, marks.size());
    EXPECT_EQ(1u, marks[0]->getPenId());
    EXPECT_EQ(Points({{1, 1}, {2, 2}}), pointsOf(marks[0]));
    EXPECT_EQ(Points({{50, 50}, {51, 51}}), pointsOf(marks[1]));
}

TEST_F(ModelMgrPenEventsTest, UnrecognisedPaperChangesNothingAndKeepsTheStroke)
{
    m_model->process(PROTO::MessagePtr(position(C_PEN, 0, 0)));
    EXPECT_TRUE(logHas("ModelMgr::process( ) - unrecognised paper"));
    // The paper is looked up before anything is created, so the failed position leaves neither a
    // pen nor a sheet.
    EXPECT_FALSE(m_model->getPen(C_PEN));
    EXPECT_TRUE(defaultFolder()->getWorksheets()->empty());

    at(0, 1, 1);
    // This position lies on no known paper. It is skipped without closing the stroke, so (1, 1)
    // and (2, 2) end up in the same mark.
    m_model->process(PROTO::MessagePtr(position(C_PEN, sheetX(200) + 200, C_SHEET_Y)));
    at(0, 2, 2);
    EXPECT_EQ(std::vector<Points>({{{1, 1}, {2, 2}}}), strokesOn(sheet("A 1")));
}

TEST_F(ModelMgrPenEventsTest, PointsOutsideTheSheetKeepTheirSign)
{
    // Points are stored relative to the sheet and are neither clipped nor wrapped: 50 to the left
    // of the corner stays -50.
    at(0, -50, -7);
    at(0, 5000, 4000);
    EXPECT_EQ(std::vector<Points>({{{-50, -7}, {5000, 4000}}}), strokesOn(sheet("A 1")));
}

TEST_F(ModelMgrPenEventsTest, InkCodeChoosesTheColourOfNewMarks)
{
    connectDongle();
    const std::pair<uint16_t, PEL::Colour> table[] = {
        {7, 0xFF000000},   {9, 0xFF0000FF}, {54, 0xFF00FF00},
        {119, 0xFFFF0000}, {3, 0xFF000000}, {0xFFFF, 0xFF000000},
    };
    // The loop counts up before use, so the rows get pens 101 to 106. Pen 104 belongs to the
    // fourth row, ink 119.
    PROTO::PenId pen = 100;
    for (const auto& entry : table) {
        ++pen;
        if (entry.first != 0xFFFF)  // 0xFFFF: a pen the dongle never reported
            reportInk(pen, entry.first);
        at(0, 1, 1, pen);
        const PEL::MarkPtr mark = m_model->getPen(pen)->getPenLastMark()->getMark();
        ASSERT_TRUE(mark);
        EXPECT_EQ(entry.second, mark->getColour()) << "ink " << entry.first;
    }

    // A later ink report recolours nothing drawn, only what comes next.
    const PEL::MarkPtr red = m_model->getPen(104)->getPenLastMark()->getMark();
    reportInk(104, 9);
    // This point still extends the open mark, which keeps 0xFFFF0000. The new ink takes effect
    // only with the mark that begins after the pen-up.
    at(0, 2, 2, 104);
    up(104);
    at(0, 3, 3, 104);
    EXPECT_EQ(0xFFFF0000u, red->getColour());
    EXPECT_EQ(0xFF0000FFu, m_model->getPen(104)->getPenLastMark()->getMark()->getColour());
    EXPECT_EQ(9, m_model->getPen(104)->getPenConfig()->getColour());
    EXPECT_EQ(0x1234, m_model->getPen(104)->getPenConfig()->getDevice());
}

TEST_F(ModelMgrPenEventsTest, PenStatusCreatesThePenAndPenEventsRefreshIt)
{
    m_model->process(PROTO::MessagePtr(penStatus(C_PEN, 200, 180, 0x80000000, 3)));
    const PEL::PenPtr pen = m_model->getPen(C_PEN);
    ASSERT_TRUE(pen);
    EXPECT_EQ(200, pen->getPenState()->getRSSI());
    EXPECT_EQ(180, pen->getPenState()->getQOL());
    EXPECT_EQ(0x80000000u, pen->getPenState()->getFlags());
    EXPECT_EQ(3, pen->getPenState()->getDiscReason());
    // A status report creates the pen without a stroke, and "?" is the sheet name until the first
    // one.
    EXPECT_EQ("?", pen->getPenLastMark()->getWorksheetId());

    // A pen event copies the dongle's table, which holds no report: the
    // report's defaults, and the disconnect reason back to the pen default.
    const PEL::PenStatePtr before = pen->getPenState();
    // The pen gets a new state object instead of having the old one overwritten, which is why the
    // one held in before still reads 200.
    up();
    EXPECT_EQ(0, pen->getPenState()->getRSSI());
    EXPECT_EQ(0, pen->getPenState()->getQOL());
    EXPECT_EQ(0u, pen->getPenState()->getFlags());
    EXPECT_EQ(0xFF, pen->getPenState()->getDiscReason());
    EXPECT_EQ(0xFFFF, pen->getPenConfig()->getColour());
    EXPECT_EQ(200, before->getRSSI()) << "a held state keeps its values";
}

TEST_F(ModelMgrPenEventsTest, PenUpWithoutAnOpenStrokeStampsNothing)
{
    up();  // a pen never seen: created, nothing else
    const PEL::PenPtr pen = m_model->getPen(C_PEN);
    ASSERT_TRUE(pen);
    // With no open stroke there is nothing to stamp, so the new pen's time stays 0.
    EXPECT_EQ(0, pen->getLastEventTime());
    EXPECT_EQ("?", pen->getPenLastMark()->getWorksheetId());

    at(0, 1, 1);
    up();
    sheet("A 1")->setLastEventTime(1);
    pen->setLastEventTime(1);
    up();  // second pen-up in a row
    // The first pen-up already closed the stroke; the second finds none open and leaves both times
    // at 1.
    EXPECT_EQ(1, sheet("A 1")->getLastEventTime());
    EXPECT_EQ(1, pen->getLastEventTime());
}

TEST_F(ModelMgrPenEventsTest, InvalidPenIdIsRefusedForEveryKind)
{
    const PROTO::PenId invalid = PROTO::C_PENID_INVALID;
    // A position, a pen-up and a status report in turn. The failed assertion is logged and the
    // program goes on, so all three can be tried in one test.
    for (const PROTO::MessagePtr& message :
         {PROTO::MessagePtr(positionOnSheet(invalid, 0, 1, 1)), PROTO::MessagePtr(penUp(invalid)),
          PROTO::MessagePtr(penStatus(invalid, 1, 1, 1, 1))})
        m_model->process(message);
    EXPECT_TRUE(logHas("Assertion failed: penId != Corvane::PROTO::C_PENID_INVALID"));
    EXPECT_TRUE(m_model->getSession()->getPens()->empty());
    EXPECT_TRUE(defaultFolder()->getWorksheets()->empty());
}

TEST_F(ModelMgrPenEventsTest, SessionWithoutDefaultFolderDropsPositions)
{
    m_model->getSession()->getFolders()->clear();
    at(0, 1, 1);
    EXPECT_TRUE(logHas("Assertion failed: folder.get() != 0"));
    // The folder is needed before the pen is created, so the dropped position does not leave a pen
    // behind.
    EXPECT_FALSE(m_model->getPen(C_PEN));
}

TEST_F(ModelMgrPenEventsTest, ExistingSheetIsFoundUnchanged)
{
    at(0, 1, 1);
    const PEL::WorksheetPtr a1 = sheet("A 1");
    const PEL::PaperInfoPtr paper = a1->getPaperInfo();
    // Asks for A 1 but offers the paper of B 1. The existing sheet must come back with its own
    // paper, and with no second note added.
    EXPECT_EQ(a1, m_model->reqWorksheet(
                      defaultFolder(), "A 1",
                      Corvane::HOST::PaperMgr::getInstance()->findPaperInfo(std::string("B 1"))));
    EXPECT_EQ(paper, a1->getPaperInfo());
    EXPECT_EQ(1u, a1->getMetadata()->size());
}

// While the pen is down the editor may delete the sheet or cut the open mark;
// the stroke then goes on in a new mark that a sheet holds.
TEST_F(ModelMgrPenEventsTest, DeletedSheetDuringAStrokeStartsANewMark)
{
    at(0, 1, 1);
    const PEL::WorksheetPtr deleted = sheet("A 1");
    deleteSheet("A 1");
    // The sheet is looked up again for each position, so a new A 1 is created. The open mark
    // belongs to the deleted sheet and cannot be continued, so the stroke goes on in a new mark.
    at(0, 2, 2);
    at(0, 3, 3);
    const PEL::WorksheetPtr recreated = sheet("A 1");
    ASSERT_TRUE(recreated);
    EXPECT_NE(deleted, recreated);
    EXPECT_EQ(std::vector<Points>({{{2, 2}, {3, 3}}}), strokesOn(recreated));
    // The deleted sheet, kept alive by the pointer above, must not receive the later points.
    EXPECT_EQ(std::vector<Points>({{{1, 1}}}), strokesOn(deleted));
}

TEST_F(ModelMgrPenEventsTest, CutMarkDuringAStrokeStartsANewMark)
{
    at(0, 1, 1);
    at(0, 2, 2);
    const PEL::WorksheetPtr a1 = sheet("A 1");
    const PEL::MarkPtr cut = marksOf(a1).front();
    // Selecting the mark and removing the selection is how the cut is done here; the local pointer
    // keeps the mark alive for the last check.
    cut->setSelected(true);
    a1->removeSelectedMarks();
    at(0, 3, 3);
    // The pen's record still named the cut mark. Adding (3, 3) to it would have lost the point
    // from the sheet, so a new mark is begun.
    EXPECT_EQ(std::vector<Points>({{{3, 3}}}), strokesOn(a1));
    EXPECT_EQ(Points({{1, 1}, {2, 2}}), pointsOf(cut));
}

TEST_F(ModelMgrPenEventsTest, PenUpAfterTheSheetWasDeletedIsDropped)
{
    at(0, 1, 1);
    deleteSheet("A 1");
    // Unlike a position, a pen-up does not create the sheet again. The lookup fails before the
    // record is changed, so the pen still counts as down.
    up();
    EXPECT_TRUE(logHas("Assertion failed: worksheet.get() != 0"));
    EXPECT_FALSE(m_model->getPen(C_PEN)->getPenLastMark()->getUp());
}
