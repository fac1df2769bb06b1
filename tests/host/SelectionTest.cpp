/*
 * Checks how marks on a sheet are selected by a click or a dragged box, and how they are
 * deselected again. The tests draw strokes through the fixture, call select or deselect on the
 * model manager with folder and sheet ids, and then read isSelected on the very marks they drew,
 * since selection is state of the live mark. A click yields one mark or null, a drag yields a list
 * of candidates that may be longer than what it selects. Selections add up from call to call, so
 * tests that loop over cases deselect first.
 */
#include "support/SheetFixture.h"

#include <gtest/gtest.h>

namespace {

using Corvane::PEL::BoundingBox;
using Corvane::PEL::MarkPtr;
using Corvane::PEL::MarkSeqPtr;
using Corvane::PEL::Point;
using Corvane::PEL::WorksheetPtr;

const uint32_t SET = 0;
// Sits in the lowest bit of the flags. The click test also passes TOGGLE | 0x6, which is 7, and
// still expects a plain toggle, so higher bits must not change the meaning.
const uint32_t TOGGLE = 1;

class Selection : public Corvane::TEST::SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        m_sheet = sheet("A 1", 100);
    }

    // Returns the mark that was hit, or a null pointer when nothing lies near enough.
    MarkPtr click(const Point& p, uint32_t flags = SET)
    {
        return m_modelMgr->select("default", "A 1", p, flags);
    }

    // Goes to the box overload of select. The list holds the candidates, so whether a mark was
    // really selected has to be read from the mark itself.
    MarkSeqPtr drag(const Point& min, const Point& max, uint32_t flags = SET)
    {
        return m_modelMgr->select("default", "A 1", BoundingBox(min, max), flags);
    }

    WorksheetPtr m_sheet;
};

// The limit differs by kind of mark. For the line at y 100 a click at y 121 is 21 away and hits,
// while 122 is 22 away and misses. For the single dot 22 away still hits and 23 misses. The
// distance is measured diagonally: (522, 522) is 22 off on both axes, about 31 in all, and misses.
TEST_F(Selection, ClickHitsWithinTheToleranceOf22)
{
    const MarkPtr line = stroke(m_sheet, {Point(100, 100), Point(200, 100)});
    const MarkPtr dot = stroke(m_sheet, {Point(500, 500)});
    struct Case {
        Point click;
        MarkPtr expected;
    };
    const Case cases[] = {
        {Point(150, 121), line},     {Point(150, 122), MarkPtr()}, {Point(150, 79), line},
        {Point(78, 100), MarkPtr()}, {Point(522, 500), dot},       {Point(523, 500), MarkPtr()},
        {Point(500, 478), dot},      {Point(522, 522), MarkPtr()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "click (" << c.click.x() << ", " << c.click.y() << ")");
        // A click with SET leaves earlier selections standing, so without this the line selected
        // by the first case would still be selected in the second, which expects no selection.
        m_modelMgr->deselect("default", "A 1");
        EXPECT_EQ(c.expected, click(c.click));
        // When a miss is expected, the null pointer equals neither mark, so these two checks then
        // demand that both are unselected.
        EXPECT_EQ(c.expected == line, line->isSelected());
        EXPECT_EQ(c.expected == dot, dot->isSelected());
    }
}

// Both strokes pass exactly through (50, 50), so distance cannot decide between them and the order
// of drawing does.
TEST_F(Selection, ClickOnOverlappingMarksTakesTheOldest)
{
    const MarkPtr older = stroke(m_sheet, {Point(0, 50), Point(100, 50)});
    const MarkPtr newer = stroke(m_sheet, {Point(50, 0), Point(50, 100)});
    EXPECT_EQ(older, click(Point(50, 50)));
    EXPECT_TRUE(older->isSelected());
    EXPECT_FALSE(newer->isSelected());
}

TEST_F(Selection, ClickSetsOrTogglesAndLeavesOtherMarksAlone)
{
    const MarkPtr first = stroke(m_sheet, {Point(0, 0), Point(100, 0)});
    const MarkPtr second = stroke(m_sheet, {Point(0, 500), Point(100, 500)});

    EXPECT_EQ(first, click(Point(50, 0)));
    EXPECT_EQ(second, click(Point(50, 500)));
    EXPECT_TRUE(first->isSelected());
    EXPECT_TRUE(second->isSelected());

    // SET on a mark that is already selected keeps it selected; it does not flip it.
    EXPECT_EQ(first, click(Point(50, 0), SET));
    EXPECT_TRUE(first->isSelected());
    EXPECT_EQ(first, click(Point(50, 0), TOGGLE));
    EXPECT_FALSE(first->isSelected());
    EXPECT_EQ(first, click(Point(50, 0), TOGGLE | 0x6));
    EXPECT_TRUE(first->isSelected());
    EXPECT_TRUE(second->isSelected());

    // A toggle that hits nothing returns null and flips nothing.
    EXPECT_EQ(MarkPtr(), click(Point(1000, 1000), TOGGLE));
    EXPECT_TRUE(first->isSelected());
}

