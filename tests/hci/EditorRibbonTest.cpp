/*
 * Drives a ribbon that shows the previous, current and next sheet of a list, and checks its
 * position and the three ids after steps, jumps, clicks, refreshes and teardown. Sheets go into
 * the session first, then ribbon() builds and sets up the scene, because set-up shows the list as
 * it is at that moment. Tests that change the list afterwards do so to see what the ribbon does
 * with outdated contents. Walks are written as tables of steps, and one string holds all three
 * ids, so a failure shows the whole state.
 */
#include "support/EditorFixture.h"

#include "zerOdori/editor/EditorRibbon.h"
#include "zerOdori/sheets/WorksheetRendererView.h"
#include "zerOdori/widgets/HoverButton.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <string>

namespace {

using Corvane::HCI::EditorRibbon;
using Corvane::HCI::WorksheetRendererView;
using Corvane::TEST::processQueued;

class EditorRibbonTest : public Corvane::TEST::EditorFixture {
protected:
    void TearDown() override
    {
        // The scene comes down while its box still exists, and both go before the base fixture,
        // whose controller the ribbon was given. The pointer is null if the ribbon has already
        // been destroyed.
        if (m_ribbon) {
            m_ribbon->tearDownScene();
        }
        m_box.reset();
        EditorFixture::TearDown();
    }

    // A ribbon in a box of its own, set up as its parent page does.
    EditorRibbon& ribbon()
    {
        m_box = std::make_unique<QWidget>();
        m_box->resize(150, 660);
        m_ribbon = new EditorRibbon("EditorRibbon", &controller());
        Corvane::HCI::CorvaneScene::placeInBox(m_box.get(), m_ribbon->view());
        m_ribbon->setupScene();
        return *m_ribbon;
    }

    // "previous | current | next" as the ids say, and the thumbnails agree.
    static std::string shown(const EditorRibbon& r)
    {
        // Only the outer ids are compared with their thumbnails. The current pair may differ: past
        // the end of a shrunk list the id stays while the thumbnail is empty.
        const std::string text =
            (r.previousWorksheetId() + " | " + r.getWorksheetId() + " | " + r.nextWorksheetId())
                .toStdString();
        EXPECT_EQ(r.previousWorksheetId(), r.previousThumbnail()->getWorkSheetId()) << text;
        EXPECT_EQ(r.nextWorksheetId(), r.nextThumbnail()->getWorkSheetId()) << text;
        return text;
    }

    // One row of a walk: the direction, then the position and text expected after the step.
    struct Step {
        bool next;  // else prev
        uint32_t position;
        const char* shown;
    };

    // Steps the ribbon as the table says and checks where it is after each.
    static void walk(EditorRibbon& r, std::initializer_list<Step> steps)
    {
        for (const Step& s : steps) {
            // Every row fails at the same source line, so the trace names the step that went
            // wrong.
            SCOPED_TRACE(std::string(s.next ? "next" : "prev") + " to " +
                         std::to_string(s.position));
            if (s.next) {
                r.next();
            } else {
                r.prev();
            }
            EXPECT_EQ(s.position, r.position());
            EXPECT_EQ(s.shown, shown(r));
        }
    }

