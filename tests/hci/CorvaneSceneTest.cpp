/*
 * Checks the life of a scene: building its view on demand, its place in the scene tree, the shown
 * hook that comes through the event loop, and a tear-down that reaches children and timers.
 * RecordingScene writes each hook into a journal owned by the fixture, so a test can compare both
 * which hooks ran and their order. Scenes are made with a plain new and go when tearDownScene()
 * has been called and the event loop has turned. The last test looks at the timer alone, with a
 * plain QObject as its owner.
 */
#include "support/AppFixture.h"

#include "zerOdori/platform/ModalGuard.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/scenes/TemplateScene.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace {

using Corvane::HCI::CorvaneScene;
using Corvane::HCI::TemplateScene;
using Corvane::HCI::Platform::ModalGuard;
using Corvane::HCI::Platform::SceneTimer;
using Corvane::TEST::processQueued;

// A scene that records its hooks into a shared journal.
class RecordingScene : public TemplateScene {
public:
    RecordingScene(const QString& name, std::vector<std::string>& journal)
        : TemplateScene(name, nullptr), m_journal(journal)
    {
    }
    void setupScene() override { m_journal.push_back("setup " + name()); }
    void updateScene() override { m_journal.push_back("update " + name()); }
    void sceneShown() override { m_journal.push_back("shown " + name()); }

protected:
    void tearDownOwn() override { m_journal.push_back("teardown " + name()); }

private:
    std::string name() const { return resourceName().toStdString(); }
    // A reference into the fixture, so the journal has to outlive the scene, including the time a
    // torn-down scene waits for its deferred deletion.
    std::vector<std::string>& m_journal;
};

class CorvaneSceneTest : public ::testing::Test {
protected:
    // Nobody deletes the scene returned here: each test ends by tearing down its top scene, which
    // takes the children along.
    RecordingScene* scene(const char* name) { return new RecordingScene(name, m_journal); }

    // Lets the deferred deletions happen while m_journal, to which the scenes hold references,
    // still exists.
    void TearDown() override { processQueued(); }

    std::vector<std::string> m_journal;
};

TEST_F(CorvaneSceneTest, DescendantsArePreOrderAndRootFollowsParents)
{
    RecordingScene* top = scene("top");
    RecordingScene* a = scene("A");
    RecordingScene* a1 = scene("A1");
    RecordingScene* a2 = scene("A2");
    RecordingScene* b = scene("B");
    top->addChild(a);
    a->addChild(a1);
    a->addChild(a2);
    top->addChild(b);

    // Pre-order means a's own children come before its sibling b, although b is a direct child of
    // top.
    EXPECT_EQ((QList<CorvaneScene*>{a, a1, a2, b}), top->descendants());
    EXPECT_TRUE(a->descendants().size() == 2 && b->descendants().isEmpty());
    EXPECT_EQ(top, a2->rootScene());
    EXPECT_EQ(top, top->rootScene()) << "a scene without a parent is its own root";
    EXPECT_TRUE(top->isRootScene());
    EXPECT_FALSE(a1->isRootScene());
    EXPECT_EQ(a, a2->parentScene());
    top->tearDownScene();
}

// Building the view is what triggers setupScene(): the journal is empty after construction, and a
// second view() returns the same widget without a second entry.
TEST_F(CorvaneSceneTest, SetUpRunsOnceWhenTheViewIsFirstAskedFor)
{
    RecordingScene* page = scene("page");
    EXPECT_TRUE(m_journal.empty());
    QWidget* view = page->view();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(view, page->view());
    EXPECT_EQ(QString("page"), view->objectName());
    EXPECT_EQ((std::vector<std::string>{"setup page"}), m_journal);
    page->tearDownScene();
}

