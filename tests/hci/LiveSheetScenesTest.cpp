/*
 * Drives the one-, two- and four-sheet live pages through the scene controller and checks which
 * sheets their views show. A test adds sheets with chosen last event times, switches to a page,
 * then calls updateSheets or the shift and zoom methods directly, so no test waits for a timer to
 * fire. The pages rank sheets by last event time, newest first, and remember a last event time of
 * their own that decides whether an update moves anything. The expectations therefore depend on
 * the order of calls: sheets added before show() decide what the page starts with, and later ones
 * count only after updateSheets(false).
 */
#include "support/AppSheetFixture.h"

#include "zerOdori/live/My2SheetScene.h"
#include "zerOdori/live/My4SheetScene.h"
#include "zerOdori/live/SingleSheetScene.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/sheets/WorksheetRendererView.h"
#include "zerOdori/widgets/HoverButton.h"

#include "zerOdori/sheets/ZoomRule.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>

namespace {

using Corvane::HCI::HoverButton;
using Corvane::HCI::LiveSheetScene;
using Corvane::HCI::My2SheetScene;
using Corvane::HCI::My4SheetScene;
using Corvane::HCI::SingleSheetScene;
using Corvane::HCI::WorksheetRendererView;
using Corvane::TEST::processQueued;
namespace SceneIds = Corvane::HCI::SceneIds;

class LiveSheetScenesTest : public Corvane::TEST::AppSheetFixture {
protected:
    // The page as the window shows it, in the grid's centre box.
    template <typename Page>
    Page* show(int sceneId)
    {
        // The change takes effect within this call, so currentScene() below is already the new
        // page. qobject_cast gives null if the id leads to another page type. The check is an
        // EXPECT because gtest's ASSERT macros work only in functions returning void.
        controller().changeViewControllerNow(sceneId);
        auto* page = qobject_cast<Page*>(controller().currentScene());
        EXPECT_NE(nullptr, page);
        return page;
    }

