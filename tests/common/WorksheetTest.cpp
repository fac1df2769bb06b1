/*
 * Checks Worksheet, a sheet that holds marks and offers edits on the selected ones, envelopes,
 * checks against the paper's edges and a spatial index. Most tests build a sheet with sheetWith,
 * act on it, and compare the marks' points or the boxes as text such as "(1, 2)-(3, 4)". Marks are
 * shared between the test and the sheet, so a test can look at a mark after an edit or change it
 * without the sheet noticing. That matters for the index, which is rebuilt on a query only after
 * the sheet itself has recorded a change. The last test lets two threads work on one sheet, with
 * the sheet's mutex guarding the list and the index.
 */
#include "support/PelBuilders.h"

#include "common/pel/WorkSheet.h"

#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace Corvane::PEL;
using namespace Corvane;
using namespace Corvane::TEST;

namespace {

// With 2121 by 3000 the largest coordinates that the edge checks accept are 2120 and 2999, and the
// smallest is 0. The marks' coordinates start at the sheet's own corner, not at the point given
// here.
PaperInfoPtr printedSheet()
{
    return std::make_shared<PaperInfo>("A 1", 0, C_PAPERID_A1, Point(0x17800020, 0x15800020), 2121,
                                       3000);
}

// The paper is set because the edge checks refuse everything without it. The sheet keeps the very
// marks it is given, not copies.
WorksheetPtr sheetWith(std::initializer_list<MarkPtr> marks)
{
    WorksheetPtr sheet = std::make_shared<Worksheet>("A 1");
    sheet->setPaperInfo(printedSheet());
    for (const MarkPtr& mark : marks)
        sheet->addMark(mark);
    return sheet;
}

// One text per mark, in list order, so a single comparison covers the order as well as the points.
std::vector<std::string> pointsOfAll(const MarkSeqPtr& marks)
{
    std::vector<std::string> all;
    for (const MarkPtr& mark : *marks)
        all.push_back(pointsOf(mark));
    return all;
}

// Counts the marks the index finds in the query. The mutex is held over both calls because the
// index is still in use after getIndex has returned it.
std::size_t found(Worksheet& sheet, const BoundingBox& query)
{
    boost::recursive_mutex::scoped_lock lock(sheet.m_mutex);
    return sheet.getIndex().find(query)->size();
}

}  // namespace

TEST(Worksheet, NewSheetIsEmptyWithDefaultPaper)
{
    Worksheet sheet("B 7");
    EXPECT_EQ("B 7", sheet.getId());
    EXPECT_EQ(0, sheet.getLastEventTime());
    EXPECT_TRUE(sheet.getMetadata()->empty());
    EXPECT_TRUE(sheet.getMarks()->empty());
    EXPECT_EQ(0, sheet.getPaperInfo()->getWidth());
    EXPECT_EQ(-1, sheet.getPaperInfo()->getPadId());
    // Filled in beforehand to show that a false result leaves the caller's box as it was.
    BoundingBox untouched = box(1, 2, 3, 4);
    EXPECT_FALSE(sheet.getEnvelope(untouched));
    EXPECT_EQ("(1, 2)-(3, 4)", str(untouched));
}

TEST(Worksheet, ChecksFailOnASheetWithoutPaper)
{
    Worksheet sheet("V 1");
    // The mark sits at the origin and the changes move nothing, so the missing paper alone
    // explains the refusals: with a width of 0 not even the coordinate 0 fits.
    sheet.addMark(markOf(stroke({{0, 0}, {0, 0}}), true));
    EXPECT_FALSE(sheet.canTranslateSelectedEnvelope(0, 0));
    EXPECT_FALSE(sheet.canRotateSelectedEnvelope(0.0f, Point(0, 0)));
    EXPECT_FALSE(sheet.canResizeSelectedEnvelope(1.0f, 1.0f, Point(0, 0)));
}