    std::unique_ptr<QWidget> m_box;
    // Observes the ribbon without owning it and turns null when the ribbon is destroyed.
    QPointer<EditorRibbon> m_ribbon;
};

TEST_F(EditorRibbonTest, SetUpShowsTheFirstTwoSheetsWithoutWrapping)
{
    sheetsInOrder({"A 3", "B 7", "V 1"});
    EditorRibbon& r = ribbon();
    EXPECT_EQ(" | A 3 | B 7", shown(r));
    EXPECT_EQ(q("A 3"), r.currentThumbnail()->getWorkSheetId());
    EXPECT_EQ(0u, r.position());
    EXPECT_EQ(2u, r.lastPosition());
    // Three sheets are enough to wrap, yet the previous slot is still empty here.
    EXPECT_FALSE(r.allowsWrapRound()) << "set-up never wraps";
    EXPECT_EQ(QString("ArrowUp"), r.upButton()->imageName());
    EXPECT_EQ(QString("ArrowDown"), r.downButton()->imageName());
}

// A walk through three sheets: wrapping starts with the first refresh.
TEST_F(EditorRibbonTest, ThreeSheetsWrapInBothDirections)
{
    sheetsInOrder({"A 3", "B 7", "V 1"});
    EditorRibbon& r = ribbon();
    // The first prev() stays at 0 and so refreshes nothing. The step to 1 does refresh, after
    // which next() from 2 reaches 0 with V 1 as the previous sheet.
    walk(r, {
                {false, 0, " | A 3 | B 7"},
                {true, 1, "A 3 | B 7 | V 1"},
                {true, 2, "B 7 | V 1 | A 3"},
                {true, 0, "V 1 | A 3 | B 7"},
                {false, 2, "B 7 | V 1 | A 3"},
                {false, 1, "A 3 | B 7 | V 1"},
            });
    EXPECT_TRUE(r.allowsWrapRound());
}

TEST_F(EditorRibbonTest, TwoSheetsStopAtBothEnds)
{
    sheetsInOrder({"A 3", "B 7"});
    EditorRibbon& r = ribbon();
    // Wrapping two sheets would put the same one on both sides, so a step at either end leaves
    // position and text as they were.
    walk(r, {
                {true, 1, "A 3 | B 7 | "},
                {true, 1, "A 3 | B 7 | "},
                {false, 0, " | A 3 | B 7"},
                {false, 0, " | A 3 | B 7"},
            });
    EXPECT_FALSE(r.allowsWrapRound());
}

TEST_F(EditorRibbonTest, ARefreshWithoutForceAtTheSamePositionIgnoresANewList)
{
    sheetsInOrder({"A 3", "B 7"});
    EditorRibbon& r = ribbon();
    // The fixture gave A 3 the time 1002 and B 7 1001, so 5000 puts C 1 at index 0.
    addSheet("C 1", 5000);
    r.update(false);
    EXPECT_EQ(" | A 3 | B 7", shown(r));
    r.update(true);
    EXPECT_EQ("B 7 | C 1 | A 3", shown(r)) << "three sheets now: the first wraps back";
}

TEST_F(EditorRibbonTest, MoveJumpsToAKnownSheetOnly)
{
    sheetsInOrder({"A 3", "B 7", "V 1"});
    EditorRibbon& r = ribbon();
    // The jump also refreshes, so wrapping is on and A 3 follows the last sheet.
    r.move("V 1");
    EXPECT_EQ(2u, r.position());
    EXPECT_EQ("B 7 | V 1 | A 3", shown(r));
    r.move("D 60");
    EXPECT_EQ(2u, r.position()) << "an unknown id leaves the position";
    EXPECT_EQ("B 7 | V 1 | A 3", shown(r));
}

// The first sheet of an empty session lands at the shown position: moving to
// it shows it although the position does not change.
TEST_F(EditorRibbonTest, MovingToTheFirstSheetOfAnEmptySessionShowsIt)
{
    EditorRibbon& r = ribbon();
    addSheet("V 1", 0);
    r.move("V 1");
    EXPECT_EQ(0u, r.position());
    EXPECT_EQ(" | V 1 | ", shown(r));
    EXPECT_EQ(q("V 1"), r.currentThumbnail()->getWorkSheetId());
}

TEST_F(EditorRibbonTest, AnEmptyListShowsNothingAndStepsNowhere)
{
    EditorRibbon& r = ribbon();
    EXPECT_EQ(" |  | ", shown(r));
    EXPECT_EQ(QString(), r.currentThumbnail()->getWorkSheetId());
    // An empty list has no last index, and size minus one would underflow in an unsigned position,
    // so both steps must stay at 0.
    r.next();
    EXPECT_EQ(0u, r.position());
    r.prev();
    EXPECT_EQ(0u, r.position());
    r.update(true);
    EXPECT_EQ(" |  | ", shown(r));
}

// An undo that drops sheets can leave the position past the end: nothing
// current is shown, the last current id stays, and no step leaves the list.
TEST_F(EditorRibbonTest, APositionPastTheEndOfAShrunkListIsBoundsChecked)
{
    sheetsInOrder({"A 3", "B 7", "V 1"});
    EditorRibbon& r = ribbon();
    r.move("V 1");
    removeSheet("V 1");
    removeSheet("B 7");
    // Even a forced refresh does not clamp the position: it stays 2 in a list of one.
    r.update(true);
    EXPECT_EQ(2u, r.position());
    EXPECT_EQ(q("V 1"), r.getWorksheetId()) << "the parent keeps its sheet";
    EXPECT_EQ(QString(), r.currentThumbnail()->getWorkSheetId());
    EXPECT_EQ(QString(), r.previousWorksheetId());
    EXPECT_EQ(QString(), r.nextWorksheetId());
    r.next();
    EXPECT_EQ(0u, r.position()) << "one sheet left: the last index";
    EXPECT_EQ(" | A 3 | ", shown(r));
}

TEST_F(EditorRibbonTest, WrappingBackOnAnEmptiedListStaysAtTheStart)
{
    sheetsInOrder({"A 3", "B 7", "V 1"});
    EditorRibbon& r = ribbon();
    // Going to 1 and back leaves the ribbon at 0 with wrapping on. Without wrapping, prev() at 0
    // would stay put anyway and the test would prove nothing, hence the assert.
    r.next();
    r.prev();
    ASSERT_TRUE(r.allowsWrapRound());
    for (const char* id : {"A 3", "B 7", "V 1"}) {
        removeSheet(id);
    }
    // No update follows the removals, so this step back from 0 meets the emptied list.
    r.prev();
    EXPECT_EQ(0u, r.position());
    r.update(true);
    EXPECT_EQ(" |  | ", shown(r));
}

TEST_F(EditorRibbonTest, ClickingTheOuterThumbnailsAndArrowsSteps)
{
    sheetsInOrder({"A 3", "B 7", "V 1"});
    EditorRibbon& r = ribbon();
    // From 0, the next thumbnail and the down arrow each lead to 1, and the previous thumbnail and
    // the up arrow lead back.
    QTest::mouseClick(r.nextThumbnail(), Qt::LeftButton);
    EXPECT_EQ(1u, r.position());
    QTest::mouseClick(r.currentThumbnail(), Qt::LeftButton);
    EXPECT_EQ(1u, r.position()) << "the current thumbnail does nothing";
    QTest::mouseClick(r.previousThumbnail(), Qt::LeftButton);
    EXPECT_EQ(0u, r.position());
    QTest::mouseClick(r.downButton(), Qt::LeftButton);
    EXPECT_EQ(1u, r.position());
    QTest::mouseClick(r.upButton(), Qt::LeftButton);
    EXPECT_EQ(0u, r.position());
}

TEST_F(EditorRibbonTest, TearDownReleasesTheThumbnailsOnce)
{
    sheetsInOrder({"A 3", "B 7"});
    EditorRibbon& r = ribbon();
    // Taken before the teardown, since the accessor returns null afterwards.
    QPointer<WorksheetRendererView> thumbnail = r.currentThumbnail();
    r.tearDownScene();
    EXPECT_EQ(QString(), r.getWorksheetId());
    EXPECT_EQ(nullptr, r.currentThumbnail());
    EXPECT_FALSE(r.allowsWrapRound());
    // A second teardown must be harmless, as the fixture's TearDown() may repeat it too. Steps and
    // forced refreshes after it must leave the position at 0.
    r.tearDownScene();
    r.next();
    r.update(true);
    EXPECT_EQ(0u, r.position());
    // The view may be deleted through the event queue, so its pointer is checked only after queued
    // events have run.
    processQueued();
    EXPECT_TRUE(thumbnail.isNull()) << "the view went with the scene";
}

}  // namespace