    // Left view first, so that an expected list reads as the page looks.
    static QStringList shown(const My2SheetScene* page)
    {
        return {page->leftWorksheetId(), page->rightWorksheetId()};
    }
};

// ---- the one-sheet page ----

TEST_F(LiveSheetScenesTest, OneSheetPageOfAnEmptySessionShowsNoSheet)
{
    auto* page = show<SingleSheetScene>(SceneIds::OneSheet);
    EXPECT_EQ(QString(""), page->worksheetId());
    EXPECT_EQ(QString(""), page->renderer()->getWorkSheetId());
    // renderer() is there even without a sheet, while getRenderer() gives a view only when a sheet
    // is shown.
    EXPECT_EQ(nullptr, page->getRenderer());
    EXPECT_EQ(1000, page->pageTimer()->periodMs());
    EXPECT_TRUE(page->pageTimer()->isActive());
}

TEST_F(LiveSheetScenesTest, OneSheetPageComesBackToTheNewestOnlyWhenItIsWrittenAgain)
{
    addSheet("A 1", 100);
    const auto newest = addSheet("B 2", 200);
    auto* page = show<SingleSheetScene>(SceneIds::OneSheet);
    EXPECT_EQ(QString("B 2"), page->worksheetId());
    EXPECT_EQ(QString("B 2"), page->renderer()->getWorkSheetId());
    EXPECT_EQ(200, page->lastEventTime());
    EXPECT_EQ(page->renderer(), page->getRenderer());

    // Left goes to the older neighbour, right to the newer one.
    page->shiftLeft();
    EXPECT_EQ(QString("A 1"), page->worksheetId());
    page->updateSheets(false);
    EXPECT_EQ(QString("A 1"), page->worksheetId()) << "the newest was not written since the switch";

    // The page remembered 200 when it was shown, and only a later time brings it back: 200 against
    // 200 is no news.
    newest->setLastEventTime(200);
    page->updateSheets(false);
    EXPECT_EQ(QString("A 1"), page->worksheetId()) << "an event in the same second does not count";

    newest->setLastEventTime(201);
    page->updateSheets(false);
    EXPECT_EQ(QString("B 2"), page->worksheetId());
    EXPECT_EQ(201, page->lastEventTime());

    // The remembered time moves only when the page does, so it stays 201 here. The two-sheet page
    // differs: it takes over the newer time even when its views stay as they are.
    newest->setLastEventTime(202);
    page->updateSheets(false);
    EXPECT_EQ(201, page->lastEventTime()) << "writing on the shown newest changes nothing";
}

TEST_F(LiveSheetScenesTest, OneSheetPageFollowsANewSheet)
{
    addSheet("A 1", 100);
    auto* page = show<SingleSheetScene>(SceneIds::OneSheet);
    addSheet("C 7", 300);
    page->updateSheets(false);
    EXPECT_EQ(QString("C 7"), page->worksheetId());
    EXPECT_EQ(300, page->lastEventTime());
}

// Sheets of equal times stand in the byte order of their ids.
TEST_F(LiveSheetScenesTest, EqualTimesTakeTheByteOrderOfTheIds)
{
    // The ids first differ at '2' against '1', and '1' is the smaller byte, so "A 10" stands
    // before "A 2" and counts as the newest. Comparing the numbers would give the opposite order.
    addSheet("A 2", 100);
    addSheet("A 10", 100);
    auto* page = show<SingleSheetScene>(SceneIds::OneSheet);
    EXPECT_EQ(QString("A 10"), page->worksheetId());
}

TEST_F(LiveSheetScenesTest, OneSheetPageStepsWithinTheListWithoutWrapping)
{
    addSheet("A 1", 100);
    addSheet("A 2", 200);
    addSheet("A 3", 300);
    auto* page = show<SingleSheetScene>(SceneIds::OneSheet);
    page->shiftRight();
    EXPECT_EQ(QString("A 3"), page->worksheetId()) << "at the newest already";
    page->shiftLeft();
    page->shiftLeft();
    EXPECT_EQ(QString("A 1"), page->worksheetId());
    page->shiftLeft();
    EXPECT_EQ(QString("A 1"), page->worksheetId()) << "at the oldest already";
    page->shiftRight();
    EXPECT_EQ(QString("A 2"), page->worksheetId());
    EXPECT_EQ(300, page->lastEventTime()) << "stepping keeps the remembered time";

    // A removed sheet stays on the page until an update. Without a place in the list it has no
    // neighbours, so neither step finds a sheet to go to.
    removeSheet("A 2");
    page->shiftLeft();
    page->shiftRight();
    EXPECT_EQ(QString("A 2"), page->worksheetId()) << "a shown sheet not in the list does not step";
}

TEST_F(LiveSheetScenesTest, OneSheetPageEmptiedShowsNoSheet)
{
    addSheet("A 1", 100);
    auto* page = show<SingleSheetScene>(SceneIds::OneSheet);
    // The update clears the shown id but keeps the remembered time of 100.
    removeSheet("A 1");
    page->updateSheets(false);
    EXPECT_EQ(QString(""), page->worksheetId());
    EXPECT_EQ(100, page->lastEventTime());
}

TEST_F(LiveSheetScenesTest, ZoomStepsStayWithinTheirLimits)
{
    // Each pair of rows encloses one limit, and it is the product that is tested, not the starting
    // zoom: the upper limit lies between 3.9592 and 4.1006, the lower between 0.0495 and 0.0566.
    const struct {
        float zoom;
        float factor;
        bool accepted;
    } cases[] = {
        {2.9f, Corvane::HCI::ZoomRule::C_IN, false},    // 4.1006
        {2.8f, Corvane::HCI::ZoomRule::C_IN, true},     // 3.9592
        {0.07f, Corvane::HCI::ZoomRule::C_OUT, false},  // 0.0495
        {0.08f, Corvane::HCI::ZoomRule::C_OUT, true},   // 0.0566
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        // No zoom product is negative, so a -1 still there after the call shows that a refused
        // step leaves the output alone.
        float product = -1;
        EXPECT_EQ(c.accepted, Corvane::HCI::ZoomRule::step(c.zoom, c.factor, &product));
        EXPECT_FLOAT_EQ(c.accepted ? c.zoom * c.factor : -1.0f, product);
    }
}

TEST_F(LiveSheetScenesTest, OneSheetPageZoomsItsView)
{
    addSheet("A 1", 100);
    auto* page = show<SingleSheetScene>(SceneIds::OneSheet);
    WorksheetRendererView* view = page->renderer();
    view->setZoom(1.0f);
    page->zoomIn();
    EXPECT_FLOAT_EQ(1.414f, view->zoom());
    // A sheet measures 2121 by 3000 pixels at zoom 1, so one step in gives 2999 by 4242 after
    // rounding.
    EXPECT_EQ(QSize(qRound(2121 * 1.414f), qRound(3000 * 1.414f)), view->size());
    // A refused step leaves the zoom where it was; it is not clamped to the limit.
    view->setZoom(2.9f);
    page->zoomIn();
    EXPECT_FLOAT_EQ(2.9f, view->zoom());
    view->setZoom(0.07f);
    page->zoomOut();
    EXPECT_FLOAT_EQ(0.07f, view->zoom());
}

TEST_F(LiveSheetScenesTest, PageButtonsChangeThePage)
{
    // The rows cover each ordered pair of the three pages.
    const struct {
        int from;
        const char* button;
        int to;
    } cases[] = {
        {SceneIds::OneSheet, "twoSheetButton", SceneIds::TwoSheets},
        {SceneIds::OneSheet, "fourSheetButton", SceneIds::FourSheets},
        {SceneIds::TwoSheets, "singleSheetButton", SceneIds::OneSheet},
        {SceneIds::TwoSheets, "fourSheetButton", SceneIds::FourSheets},
        {SceneIds::FourSheets, "singleSheetButton", SceneIds::OneSheet},
        {SceneIds::FourSheets, "twoSheetButton", SceneIds::TwoSheets},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        controller().changeViewControllerNow(c.from);
        auto* button = controller().currentScene()->view()->findChild<HoverButton*>(c.button);
        ASSERT_NE(nullptr, button);
        button->click();
        // A click changes the page through the event queue, unlike changeViewControllerNow, so the
        // scene id may be read only after the queue has run.
        processQueued();
        EXPECT_EQ(c.to, controller().getCurrentSceneID());
        EXPECT_EQ(m_captureModes.back(), true);
    }
}

TEST_F(LiveSheetScenesTest, EveryButtonHasItsPicture)
{
    for (int id : {SceneIds::OneSheet, SceneIds::TwoSheets, SceneIds::FourSheets}) {
        SCOPED_TRACE(id);
        controller().changeViewControllerNow(id);
        const auto buttons = controller().currentScene()->view()->findChildren<HoverButton*>();
        // Two of the six are the page buttons of the test above. Adding or removing a button on
        // one page means changing this number.
        EXPECT_EQ(6, buttons.size());
        for (HoverButton* button : buttons) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_TRUE(button->hasPicture());
            EXPECT_FALSE(button->toolTip().isEmpty());
        }
    }
}

