/*
 * Drives the window controller through page switches and checks which root scene stands, which
 * capture modes were asked for, and when replaced scenes go away. The landing page gives way to a
 * grid, which then stays the root while later pages are asked for. The landing page is torn down
 * during the switch but deleted only when queued work runs, and a QPointer shows the two moments
 * apart. m_captureModes collects the requests; some tests clear it to look at one switch alone.
 */
#include "support/AppFixture.h"

#include "zerOdori/navigation/GridViewController.h"
#include "zerOdori/navigation/LandingViewController.h"
#include "zerOdori/navigation/TopButtonViewController.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/scenes/SceneIds.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>

namespace {

using Corvane::HCI::CorvaneScene;
using Corvane::HCI::GridViewController;
using Corvane::HCI::LandingViewController;
using Corvane::HCI::TopButtonViewController;
using Corvane::TEST::processQueued;

class WindowControllerTest : public Corvane::TEST::AppFixture {};

TEST_F(WindowControllerTest, StartsOnTheLandingPageWithCaptureOff)
{
    auto& wc = controller();
    EXPECT_TRUE(qobject_cast<LandingViewController*>(wc.currentRootScene()));
    EXPECT_EQ(nullptr, wc.currentScene());
    // Exactly one entry: the start asks once for capture off.
    EXPECT_EQ((std::vector<bool>{false}), m_captureModes);
    EXPECT_EQ(QString("Halvern Inkora 1.0"), wc.window()->windowTitle());
    EXPECT_EQ(QSize(1004, 753), wc.window()->size());
    EXPECT_TRUE(wc.windowTimer()->isActive());
    EXPECT_EQ(1000, wc.windowTimer()->periodMs());
    EXPECT_EQ(1, m_updateQueries) << "the first window tick runs during the set-up";
    EXPECT_EQ(wc.contentView(), wc.currentRootScene()->view()->parentWidget());
}

// Ids that are not pages change no scene but still switch capture mode off.
TEST_F(WindowControllerTest, UnknownIdsChangeNoSceneAndTurnCaptureOff)
{
    auto& wc = controller();
    CorvaneScene* landing = wc.currentRootScene();
    // These ids fill the gaps between those in CaptureModeFollowsThePage; the two lists together
    // hold every number from 0 to 14. The call returns true here as well, so that result does not
    // mark an id as a page.
    for (int id : {1, 5, 7, 8, 10, 14, -1}) {
        SCOPED_TRACE(id);
        m_captureModes.clear();
        EXPECT_TRUE(wc.changeViewControllerNow(id));
        EXPECT_EQ((std::vector<bool>{false}), m_captureModes);
        EXPECT_EQ(landing, wc.currentRootScene());
        EXPECT_FALSE(landing->isTornDown());
    }
}

TEST_F(WindowControllerTest, CaptureModeFollowsThePage)
{
    auto& wc = controller();
    const struct {
        int id;
        bool capture;
    } cases[] = {{2, true},   {3, true},   {4, true},   {6, false}, {9, false},
                 {11, false}, {12, false}, {13, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_captureModes.clear();
        wc.changeViewControllerNow(c.id);
        // One request is expected per switch even when the mode stays the same: going from 2 to 3
        // gives {true} again.
        EXPECT_EQ((std::vector<bool>{c.capture}), m_captureModes);
    }
}

TEST_F(WindowControllerTest, TheFirstPageSwitchBuildsTheGridOnceWithItsBar)
{
    auto& wc = controller();
    QPointer<CorvaneScene> landing = wc.currentRootScene();
    wc.changeViewControllerNow(Corvane::HCI::SceneIds::Help);
    auto* grid = qobject_cast<GridViewController*>(wc.currentRootScene());
    ASSERT_NE(nullptr, grid);
    ASSERT_NE(nullptr, grid->topBoxController());
    // Still readable here, as the landing page is deleted only at processQueued() below; the bar
    // has to outlive that same call.
    EXPECT_TRUE(landing->isTornDown());
    EXPECT_EQ(grid->getTopBox(), grid->topBoxController()->view()->parentWidget());
    EXPECT_EQ((QList<CorvaneScene*>{grid}), wc.viewControllers());

    QPointer<TopButtonViewController> bar = grid->topBoxController();
    for (int id : {2, 6, 12, 9}) {
        wc.changeViewControllerNow(id);
        EXPECT_EQ(grid, wc.currentRootScene());
        EXPECT_EQ(bar, grid->topBoxController());
    }
    processQueued();
    EXPECT_TRUE(landing.isNull());
    EXPECT_FALSE(bar.isNull());
}

TEST_F(WindowControllerTest, ASwitchAskedFromAScenesSlotRunsAfterItReturns)
{
    auto& wc = controller();
    QPointer<CorvaneScene> landing = wc.currentRootScene();
    auto* captureButton = landing->view()->findChild<QPushButton*>("captureButton");
    ASSERT_NE(nullptr, captureButton);
    // click() runs the slot before it returns. Replacing the page inside it would pull down the
    // scene whose button is still handling the click, so the switch is left to the queue.
    captureButton->click();
    EXPECT_EQ(landing, wc.currentRootScene()) << "nothing changed inside the slot";
    EXPECT_FALSE(landing->isTornDown());
    processQueued();
    EXPECT_TRUE(qobject_cast<GridViewController*>(wc.currentRootScene()));
    EXPECT_TRUE(landing.isNull());
    EXPECT_EQ((std::vector<bool>{false, true}), m_captureModes);
}

TEST_F(WindowControllerTest, RemovingTheRootTearsDownEverythingInIt)
{
    auto& wc = controller();
    wc.changeViewControllerNow(Corvane::HCI::SceneIds::OneSheet);
    auto* grid = qobject_cast<GridViewController*>(wc.currentRootScene());
    ASSERT_NE(nullptr, grid);
    // grid and bar are plain pointers and are read after the removal, so no queued work may run
    // before the last of these checks.
    TopButtonViewController* bar = grid->topBoxController();
    wc.removeScene(grid);
    EXPECT_TRUE(grid->isTornDown());
    EXPECT_TRUE(bar->isTornDown());
    EXPECT_FALSE(bar->timer()->isActive());
    EXPECT_EQ(nullptr, wc.currentRootScene());
    EXPECT_TRUE(wc.viewControllers().isEmpty());
    wc.update();  // a tick after the removal touches nothing
}

}  // namespace

namespace {

// The window keeps its 1.333 ratio while the user resizes it.
TEST_F(WindowControllerTest, TheWindowKeepsItsAspectRatio)
{
    auto& wc = controller();
    wc.changeViewControllerNow(Corvane::HCI::SceneIds::Help);  // lifts the size limit
    wc.window()->show();
    // Asks for a ratio of about 2.22, which has to be corrected. The tolerance of 0.005 allows
    // about three pixels of width at a height of 600, where one pixel is worth 0.0017.
    wc.window()->resize(1333, 600);
    processQueued();
    const QSize content = wc.contentView()->size();
    EXPECT_NEAR(1.333, static_cast<double>(content.width()) / content.height(), 0.005)
        << content.width() << "x" << content.height();
}

}  // namespace