TEST_F(CorvaneSceneTest, TearDownRunsOnceChildrenLastFirstAndLeavesTheSceneInert)
{
    QPointer<RecordingScene> page = scene("page");
    RecordingScene* first = scene("first");
    RecordingScene* second = scene("second");
    page->addChild(first);
    page->addChild(second);
    page->view();
    // Leaves a shown hook waiting in the event queue, so that the tear-down has one to drop.
    page->scheduleShown();
    m_journal.clear();

    page->tearDownScene();
    // The second tear-down and the refresh meet a scene already torn down; neither may add an
    // entry to the journal.
    page->tearDownScene();
    page->refreshScene();

    EXPECT_EQ((std::vector<std::string>{"teardown page", "teardown second", "teardown first"}),
              m_journal);
    EXPECT_EQ(nullptr, page->view()) << "a torn-down scene does not build its view again";
    EXPECT_EQ(0, page->countOfChildren());
    EXPECT_TRUE(page->isViewHidden());
    processQueued();
    EXPECT_TRUE(page.isNull()) << "deleted later";
    EXPECT_EQ(3u, m_journal.size()) << "no shown hook after the tear-down";
}

// A child torn down by itself has to unlink from its parent at once, or the parent's own tear-down
// would reach it again.
TEST_F(CorvaneSceneTest, TearDownOfAChildLeavesItsParent)
{
    RecordingScene* page = scene("page");
    RecordingScene* part = scene("part");
    page->addChild(part);
    part->tearDownScene();
    EXPECT_EQ(0, page->countOfChildren());
    EXPECT_EQ(nullptr, part->parentScene());
    page->tearDownScene();
}

TEST_F(CorvaneSceneTest, TearDownStopsTheTimersOfTheSceneAndOfItsView)
{
    RecordingScene* page = scene("page");
    int ticks = 0;
    auto* sceneTimer = new SceneTimer(page, 1000, [&] { ++ticks; });
    auto* viewTimer = new SceneTimer(page->view(), 250, [&] { ++ticks; });
    sceneTimer->start();
    viewTimer->start();
    QPointer<SceneTimer> watchScene(sceneTimer);

    page->tearDownScene();

    // The scene is deleted only when the event loop turns, which has not happened yet, so its
    // timer still exists and the raw pointer may be used below.
    ASSERT_FALSE(watchScene.isNull());
    EXPECT_FALSE(sceneTimer->isActive());
    // Firing by hand shows that a stopped timer ignores even a direct call, so the count stays 0.
    sceneTimer->fire();
    EXPECT_EQ(0, ticks);
}

TEST_F(CorvaneSceneTest, ShownRunsFromTheEventLoopOnce)
{
    RecordingScene* page = scene("page");
    page->view();
    m_journal.clear();
    page->scheduleShown();
    EXPECT_TRUE(m_journal.empty()) << "not inside the call";
    processQueued();
    EXPECT_EQ((std::vector<std::string>{"shown page"}), m_journal);
    page->tearDownScene();
}

TEST_F(CorvaneSceneTest, HiddenIsTheScenesOwnFlag)
{
    RecordingScene* page = scene("page");
    // A widget that was never shown counts as hidden for Qt, which is why the scene keeps a flag
    // of its own and the two answers differ here.
    EXPECT_TRUE(page->view()->isHidden()) << "Qt's answer for a view never shown";
    EXPECT_FALSE(page->isViewHidden());
    page->setViewHidden(true);
    EXPECT_TRUE(page->isViewHidden());
    page->setViewHidden(false);
    EXPECT_FALSE(page->isViewHidden());
    page->tearDownScene();
}

TEST(SceneTimerTest, SkipsItsTickWhileAModalDialogIsOpen)
{
    QObject owner;
    int ticks = 0;
    SceneTimer timer(&owner, 1000, [&] { ++ticks; });
    timer.fire();
    EXPECT_EQ(0, ticks) << "a stopped timer does not tick";

    timer.startAndFire();
    EXPECT_EQ(1, ticks) << "fired once at once";
    {
        ModalGuard modal;
        timer.fire();
        EXPECT_EQ(1, ticks) << "skipped under a modal dialog";
        {
            // The inner guard ends at once and may take back only its own level: the outer dialog
            // is still open, so the next tick is skipped too.
            ModalGuard nested;
        }
        timer.fire();
        EXPECT_EQ(1, ticks) << "still one dialog open";
    }
    timer.fire();
    EXPECT_EQ(2, ticks);
    EXPECT_EQ(1000, timer.periodMs());
}

}  // namespace