TEST(Worksheet, SelectionMustStayOnTheSheet)
{
    // The selected envelope is (100, 100)-(2000, 200). The unselected mark at 3000 lies off the
    // sheet on purpose: if it counted, no check could pass.
    WorksheetPtr sheet = sheetWith(
        {markOf(stroke({{100, 100}, {2000, 200}}), true), markOf(stroke({{3000, 3000}}))});
    struct Case {
        const char* what;
        std::function<bool(Worksheet&)> check;
        bool allowed;
    };
    // Moving right by 120 ends at 2120, the last column, and moving down by 2799 ends at 2999.
    // Growing by 1.05 about x = 100 ends at 2095, by 1.2 at 2380. Mirroring about x = 20 sends 100
    // to -60. The quarter turn sends the corner (100, 100) to about (1100, -800), above the sheet.
    const Case cases[] = {
        {"to the right edge", [](Worksheet& s) { return s.canTranslateSelectedEnvelope(120, 0); },
         true},
        {"past the right edge", [](Worksheet& s) { return s.canTranslateSelectedEnvelope(121, 0); },
         false},
        {"to the left edge", [](Worksheet& s) { return s.canTranslateSelectedEnvelope(-100, 0); },
         true},
        {"past the left edge", [](Worksheet& s) { return s.canTranslateSelectedEnvelope(-101, 0); },
         false},
        {"to the bottom edge", [](Worksheet& s) { return s.canTranslateSelectedEnvelope(0, 2799); },
         true},
        {"past the bottom edge",
         [](Worksheet& s) { return s.canTranslateSelectedEnvelope(0, 2800); }, false},
        {"grow about the left end",
         [](Worksheet& s) { return s.canResizeSelectedEnvelope(1.05f, 1.0f, Point(100, 100)); },
         true},
        {"grow past the edge",
         [](Worksheet& s) { return s.canResizeSelectedEnvelope(1.2f, 1.0f, Point(100, 100)); },
         false},
        // A negative factor leaves the minimum above the maximum; the four
        // comparisons still pass when both corners lie on the sheet.
        {"mirror about the middle",
         [](Worksheet& s) { return s.canResizeSelectedEnvelope(-1.0f, 1.0f, Point(1050, 150)); },
         true},
        {"mirror past the left edge",
         [](Worksheet& s) { return s.canResizeSelectedEnvelope(-1.0f, 1.0f, Point(20, 150)); },
         false},
        {"quarter turn about the middle",
         [](Worksheet& s) { return s.canRotateSelectedEnvelope(float(M_PI_2), Point(1050, 150)); },
         false},
        {"small turn",
         [](Worksheet& s) { return s.canRotateSelectedEnvelope(0.01f, Point(1050, 150)); }, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.allowed, c.check(*sheet)) << c.what;
}

TEST(Worksheet, RotationCheckTurnsOnlyTwoCorners)
{
    // The turned square would reach x = -7; its two corners stay on the sheet.
    WorksheetPtr sheet = sheetWith({markOf(stroke({{0, 0}, {10, 10}}), true)});
    // Only the corners (0, 0) and (10, 10) are turned. The second goes to about (0, 14.14), so the
    // box below has no width and its height is cut to 14.
    EXPECT_TRUE(sheet->canRotateSelectedEnvelope(float(M_PI_4), Point(0, 0)));
    BoundingBox turned;
    ASSERT_TRUE(sheet->getRotateSelectedEnvelope(turned, float(M_PI_4), Point(0, 0)));
    EXPECT_EQ("(0, 0)-(0, 14)", str(turned));
}

TEST(Worksheet, NothingSelectedChangesNothing)
{
    const MarkPtr mark = markOf(stroke({{5, 5}, {6, 6}}));
    WorksheetPtr sheet = sheetWith({mark});
    // The same box goes through all four calls, so a write by one of them would show in the
    // comparison below.
    BoundingBox untouched = box(1, 2, 3, 4);
    EXPECT_FALSE(sheet->getSelectedEnvelope(untouched));
    EXPECT_FALSE(sheet->getTranslateSelectedEnvelope(untouched, 1, 1));
    EXPECT_FALSE(sheet->getRotateSelectedEnvelope(untouched, 1.0f, Point(0, 0)));
    EXPECT_FALSE(sheet->getResizeSelectedEnvelope(untouched, 2.0f, 2.0f, Point(0, 0)));
    EXPECT_EQ("(1, 2)-(3, 4)", str(untouched));
    // With no selection the answer is false even for a change that moves nothing, so callers
    // cannot read it as "off the sheet".
    EXPECT_FALSE(sheet->canTranslateSelectedEnvelope(0, 0));
    EXPECT_FALSE(sheet->canRotateSelectedEnvelope(0.0f, Point(0, 0)));
    EXPECT_FALSE(sheet->canResizeSelectedEnvelope(1.0f, 1.0f, Point(0, 0)));

    // Each edit would visibly change the mark if it ignored the selection. The single mark must
    // keep its points, its colour and its place on the sheet.
    sheet->translateSelectedMarks(10, 10);
    sheet->rotateSelectedMarks(1.0f, Point(0, 0));
    sheet->resizeSelectedMarks(2.0f, 2.0f, Point(0, 0));
    sheet->colourSelectedMarks(0xFFFF0000);
    sheet->removeSelectedMarks();
    EXPECT_TRUE(sheet->copySelectedMarks()->empty());
    EXPECT_EQ("(5, 5)(6, 6)", pointsOf(mark));
    EXPECT_EQ(0xFF000000u, mark->getColour());
    EXPECT_EQ(1u, sheet->getMarks()->size());
}

TEST(Worksheet, EditsTouchOnlySelectedMarksWithTruncation)
{
    struct Case {
        const char* what;
        PointSeq in;
        std::function<void(Worksheet&)> edit;
        const char* out;
    };
    // Resizing cuts the distance from the centre and then adds the centre; rotating adds the
    // centre first. About (1000, 1500) the point (100, 200) turns to (833.43, -72.34), which gives
    // 833, whereas cutting the distance -166.57 first would give 834. The float half turn is a
    // little more than pi, so x comes to -9.9999991 and is cut to -9, while y passes -10 slightly
    // and stays -10.
    const Case cases[] = {
        {"translate", stroke({{1, 2}}), [](Worksheet& s) { s.translateSelectedMarks(-3, 4); },
         "(-2, 6)"},
        {"resize by 2 about (10, 10)", stroke({{15, 15}}),
         [](Worksheet& s) { s.resizeSelectedMarks(2.0f, 2.0f, Point(10, 10)); }, "(20, 20)"},
        {"resize by 0.5 about the origin", stroke({{3, -3}}),
         [](Worksheet& s) { s.resizeSelectedMarks(0.5f, 0.5f, Point(0, 0)); }, "(1, -1)"},
        // Truncated toward zero relative to the centre: 12.5 and 7.5 become 12 and 8.
        {"resize by 0.5 about (10, 10)", stroke({{15, 5}}),
         [](Worksheet& s) { s.resizeSelectedMarks(0.5f, 0.5f, Point(10, 10)); }, "(12, 8)"},
        // 0.7f widened is 0.69999998...: 10 becomes 6, not 7.
        {"resize by a float factor", stroke({{10, 10}}),
         [](Worksheet& s) { s.resizeSelectedMarks(0.7f, 0.7f, Point(0, 0)); }, "(6, 6)"},
        // The float quarter turn is a little more than pi/2: 1000 becomes 999.
        {"rotate by a float quarter turn", stroke({{1000, 0}}),
         [](Worksheet& s) { s.rotateSelectedMarks(float(M_PI_2), Point(0, 0)); }, "(0, 999)"},
        {"rotate by a float half turn", stroke({{10, 10}}),
         [](Worksheet& s) { s.rotateSelectedMarks(float(M_PI), Point(0, 0)); }, "(-9, -10)"},
        {"rotate about a centre", stroke({{100, 200}}),
         [](Worksheet& s) { s.rotateSelectedMarks(0.5f, Point(1000, 1500)); }, "(833, -72)"},
    };
    for (const Case& c : cases) {
        // Both marks start with the same points and each case has a new sheet, so the unselected
        // one must still equal the input afterwards.
        const MarkPtr selected = markOf(c.in, true);
        const MarkPtr other = markOf(c.in, false);
        WorksheetPtr sheet = sheetWith({selected, other});
        c.edit(*sheet);
        EXPECT_EQ(c.out, pointsOf(selected)) << c.what;
        EXPECT_EQ(str(c.in), pointsOf(other)) << c.what;
    }
}

TEST(Worksheet, ColourOnlySelectedMarks)
{
    const MarkPtr selected = markOf(stroke({{1, 1}}), true);
    const MarkPtr other = markOf(stroke({{2, 2}}));
    WorksheetPtr sheet = sheetWith({selected, other});
    sheet->colourSelectedMarks(0xFF0000FF);
    EXPECT_EQ(0xFF0000FFu, selected->getColour());
    EXPECT_EQ(0xFF000000u, other->getColour());
}

TEST(Worksheet, EnvelopesOfAllAndOfSelected)
{
    // The third mark has no points and must not take part, neither as an empty box nor as a point
    // at the origin.
    WorksheetPtr sheet =
        sheetWith({markOf(stroke({{10, 10}, {20, 20}}), true), markOf(stroke({{100, 5}, {110, 8}})),
                   std::make_shared<Mark>(1)});
    BoundingBox b;
    ASSERT_TRUE(sheet->getEnvelope(b));
    EXPECT_EQ("(10, 5)-(110, 20)", str(b));
    ASSERT_TRUE(sheet->getSelectedEnvelope(b));
    EXPECT_EQ("(10, 10)-(20, 20)", str(b));
    // These calls compute the box that a change would give and leave the marks alone, so each
    // result starts again from the same envelopes.
    ASSERT_TRUE(sheet->getTranslateEnvelope(b, 5, -5));
    EXPECT_EQ("(15, 0)-(115, 15)", str(b));
    ASSERT_TRUE(sheet->getResizeSelectedEnvelope(b, 2.0f, 2.0f, Point(10, 10)));
    EXPECT_EQ("(10, 10)-(30, 30)", str(b));
    ASSERT_TRUE(sheet->getResizeEnvelope(b, -1.0f, 1.0f, Point(0, 0)));
    // The factor -1 is applied to each corner by itself and the corners are not sorted afterwards,
    // so the first x, -10, is greater than the second, -110.
    EXPECT_EQ("(-10, 5)-(-110, 20)", str(b));
    ASSERT_TRUE(sheet->getRotateEnvelope(b, float(M_PI), Point(60, 10)));
    // The float half turn: one corner's y, -0.0000044, truncates to 0.
    EXPECT_EQ("(10, 0)-(109, 15)", str(b));
    ASSERT_TRUE(sheet->getTranslateSelectedEnvelope(b, 1, 1));
    EXPECT_EQ("(11, 11)-(21, 21)", str(b));
}

TEST(Worksheet, RemovingReplacesTheListAndEmptiesTheIndex)
{
    const MarkPtr a = markOf(stroke({{10, 10}, {20, 20}}), true);
    const MarkPtr b = markOf(stroke({{30, 30}, {40, 40}}), true);
    WorksheetPtr sheet = sheetWith({a, b});
    // This query builds the index, so that the one after the removal would still find two marks if
    // the index had not been marked as out of date.
    EXPECT_EQ(2u, found(*sheet, box(0, 0, 100, 100)));
    const MarkSeqPtr before = sheet->getMarks();
    sheet->removeSelectedMarks();
    EXPECT_TRUE(sheet->getMarks()->empty());
    EXPECT_EQ(0u, found(*sheet, box(0, 0, 100, 100)));
    // Removal gives the sheet a new list instead of erasing from the old one, so whoever fetched
    // the list earlier keeps both marks.
    EXPECT_EQ(2u, before->size());
}

TEST(Worksheet, RemovingKeepsUnselectedMarksInOrder)
{
    const MarkPtr a = markOf(stroke({{1, 1}}));
    const MarkPtr b = markOf(stroke({{2, 2}}), true);
    const MarkPtr c = markOf(stroke({{3, 3}}));
    WorksheetPtr sheet = sheetWith({a, b, c});
    sheet->removeSelectedMarks();
    // Compares pointers: the remaining marks are the same objects as before, not copies.
    EXPECT_EQ((std::vector<MarkPtr>{a, c}),
              std::vector<MarkPtr>(sheet->getMarks()->begin(), sheet->getMarks()->end()));
}

TEST(Worksheet, CopyAndPasteMakeIndependentSelectedMarks)
{
    const MarkPtr a = markOf(stroke({{1, 1}, {2, 2}}), true);
    a->setColour(0xFFFF0000);
    const MarkPtr b = markOf(stroke({{5, 5}}));
    WorksheetPtr source = sheetWith({a, b});
    const MarkSeqPtr clipboard = source->copySelectedMarks();
    ASSERT_EQ(1u, clipboard->size());
    // The clipboard holds a copy of the mark, and copying takes nothing away from the source.
    EXPECT_NE(a, clipboard->front());
    EXPECT_EQ(2u, source->getMarks()->size());

    WorksheetPtr target = sheetWith({});
    target->addMarks(clipboard);
    // Pasting copies once more, so one clipboard can be pasted repeatedly without two sheets, or
    // two places on one sheet, sharing a mark.
    target->addMarks(clipboard);
    ASSERT_EQ(2u, target->getMarks()->size());
    for (const MarkPtr& pasted : *target->getMarks()) {
        EXPECT_NE(clipboard->front(), pasted);
        EXPECT_TRUE(pasted->isSelected());
        EXPECT_EQ(0xFFFF0000u, pasted->getColour());
    }
    // Changes the original in place and by way of its sheet. The pasted marks must keep the old
    // points and colour, which they would not if anything were shared.
    source->translateSelectedMarks(100, 100);
    a->setColour(0xFF00FF00);
    EXPECT_EQ((std::vector<std::string>{"(1, 1)(2, 2)", "(1, 1)(2, 2)"}),
              pointsOfAll(target->getMarks()));
    EXPECT_EQ(0xFFFF0000u, target->getMarks()->front()->getColour());
    EXPECT_EQ(1u, clipboard->size());
}

TEST(Worksheet, PastingTheSheetsOwnListEnds)
{
    WorksheetPtr sheet = sheetWith({markOf(stroke({{1, 1}})), markOf(stroke({{2, 2}}))});
    // The argument is the list that addMarks appends to. A plain loop over it would meet its own
    // additions, so the expected four marks show that just those present at the start are copied.
    sheet->addMarks(sheet->getMarks());
    EXPECT_EQ((std::vector<std::string>{"(1, 1)", "(2, 2)", "(1, 1)", "(2, 2)"}),
              pointsOfAll(sheet->getMarks()));
}

TEST(Worksheet, SelectedMarksListsEveryMarkInAListOfItsOwn)
{
    const MarkPtr a = markOf(stroke({{1, 1}}), true);
    const MarkPtr b = markOf(stroke({{2, 2}}));
    WorksheetPtr sheet = sheetWith({a, b});
    // Despite its name it returns unselected marks too, here b. The list is new but the marks in
    // it are the sheet's own.
    const MarkSeqPtr all = sheet->getSelectedMarks();
    EXPECT_EQ((std::vector<MarkPtr>{a, b}), std::vector<MarkPtr>(all->begin(), all->end()));
    sheet->setMarks(std::make_shared<MarkSeq>());
    EXPECT_EQ(2u, all->size());
}

TEST(Worksheet, MarksListIsLive)
{
    WorksheetPtr sheet = sheetWith({});
    // Fetched once, before the mark is added: addMark extends this same list, while setMarks puts
    // the caller's list in its place without copying it.
    const MarkSeqPtr marks = sheet->getMarks();
    sheet->addMark(markOf(stroke({{1, 1}})));
    EXPECT_EQ(1u, marks->size());
    const MarkSeqPtr replacement = std::make_shared<MarkSeq>();
    sheet->setMarks(replacement);
    EXPECT_EQ(replacement, sheet->getMarks());
}

// The worker grows an open stroke behind the sheet's back and then stamps the
// time: the next query sees the grown envelope, not before.
TEST(Worksheet, IndexIsRebuiltLazilyAfterTheTimeIsStamped)
{
    const MarkPtr mark = markOf(stroke({{10, 10}}));
    WorksheetPtr sheet = sheetWith({mark});
    EXPECT_EQ(1u, found(*sheet, box(0, 0, 20, 20)));
    // Goes directly to the mark, so the sheet does not learn of it and the index still holds the
    // old envelope around (10, 10). That is why the next query finds nothing.
    mark->addPoint(Point(500, 500));
    EXPECT_EQ(0u, found(*sheet, box(490, 490, 510, 510)));
    sheet->setLastEventTime(4102444800);  // past 2038
    EXPECT_EQ(4102444800, sheet->getLastEventTime());
    EXPECT_EQ(1u, found(*sheet, box(490, 490, 510, 510)));

    // Each of the sheet's own changes marks the index as well.
    const std::function<void(Worksheet&)> changes[] = {
        [](Worksheet& s) { s.translateSelectedMarks(1000, 0); },
        [](Worksheet& s) { s.rotateSelectedMarks(float(M_PI), Point(500, 500)); },
        [](Worksheet& s) { s.resizeSelectedMarks(2.0f, 2.0f, Point(0, 0)); },
        [](Worksheet& s) { s.setPaperInfo(printedSheet()); },
        [](Worksheet& s) { s.setMetadata(std::make_shared<MetadataMap>()); },
    };
    // The first three changes act on selected marks, so without this they would have nothing to
    // change.
    mark->setSelected(true);
    for (const auto& change : changes) {
        BoundingBox before;
        sheet->getEnvelope(before);
        // Brings the index up to date again. Otherwise it might still be marked from the previous
        // round, and the change under test would prove nothing.
        EXPECT_EQ(1u, found(*sheet, before));
        // Moves the mark out of the box the index knows, again without the sheet's knowledge. If
        // the change below did not mark the index, the query with the new envelope would find
        // nothing.
        mark->translate(5000, 5000);
        change(*sheet);
        BoundingBox after;
        sheet->getEnvelope(after);
        EXPECT_EQ(1u, found(*sheet, after)) << str(after);
    }
}

TEST(Worksheet, IndexLeavesOutMarksWithoutPoints)
{
    WorksheetPtr sheet = sheetWith({std::make_shared<Mark>(1), markOf(stroke({{3, 3}}))});
    // The query spans the whole range of int and still finds one mark, not two. The lowest value
    // is written as a subtraction because 2147483648 does not fit in an int before the minus sign
    // applies.
    EXPECT_EQ(1u, found(*sheet, box(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647)));
}

TEST(Worksheet, SheetsCompareByIdOnly)
{
    // This sheet has paper and a mark, while b has the same id and neither of them, yet the two
    // are equal.
    WorksheetPtr a = sheetWith({markOf(stroke({{1, 1}}))});
    Worksheet b("A 1");
    Worksheet c("A 2");
    EXPECT_TRUE(*a == b);
    EXPECT_FALSE(*a != b);
    EXPECT_TRUE(*a != c);
    EXPECT_FALSE(*a == c);
}

// Googletest runs suites whose names end in DeathTest before the others, so these child processes
// start before the test below has created a thread.
TEST(WorksheetDeathTest, BrokenInvariantsStopTheProgram)
{
    struct Case {
        std::function<void()> act;
        const char* line;
    };
    // The texts are regular expressions, so the dots and parentheses of the asserted code have to
    // be escaped.
    const Case cases[] = {
        {[] { Worksheet sheet(""); }, "m_id\\.length\\(\\) > 0"},
        {[] { Worksheet("A 1").setMetadata(MetadataPtr()); }, "metadata\\.get\\(\\) != 0"},
        {[] { Worksheet("A 1").setMarks(MarkSeqPtr()); }, "marks\\.get\\(\\) != 0"},
        {[] { Worksheet("A 1").addMark(MarkPtr()); }, "mark\\.get\\(\\) != 0"},
        {[] {
             Worksheet sheet("A 1");
             sheet.setPaperInfo(PaperInfoPtr());
             sheet.getPaperInfo();
         },
         "m_paperInfo\\.get\\(\\) != 0"},
    };
    for (const Case& c : cases)
        EXPECT_DEATH(c.act(), std::string("Assertion failed: ") + c.line);
}

// The worker writes (new marks, growing strokes, time stamps) while the main
// thread queries, edits and measures the same sheet without the model lock.
TEST(Worksheet, WorkerAndEditorShareTheSheet)
{
    WorksheetPtr sheet = sheetWith({});
    const int strokes = 200;
    const int pointsPerStroke = 20;
    boost::thread worker([&] {
        for (int s = 0; s < strokes; ++s) {
            MarkPtr mark = std::make_shared<Mark>(1);
            // The first point is added before the mark joins the sheet, so the index has an
            // envelope for it from the start and the count below can reach 200.
            mark->addPoint(Point(s * 10, 0));
            sheet->addMark(mark);
            for (int p = 1; p < pointsPerStroke; ++p) {
                mark->addPoint(Point(s * 10, p));
                sheet->setLastEventTime(s * 100 + p);
            }
        }
    });
    std::size_t marks = 0;
    while (marks < static_cast<std::size_t>(strokes)) {
        {
            // The list is live and the worker appends to it, so the mutex must be held for the
            // whole loop and for the index query, not just while the list is fetched.
            boost::recursive_mutex::scoped_lock lock(sheet->m_mutex);
            const MarkSeqPtr all = sheet->getMarks();
            for (const MarkPtr& mark : *all) {
                // Selects the marks so that the envelope and the edit further down have something
                // to work on.
                mark->setSelected(true);
                mark->selected(Point(5, 5), 22);
            }
            // The box covers every stroke, since x reaches 1990 and y reaches 19, so the count is
            // the number of marks added so far and the loop ends at 200.
            marks = sheet->getIndex().find(box(-100000, -100000, 100000, 100000))->size();
        }
        // From here on the mutex is not held, so each call has to cope with the worker by itself.
        BoundingBox b;
        sheet->getSelectedEnvelope(b);
        sheet->canTranslateSelectedEnvelope(1, 0);
        // Runs through the whole edit for each mark but moves nothing, so the strokes stay inside
        // the query box.
        sheet->translateSelectedMarks(0, 0);
        sheet->getPaperInfo();
        sheet->getLastEventTime();
    }
    // The loop can end while the last stroke is still growing, so the point counts are final only
    // after the join. Each stroke must then have all 20 points, with none lost to the edits
    // running beside it.
    worker.join();
    EXPECT_EQ(static_cast<std::size_t>(strokes), sheet->getMarks()->size());
    for (const MarkPtr& mark : *sheet->getMarks())
        EXPECT_EQ(static_cast<std::size_t>(pointsPerStroke), mark->getPoints().size());
}