TEST_F(LiveSheetScenesTest, AHiddenPageDoesNotFollow)
{
    addSheet("A 1", 100);
    auto* page = show<SingleSheetScene>(SceneIds::OneSheet);
    // A 2 is newer and would be shown at the next update if the page were visible.
    page->setViewHidden(true);
    addSheet("A 2", 200);
    page->updateSheets(false);
    EXPECT_EQ(QString("A 1"), page->worksheetId());
}

TEST_F(LiveSheetScenesTest, TearDownStopsThePageAndItsViews)
{
    addSheet("A 1", 100);
    auto* page = show<SingleSheetScene>(SceneIds::OneSheet);
    // The page change may destroy the view. QPointer turns null in that case, so the check below
    // runs only on a view that still exists.
    QPointer<WorksheetRendererView> view = page->renderer();
    controller().changeViewControllerNow(SceneIds::FourSheets);
    // The page is still used after the change, so the controller has to keep a torn-down page
    // alive for a while.
    EXPECT_TRUE(page->isTornDown());
    EXPECT_FALSE(page->pageTimer()->isActive());
    if (view) {
        EXPECT_EQ(nullptr, view->redrawTimer());
    }
    // These calls have no expectation of their own: a torn-down page has to take a late update or
    // step without crashing.
    page->updateSheets(false);
    page->shiftLeft();
}

