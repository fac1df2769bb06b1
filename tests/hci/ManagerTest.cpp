/*
 * Takes a Manager from launch to termination and checks the window, the landing page and the host
 * around it, then checks on a bare frame how its close handler decides. The Manager tests keep one
 * order: launch, look, close the window, terminate.
 */
#include "support/AppFixture.h"

#include "zerOdori/app/Manager.h"
#include "zerOdori/navigation/LandingViewController.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/SceneTimer.h"

#include "host/Host.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

using Corvane::HCI::CorvaneScene;
using Corvane::HCI::Manager;
using Corvane::HCI::Platform::MainWindowFrame;

class ManagerTest : public Corvane::TEST::AppFixture {};

TEST_F(ManagerTest, StartsTheHostShowsTheLandingPageAndStopsEverythingAtTheEnd)
{
    Manager manager;
    manager.applicationDidFinishLaunching();
    auto* wc = manager.windowController();
    ASSERT_NE(nullptr, wc);
    EXPECT_TRUE(wc->window()->isVisible());
    EXPECT_TRUE(qobject_cast<Corvane::HCI::LandingViewController*>(wc->currentRootScene()));
    EXPECT_EQ(wc->manager(), &manager);
    // A QPointer turns null when its object is deleted, so it can still be asked after the
    // termination, when a plain pointer would dangle.
    QPointer<CorvaneScene> landing = wc->currentRootScene();

    EXPECT_TRUE(wc->window()->close()) << "nothing unsaved: the quit goes on";
    manager.applicationWillTerminate();

    EXPECT_TRUE(landing.isNull()) << "torn down and deleted at once, the loop being over";
    EXPECT_EQ(nullptr, manager.windowController());
    // A host still running would stop the program here (start while running).
    Corvane::HOST::Host::getInstance()->start();
    // Stops the host this test has just started itself, so that it is not left running for the
    // next test.
    Corvane::HOST::Host::getInstance()->stop();
}

// The menu bar lies inside the window on this desktop: the pages' area, not
// the window, is 1004 x 753 and keeps the ratio, the landing page included.
TEST_F(ManagerTest, TheLandingPageHasItsWholeAreaBesideTheMenuBar)
{
    Manager manager;
    manager.applicationDidFinishLaunching();
    auto* wc = manager.windowController();
    // The sizes are read only after the pending layout events have been handled.
    Corvane::TEST::processQueued();
    EXPECT_EQ(QSize(1004, 753), wc->contentView()->size());
    EXPECT_EQ(wc->contentView()->size(), wc->currentRootScene()->view()->size());

    EXPECT_TRUE(wc->window()->close());
    manager.applicationWillTerminate();
}

TEST(MainWindowFrameTest, TheCloseHandlerCanKeepTheWindowOpen)
{
    for (bool mayClose : {false, true}) {
        SCOPED_TRACE(mayClose);
        // Each pass gets a new frame and a new counter. With false, close() returns false and the
        // frame stays visible; with true it is hidden. In both cases the handler is asked exactly
        // once.
        MainWindowFrame frame;
        int asked = 0;
        frame.setCloseHandler([&] {
            ++asked;
            return mayClose;
        });
        frame.show();
        EXPECT_EQ(mayClose, frame.close());
        EXPECT_EQ(!mayClose, frame.isVisible());
        EXPECT_EQ(1, asked);
    }
}

}  // namespace