// Candidate and selected agree in these rows because the envelope of a horizontal line is the line
// itself. They part only for strokes whose envelope covers more than the stroke, as in the next
// test.
TEST_F(Selection, DragSelectsMarksWhoseStrokeMeetsTheBoxEdgesIncluded)
{
    const MarkPtr line = stroke(m_sheet, {Point(100, 100), Point(200, 100)});
    struct Case {
        Point min, max;
        bool candidate, selected;
    };
    const Case cases[] = {
        {Point(200, 100), Point(300, 300), true, true},    // corner on the end point
        {Point(201, 0), Point(300, 300), false, false},    // one unit right of it
        {Point(150, 100), Point(160, 100), true, true},    // a flat box on the line
        {Point(150, 101), Point(160, 200), false, false},  // one unit below it
        {Point(0, 0), Point(2120, 2999), true, true},      // the whole sheet
        {Point(120, 50), Point(130, 99), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box (" << c.min.x() << ", " << c.min.y() << ")-("
                                        << c.max.x() << ", " << c.max.y() << ")");
        m_modelMgr->deselect("default", "A 1");
        const std::vector<MarkPtr> found = marks(drag(c.min, c.max));
        // Compares the whole list, so a mark returned twice would fail as well.
        EXPECT_EQ(c.candidate ? std::vector<MarkPtr>{line} : std::vector<MarkPtr>(), found);
        EXPECT_EQ(c.selected, line->isSelected());
    }
}

TEST_F(Selection, DragReturnsEveryCandidateAlsoThoseItLeavesUnselected)
{
    // An L whose envelope holds the box while neither leg reaches it.
    const MarkPtr corner = stroke(m_sheet, {Point(0, 0), Point(100, 0), Point(100, 100)});
    const MarkPtr dot = stroke(m_sheet, {Point(30, 60)});
    const MarkPtr crossing = stroke(m_sheet, {Point(20, 70), Point(40, 70)});

    const std::vector<MarkPtr> found = marks(drag(Point(10, 50), Point(50, 90)));
    ASSERT_EQ(3u, found.size());
    // Searches the list instead of indexing it, so the order of the candidates is left open.
    EXPECT_NE(found.end(), std::find(found.begin(), found.end(), corner));
    EXPECT_NE(found.end(), std::find(found.begin(), found.end(), dot));
    EXPECT_FALSE(corner->isSelected());
    EXPECT_FALSE(dot->isSelected());  // a single dot never meets a box
    EXPECT_TRUE(crossing->isSelected());

    EXPECT_EQ(dot, click(Point(30, 60)));  // but a click takes it
    EXPECT_TRUE(dot->isSelected());
}

TEST_F(Selection, DragTogglesOnlyTheMarksItHits)
{
    const MarkPtr hit = stroke(m_sheet, {Point(0, 10), Point(100, 10)});
    const MarkPtr missed = stroke(m_sheet, {Point(0, 0), Point(100, 0), Point(100, 100)});
    // Starts out selected, so that a toggle applied to it by mistake would show. Its envelope
    // contains the box, which makes it a candidate that is not hit.
    missed->setSelected(true);

    drag(Point(40, 5), Point(60, 20), TOGGLE);
    EXPECT_TRUE(hit->isSelected());
    EXPECT_TRUE(missed->isSelected());
    drag(Point(40, 5), Point(60, 20), TOGGLE);
    EXPECT_FALSE(hit->isSelected());
    EXPECT_TRUE(missed->isSelected());
    // Two drags with SET end in selected, where two with TOGGLE have just ended in unselected.
    drag(Point(40, 5), Point(60, 20), SET);
    drag(Point(40, 5), Point(60, 20), SET);
    EXPECT_TRUE(hit->isSelected());
}

TEST_F(Selection, DragFindsTheGrownPartOfAStroke)
{
    const MarkPtr growing = stroke(m_sheet, {Point(0, 0), Point(10, 0)});
    // This drag has to come before the stroke grows: an extent remembered from it would be out of
    // date afterwards, and the later drag would miss the stroke.
    EXPECT_TRUE(marks(drag(Point(500, 0), Point(600, 10))).empty());

    // The worker grows the open stroke and then stamps the sheet.
    m_modelMgr->addPoint(growing, Point(550, 0));
    m_sheet->setLastEventTime(101);
    // The new segment from (10, 0) to (550, 0) runs along the box edge at y 0, from x 500 to 550.
    EXPECT_EQ(std::vector<MarkPtr>{growing}, marks(drag(Point(500, 0), Point(600, 10))));
    EXPECT_TRUE(growing->isSelected());
}

TEST_F(Selection, ResultsAreNewListsOfTheLiveMarks)
{
    const MarkPtr mark = stroke(m_sheet, {Point(0, 0), Point(10, 0)});
    const MarkSeqPtr found = drag(Point(0, 0), Point(10, 10));
    ASSERT_EQ(1u, found->size());
    EXPECT_EQ(mark, found->front());
    EXPECT_NE(m_sheet->getMarks(), found);

    found->clear();
    EXPECT_EQ(1u, m_sheet->getMarks()->size());
    // The first list is still held here, so a new list cannot happen to get the same address.
    EXPECT_NE(found, drag(Point(0, 0), Point(10, 10)));
}

TEST_F(Selection, DeselectClearsASheetAFolderOrTheSession)
{
    const MarkPtr a1 = stroke(m_sheet, {Point(0, 0), Point(10, 0)});
    const MarkPtr a2 = stroke(sheet("A 2"), {Point(0, 0), Point(10, 0)});
    const MarkPtr other = stroke(sheet("B 1", 0, "other"), {Point(0, 0), Point(10, 0)});
    const auto selectAll = [&] {
        for (const MarkPtr& m : {a1, a2, other}) {
            m->setSelected(true);
        }
    };

    // Selects all three marks again before each call, so that what stays selected shows how far
    // that call reaches: one sheet, one folder, or the session.
    selectAll();
    m_modelMgr->deselect("default", "A 1");
    EXPECT_FALSE(a1->isSelected());
    EXPECT_TRUE(a2->isSelected());
    EXPECT_TRUE(other->isSelected());

    selectAll();
    m_modelMgr->deselect("default");
    EXPECT_FALSE(a1->isSelected());
    EXPECT_FALSE(a2->isSelected());
    EXPECT_TRUE(other->isSelected());

    selectAll();
    m_modelMgr->deselect();
    EXPECT_FALSE(a1->isSelected());
    EXPECT_FALSE(a2->isSelected());
    EXPECT_FALSE(other->isSelected());
}

TEST_F(Selection, DeselectOfASessionWithoutFoldersDoesNothing)
{
    m_modelMgr->getSession()->getFolders()->clear();
    m_modelMgr->deselect();
    // Deselecting must not bring a folder back either.
    EXPECT_TRUE(m_modelMgr->getFolderIds()->empty());
    EXPECT_EQ(std::string::npos, logText().find("ERROR"));
}

// The ids lead to no sheet, although the point (5, 0) and the box would both hit the mark on A 1
// of the default folder. A lookup that fell back to that sheet would be noticed.
TEST_F(Selection, MissingSheetOrFolderIsLoggedAndRefused)
{
    const MarkPtr mark = stroke(m_sheet, {Point(0, 0), Point(10, 0)});
    struct Case {
        const char* folderId;
        const char* worksheetId;
    };
    const Case missing[] = {{"default", "A 2"}, {"nowhere", "A 1"}, {"", ""}};
    for (const Case& c : missing) {
        SCOPED_TRACE(testing::Message() << c.folderId << "/" << c.worksheetId);
        EXPECT_EQ(MarkPtr(), m_modelMgr->select(c.folderId, c.worksheetId, Point(5, 0), SET));
        const MarkSeqPtr found = m_modelMgr->select(c.folderId, c.worksheetId,
                                                    BoundingBox(Point(0, 0), Point(9, 9)), SET);
        // A refused drag gives an empty list, not null, unlike a refused click.
        ASSERT_TRUE(found.get() != 0);
        EXPECT_TRUE(found->empty());
        // Selected beforehand, so that a deselect reaching the wrong sheet would show; cleared
        // again afterwards for the next case and the last check.
        mark->setSelected(true);
        m_modelMgr->deselect(c.folderId, c.worksheetId);
        EXPECT_TRUE(mark->isSelected());
        mark->setSelected(false);
    }
    m_modelMgr->deselect("nowhere");

    // Three cases with three calls each, two selects and a deselect, log 9 worksheet errors. The
    // deselect of the unknown folder adds one folder error, which makes 10.
    EXPECT_EQ(10, logCount("ERROR: "));
    EXPECT_EQ(9, logCount("Assertion failed: worksheet.get() != 0, file "));
    EXPECT_EQ(1, logCount("Assertion failed: folder.get() != 0, file "));
    EXPECT_FALSE(mark->isSelected());
}

}  // namespace