// ---- the two-sheet page ----

TEST_F(LiveSheetScenesTest, TwoSheetPageWithOneSheetShowsItLeft)
{
    addSheet("A 1", 100);
    auto* page = show<My2SheetScene>(SceneIds::TwoSheets);
    EXPECT_EQ((QStringList{"A 1", ""}), shown(page));
    EXPECT_EQ(page->leftRenderer(), page->getRenderer());
    EXPECT_EQ(100, page->lastEventTime());
}

TEST_F(LiveSheetScenesTest, TwoSheetPageOfAnEmptySessionShowsNone)
{
    auto* page = show<My2SheetScene>(SceneIds::TwoSheets);
    EXPECT_EQ((QStringList{"", ""}), shown(page));
    EXPECT_EQ(nullptr, page->getRenderer());
}

// The newest N and the second S: the view that shows S keeps it.
TEST_F(LiveSheetScenesTest, TwoSheetPlacementKeepsTheSecondNewestWhereItIs)
{
    // The times don't matter here, since activateSortedSheets is given the newest and the second
    // newest by id.
    for (const char* id : {"N 1", "S 1", "X 1", "Y 1"}) {
        addSheet(id);
    }
    auto* page = show<My2SheetScene>(SceneIds::TwoSheets);
    // If either view shows N, nothing moves, even when S is not shown. Otherwise the view with S
    // keeps it and the other takes N. With neither shown, S goes left and N goes right.
    const struct {
        const char* name;
        QStringList before;
        QStringList after;
    } cases[] = {
        {"left shows the newest", {"N 1", "X 1"}, {"N 1", "X 1"}},
        {"right shows the newest", {"X 1", "N 1"}, {"X 1", "N 1"}},
        {"right shows the second", {"X 1", "S 1"}, {"N 1", "S 1"}},
        {"left shows the second", {"S 1", "X 1"}, {"S 1", "N 1"}},
        {"neither", {"X 1", "Y 1"}, {"S 1", "N 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->activate(page->leftRenderer(), c.before[0]);
        page->activate(page->rightRenderer(), c.before[1]);
        page->activateSortedSheets("N 1", "S 1");
        EXPECT_EQ(c.after, shown(page));
        // The page and its view each hold the sheet's id, and the two have to agree after a
        // placement.
        EXPECT_EQ(c.after[0], page->leftRenderer()->getWorkSheetId());
        EXPECT_EQ(c.after[1], page->rightRenderer()->getWorkSheetId());
    }
}

TEST_F(LiveSheetScenesTest, TwoSheetPageRemembersEveryNewerTimeAndPlacesTheNewest)
{
    addSheet("A 1", 100);
    const auto second = addSheet("A 2", 200);
    auto* page = show<My2SheetScene>(SceneIds::TwoSheets);
    // When the page is first shown the newest goes left, unlike the "neither" case above, where it
    // goes right.
    EXPECT_EQ((QStringList{"A 2", "A 1"}), shown(page));
    EXPECT_EQ(200, page->lastEventTime());

    second->setLastEventTime(250);
    page->updateSheets(false);
    EXPECT_EQ(250, page->lastEventTime()) << "the time follows though no view changes";
    EXPECT_EQ((QStringList{"A 2", "A 1"}), shown(page));

    addSheet("A 3", 300);
    page->updateSheets(false);
    EXPECT_EQ((QStringList{"A 2", "A 3"}), shown(page)) << "A 2 stays where it is";
    EXPECT_EQ(page->rightRenderer(), page->getRenderer());
}

TEST_F(LiveSheetScenesTest, TwoSheetPageStepsAlongNeighbours)
{
    // The ids run against the times, so the expected order P, Q, R can come only from the times.
    addSheet("R 1", 100);
    addSheet("Q 1", 200);
    addSheet("P 1", 300);
    auto* page = show<My2SheetScene>(SceneIds::TwoSheets);
    ASSERT_EQ((QStringList{"P 1", "Q 1"}), shown(page));
    page->shiftRight();
    EXPECT_EQ((QStringList{"P 1", "Q 1"}), shown(page)) << "P is the newest";
    page->shiftLeft();
    EXPECT_EQ((QStringList{"P 1", "R 1"}), shown(page)) << "only R is left: the left view keeps P";
    page->shiftLeft();
    EXPECT_EQ((QStringList{"P 1", "R 1"}), shown(page)) << "the shown sheets are no neighbours";

    // Q and R are neighbours again, and only P is newer than both.
    page->activate(page->leftRenderer(), "Q 1");
    page->shiftRight();
    EXPECT_EQ((QStringList{"Q 1", "P 1"}), shown(page)) << "k = 1: the right view takes P";
}

TEST_F(LiveSheetScenesTest, TwoSheetPageStepsAPairAtATime)
{
    for (int i = 1; i <= 6; ++i) {
        addSheet("A " + std::to_string(i), 100 * i);
    }
    auto* page = show<My2SheetScene>(SceneIds::TwoSheets);
    ASSERT_EQ((QStringList{"A 6", "A 5"}), shown(page));
    // The two sheets older than A 5 are A 4 and A 3; the right view takes the nearer one, A 4, and
    // the left takes A 3.
    page->shiftLeft();
    EXPECT_EQ((QStringList{"A 3", "A 4"}), shown(page)) << "the right view shows the newer";
    page->shiftRight();
    EXPECT_EQ((QStringList{"A 6", "A 5"}), shown(page)) << "k = 2: right takes A 5, then left A 6";
}

TEST_F(LiveSheetScenesTest, TwoSheetPageZoomIsDecidedByTheLeftView)
{
    addSheet("A 1", 100);
    addSheet("A 2", 200);
    auto* page = show<My2SheetScene>(SceneIds::TwoSheets);
    WorksheetRendererView* left = page->leftRenderer();
    WorksheetRendererView* right = page->rightRenderer();
    // The left view's step to 4.1006 is refused, so the right view stays at 1.0 although its own
    // step would fit.
    left->setZoom(2.9f);
    right->setZoom(1.0f);
    page->zoomIn();
    EXPECT_FLOAT_EQ(2.9f, left->zoom());
    EXPECT_FLOAT_EQ(1.0f, right->zoom());
    left->setZoom(1.0f);
    // 3.0 * 1.414 is 4.242, a product ZoomRule::step refuses, yet the right view follows because
    // the left view's step is accepted.
    right->setZoom(3.0f);
    page->zoomIn();
    EXPECT_FLOAT_EQ(1.414f, left->zoom());
    EXPECT_FLOAT_EQ(3.0f * 1.414f, right->zoom()) << "the right view may leave the range";
}

// ---- the four-sheet page ----

TEST_F(LiveSheetScenesTest, FourSheetPageStartsWithTheNewestFour)
{
    addSheet("A 1", 100);
    addSheet("A 2", 200);
    auto* page = show<My4SheetScene>(SceneIds::FourSheets);
    EXPECT_EQ((QStringList{"A 2", "A 1", "", ""}), page->worksheetIds());
    EXPECT_EQ(page->rendererAt(0), page->getRenderer());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(page->worksheetIds()[i], page->rendererAt(i)->getWorkSheetId());
    }
}

TEST_F(LiveSheetScenesTest, FourSheetPageOfAnEmptySessionStillOffersViewOne)
{
    auto* page = show<My4SheetScene>(SceneIds::FourSheets);
    EXPECT_EQ((QStringList{"", "", "", ""}), page->worksheetIds());
    // The one- and two-sheet pages give null here; this page gives its first view even without a
    // sheet.
    EXPECT_EQ(page->rendererAt(0), page->getRenderer());
}

// A new newest sheet shifts every view of the four-sheet page by one: the
// sheets that move to another view bring their picture along, and only the
// new sheet is drawn. The picture each view shows is its sheet's.
TEST_F(LiveSheetScenesTest, FourSheetPageDrawsOnlyTheSheetNewlyShown)
{
    for (int i = 1; i <= 4; ++i) {
        const auto sheet = addSheet("A " + std::to_string(i), 100 * i);
        for (int m = 0; m < 20; ++m) {
            // The marks lie at a different height on each sheet, 300 to 700 on A 1 and 1200 to
            // 1600 on A 4, so a view left with another sheet's picture would not match its redrawn
            // one below.
            addMark(sheet, 0xFF0000FF, {{100 + 90 * m, 300 * i}, {150 + 90 * m, 300 * i + 400}});
        }
    }
    auto* page = show<My4SheetScene>(SceneIds::FourSheets);
    // pixelsDrawn() is a running total for each view, so a single change is measured as the
    // difference of two sums. Grabbing a view first makes it paint, so that the drawing is
    // counted.
    const auto drawnNow = [page] {
        int64_t drawn = 0;
        for (int i = 0; i < My4SheetScene::C_VIEWS; ++i) {
            page->rendererAt(i)->grab();
            drawn += page->rendererAt(i)->pixelsDrawn();
        }
        return drawn;
    };
    const int64_t before = drawnNow();
    // The cast comes before the multiplication so that the product is computed in 64 bits.
    const int64_t oneView = static_cast<int64_t>(page->rendererAt(0)->sheetPixels().width()) *
                            page->rendererAt(0)->sheetPixels().height();
    addSheet("B 1", 600);
    page->updateSheets(false);
    ASSERT_EQ((QStringList{"B 1", "A 4", "A 3", "A 2"}), page->worksheetIds());
    // Drawing all four views afresh would exceed the one-view bound, and zero would mean that B 1
    // was never drawn.
    const int64_t shift = drawnNow() - before;
    EXPECT_GT(shift, 0);
    EXPECT_LE(shift, oneView) << "the new sheet alone";
    for (int i = 1; i < My4SheetScene::C_VIEWS; ++i) {
        WorksheetRendererView* view = page->rendererAt(i);
        // The grab has to come before redraw(true), which draws the sheet afresh for the
        // comparison. View 1 is left out because its sheet was not moved there from another view.
        const QImage moved = view->grab().toImage();
        view->redraw(true);
        EXPECT_EQ(view->grab().toImage(), moved) << "view " << i + 1 << " shows its own sheet";
    }
}

TEST_F(LiveSheetScenesTest, FourSheetPageMovesOnlyForAnUnshownSheet)
{
    for (int i = 1; i <= 4; ++i) {
        addSheet("A " + std::to_string(i), 100 * i);
    }
    auto* page = show<My4SheetScene>(SceneIds::FourSheets);
    ASSERT_EQ((QStringList{"A 4", "A 3", "A 2", "A 1"}), page->worksheetIds());
    const auto oldest = Corvane::FACADE::Model::getInstance()->getWorksheet("A 1");
    // A 1 becomes the newest, but the newest four are still the four on show, so only the
    // remembered time changes.
    oldest->setLastEventTime(500);
    page->updateSheets(false);
    EXPECT_EQ((QStringList{"A 4", "A 3", "A 2", "A 1"}), page->worksheetIds())
        << "all four are shown, though in another order";
    EXPECT_EQ(500, page->lastEventTime());

    // The window is now filled by time: 600, 500, 400, 300. A 2 with 200 drops out, and A 1 takes
    // the place its time of 500 gives it.
    addSheet("B 1", 600);
    page->updateSheets(false);
    EXPECT_EQ((QStringList{"B 1", "A 1", "A 4", "A 3"}), page->worksheetIds());
    EXPECT_EQ(600, page->lastEventTime());
}

TEST_F(LiveSheetScenesTest, FourSheetPageStepsItsWindowUntilTheOldestShows)
{
    // Five sheets leave room for a single step: the window starts at A 5 or at A 4, and it stops
    // once A 1 is in the last view.
    for (int i = 1; i <= 5; ++i) {
        addSheet("A " + std::to_string(i), 100 * i);
    }
    auto* page = show<My4SheetScene>(SceneIds::FourSheets);
    page->shiftLeft();
    EXPECT_EQ((QStringList{"A 4", "A 3", "A 2", "A 1"}), page->worksheetIds());
    page->shiftLeft();
    EXPECT_EQ((QStringList{"A 4", "A 3", "A 2", "A 1"}), page->worksheetIds());
    page->shiftRight();
    EXPECT_EQ((QStringList{"A 5", "A 4", "A 3", "A 2"}), page->worksheetIds());
    page->shiftRight();
    EXPECT_EQ((QStringList{"A 5", "A 4", "A 3", "A 2"}), page->worksheetIds());
}

TEST_F(LiveSheetScenesTest, FourSheetPageWithFourSheetsNeverMoves)
{
    // The three sheets fit into the window together, so there is nothing to step to and the fourth
    // view stays empty.
    for (int i = 1; i <= 3; ++i) {
        addSheet("A " + std::to_string(i), 100 * i);
    }
    auto* page = show<My4SheetScene>(SceneIds::FourSheets);
    page->shiftLeft();
    page->shiftRight();
    EXPECT_EQ((QStringList{"A 3", "A 2", "A 1", ""}), page->worksheetIds());
}

TEST_F(LiveSheetScenesTest, FourSheetPageWhoseFirstSheetVanished)
{
    for (int i = 1; i <= 3; ++i) {
        addSheet("A " + std::to_string(i), 100 * i);
    }
    auto* page = show<My4SheetScene>(SceneIds::FourSheets);
    // A 2 and A 1 remain, so k is 2 for the missing first sheet. One step right starts the window
    // at 1, counting the newest as 0, which is A 1 with nothing after it.
    removeSheet("A 3");
    page->shiftRight();
    EXPECT_EQ((QStringList{"A 1", "", "", ""}), page->worksheetIds())
        << "k is the list's length: the oldest in view 1";
    // A 2 is still in the list, yet no view shows it: k is now 1, and a window starting there or
    // further on holds no sheet.
    removeSheet("A 1");
    page->shiftLeft();
    EXPECT_EQ((QStringList{"", "", "", ""}), page->worksheetIds());
}

TEST_F(LiveSheetScenesTest, FourSheetPageZoomsEachViewOnItsOwn)
{
    for (int i = 1; i <= 4; ++i) {
        addSheet("A " + std::to_string(i), 100 * i);
    }
    auto* page = show<My4SheetScene>(SceneIds::FourSheets);
    // The steps to 4.1006 and 4.242 are refused and those to 1.414 and 0.707 accepted, each
    // without regard to the other views. On the two-sheet page the right view's 3.0 did become
    // 4.242.
    const float zooms[] = {1.0f, 2.9f, 0.5f, 3.0f};
    for (int i = 0; i < 4; ++i) {
        page->rendererAt(i)->setZoom(zooms[i]);
    }
    page->zoomIn();
    const float expected[] = {1.414f, 2.9f, 0.707f, 3.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(expected[i], page->rendererAt(i)->zoom());
    }
}

}  // namespace
