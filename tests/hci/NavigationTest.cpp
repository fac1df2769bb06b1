/*
 * Drives the navigation bar, the grid and the landing page through the window controller and
 * checks which buttons are highlighted, alarmed or pictured. The bar's tests go through grid(),
 * which leaves the landing page, and find their widgets by object name below it. Pen and dongle
 * state travels from the simulated receiver through the host into the Model, and a tick carries it
 * from there to the widgets. A test therefore changes the Model or the receiver first, waits for
 * the Model where the host is involved, and only then calls refreshScene() or update().
 */
#include "support/AppFixture.h"

#include "zerOdori/navigation/GridViewController.h"
#include "zerOdori/navigation/LandingViewController.h"
#include "zerOdori/navigation/TopButtonViewController.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/widgets/CorvaneImageView.h"
#include "zerOdori/widgets/HoverButton.h"

#include "facade/Control.h"
#include "facade/Model.h"
#include "host/Host.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace {

using Corvane::FACADE::Model;
using Corvane::HCI::GridViewController;
using Corvane::HCI::HoverButton;
using Corvane::HCI::TopButtonViewController;
using Corvane::HCI::SceneIds::SceneId;
using Corvane::TEST::eventually;
using Corvane::TEST::processQueued;
using Corvane::TEST::SimulatedDongle;

// sendEvent() delivers the event before it returns, so a caller can read the button's picture name
// on the next line without running the event loop.
void hover(HoverButton& button, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&button, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
    }
}

TEST(HoverButtonTest, AlarmBeatsSelectedBeatsRestAndHoverLastsUntilTheNextStateChange)
{
    // The four rows cover every combination of the two flags. With both set the button shows
    // Capture_A, so a selected button still shows its alarm.
    const struct {
        bool alarm, selected;
        const char* shown;
    } cases[] = {
        {false, false, "Capture_R"},
        {false, true, "Capture_S"},
        {true, false, "Capture_A"},
        {true, true, "Capture_A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        HoverButton button;
        button.resize(64, 64);
        button.setImageName("Capture");
        button.setSelected(c.selected);
        button.setAlarm(c.alarm);
        EXPECT_EQ(QString(c.shown), button.shownImageName());
        hover(button, true);
        EXPECT_EQ(QString("Capture_H"), button.shownImageName());
        // The alarm is set to the value it already has, and the hover picture still has to go. A
        // setter that returned early on an unchanged value would leave Capture_H in place.
        button.setAlarm(c.alarm);
        EXPECT_EQ(QString(c.shown), button.shownImageName()) << "the bar's tick re-applies";
        hover(button, true);
        hover(button, false);
        EXPECT_EQ(QString(c.shown), button.shownImageName());
    }
    HoverButton button;
    button.setImageName("HelpC");
    button.toggleMe();
    EXPECT_TRUE(button.isSelected());
    button.toggleMe();
    EXPECT_FALSE(button.isSelected());
}

class NavigationTest : public Corvane::TEST::AppFixture {
protected:
    // Leaves the landing page once: the grid and its bar are built.
    GridViewController& grid()
    {
        // A root that is already the grid is kept along with the page it shows. A test can click
        // its way to the pen page and call button() again without being sent back to Help.
        if (!qobject_cast<GridViewController*>(controller().currentRootScene())) {
            controller().changeViewControllerNow(Corvane::HCI::SceneIds::Help);
        }
        auto* built = qobject_cast<GridViewController*>(controller().currentRootScene());
        // EXPECT is used because the ASSERT macros compile only in functions that return void, and
        // this one returns a reference.
        EXPECT_NE(nullptr, built);
        return *built;
    }
    TopButtonViewController& bar() { return *grid().topBoxController(); }
    // The search starts at the bar's view, not at the root, because the landing page uses object
    // names such as helpButton too.
    HoverButton& button(const char* name)
    {
        auto* found = bar().view()->findChild<HoverButton*>(name);
        EXPECT_NE(nullptr, found) << name;
        return *found;
    }
};

TEST_F(NavigationTest, TheBarGivesItsButtonsTheirStemsAndTicksEverySecond)
{
    const struct {
        const char* button;
        const char* stem;
    } cases[] = {{"sheetButton", "Capture"}, {"penButton", "PensC"},
                 {"folderButton", "FilesC"}, {"saveButton", "SaveC"},
                 {"editorButton", "EditC"},  {"padButton", "FlipchartsC"},
                 {"helpButton", "HelpC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(QString(c.stem), button(c.button).imageName());
    }
    EXPECT_TRUE(bar().timer()->isActive());
    EXPECT_EQ(1000, bar().timer()->periodMs());
}

TEST_F(NavigationTest, EachPageHasItsButtonAndOthersNone)
{
    // The table covers ids 0 to 13 without a gap. Pages 2, 3 and 4 share the sheet button, so
    // moving between them keeps the same highlight, and a page without a button must give null.
    const struct {
        int id;
        const char* button;  // null: none
    } cases[] = {{2, "sheetButton"},  {3, "sheetButton"}, {4, "sheetButton"}, {6, "penButton"},
                 {9, "editorButton"}, {11, "padButton"},  {12, "helpButton"}, {0, nullptr},
                 {1, nullptr},        {5, nullptr},       {7, nullptr},       {8, nullptr},
                 {10, nullptr},       {13, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.button ? &button(c.button) : nullptr, bar().buttonOfScene(c.id));
    }
}

// Page buttons select themselves; a page without a button clears the
// highlight, so two buttons are never shown selected.
TEST_F(NavigationTest, AtMostOneButtonIsHighlighted)
{
    // The highlight is checked straight after click(), so it has to change within the click and
    // not at a later tick.
    button("sheetButton").click();
    EXPECT_TRUE(button("sheetButton").isSelected());
    button("penButton").click();
    EXPECT_FALSE(button("sheetButton").isSelected());
    EXPECT_TRUE(button("penButton").isSelected());
    EXPECT_EQ(&button("penButton"), bar().activeButton());
    // The queue is run before the scene id is read, so that whatever the clicks left queued has
    // been done by then.
    processQueued();

    // The pen page is the last scene built, so its button stays the one selected.
    ASSERT_EQ(Corvane::HCI::SceneIds::PenStatus, controller().getCurrentSceneID());
    // Called without an argument, setActiveButton() has to arrive at the same button that the last
    // click chose.
    bar().setActiveButton();
    EXPECT_EQ(&button("penButton"), bar().activeButton());
    EXPECT_TRUE(button("penButton").isSelected());
    EXPECT_FALSE(button("sheetButton").isSelected());
    button("helpButton").click();
    EXPECT_TRUE(button("helpButton").isSelected());
    EXPECT_FALSE(button("penButton").isSelected());
}

TEST_F(NavigationTest, TheSaveAlarmFollowsTheSessionsUnsavedChanges)
{
    HoverButton& save = button("saveButton");
    Model::getInstance()->getSession()->setUpdated(true);
    // The session's flag alone does not change the button here. refreshScene() is called directly
    // in place of waiting for the bar's one-second tick.
    bar().refreshScene();
    EXPECT_TRUE(save.isAlarmSet());
    Model::getInstance()->getSession()->setUpdated(false);
    bar().refreshScene();
    EXPECT_FALSE(save.isAlarmSet());
}

TEST_F(NavigationTest, NoPairedPenTurnsThePenAlarmOn)
{
    // No pen is added and the host is not started, so the Model has no paired pen. The sheet
    // button has to stay quiet, which shows that the two alarms are worked out separately.
    bar().refreshScene();
    EXPECT_TRUE(button("penButton").isAlarmSet());
    EXPECT_FALSE(button("sheetButton").isAlarmSet());
}

TEST_F(NavigationTest, TheGridShowsTheDongleOnceATickHasSeenIt)
{
    // Both indicators exist the whole time and only their hidden state swaps. isHidden() asks
    // about the widget itself, so the checks do not depend on the window being on screen.
    auto* ok = grid().view()->findChild<QWidget*>("dongleOKButton");
    auto* error = grid().view()->findChild<QWidget*>("dongleErrorButton");
    ASSERT_TRUE(ok && error);
    m_receiver->plug();
    Corvane::HOST::Host::getInstance()->start();
    ASSERT_TRUE(eventually([] { return Model::getInstance()->isDongleConnected(); }));
    EXPECT_TRUE(ok->isHidden());
    EXPECT_FALSE(error->isHidden()) << "the error indicator until the next tick";
    // The Model already reports the dongle as connected, but the grid takes that up only in this
    // update.
    controller().update();
    EXPECT_FALSE(ok->isHidden());
    EXPECT_TRUE(error->isHidden());
    EXPECT_TRUE(grid().dongleLink());
}

TEST(PenAttentionTest, AnAwakePenWithItsFirstPaperAlarmBitNeedsAttention)
{
    // Bit 31 and bit 0 both have to be set. 0x00000001 lacks bit 31, and 0x8000000E has bits 1 to
    // 3 but not bit 0, so neither counts. 0xFFFFFFFF does count, and that is the value a pen
    // carries before its state has been reported.
    const struct {
        uint32_t flags;
        bool attention;
    } cases[] = {
        {0x80000001u, true}, {0x80000000u, false}, {0x00000001u, false},
        {0xFFFFFFFFu, true}, {0x8000000Eu, false}, {0x00000000u, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(c.attention, TopButtonViewController::penNeedsAttention(c.flags));
    }
}

// The pen alarm from what the dongle reports: one process per case, each
// with its own receiver.
struct PenCase {
    uint32_t firstFlags;
    uint32_t secondFlags;
    // Whether the pen button is expected to show its alarm with both pens paired.
    bool alarm;
};

class PenAlarmTest : public NavigationTest, public testing::WithParamInterface<PenCase> {};

TEST_P(PenAlarmTest, FollowsTheReportedPenFlags)
{
    const PenCase c = GetParam();
    SimulatedDongle::Pen first{0x1001, 9};
    first.flags = c.firstFlags;
    SimulatedDongle::Pen second{0x2002, 119};
    second.flags = c.secondFlags;
    m_receiver->addPen(first);
    m_receiver->addPen(second);
    m_receiver->plug();
    Corvane::HOST::Host::getInstance()->start();
    // Both pens paired with the states they reported (a pen without a reported
    // state would carry the default one).
    ASSERT_TRUE(eventually([&] {
        for (const SimulatedDongle::Pen& pen : {first, second}) {
            // Waiting for the pairing alone would be too early. In the first case a pen still
            // carrying 0xFFFFFFFF would turn the alarm on, although both pens go on to report
            // 0x80000000.
            const auto paired = Model::getInstance()->getPairedPen(pen.id);
            if (!paired || paired->getPenState()->getFlags() != pen.flags) {
                return false;
            }
        }
        return true;
    }));
    bar().refreshScene();
    EXPECT_EQ(c.alarm, button("penButton").isAlarmSet());
}

// One pen that needs attention is enough, whether it is the first (second case) or the second
// (fourth case). In the third case the first pen has bit 0 but not bit 31, so the bar stays quiet.
// The index makes the names unique, as in 0_quiet and 2_quiet, which GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(PenFlags, PenAlarmTest,
                         testing::Values(PenCase{0x80000000u, 0x80000000u, false},
                                         PenCase{0x80000001u, 0x80000000u, true},
                                         PenCase{0x00000001u, 0x80000000u, false},
                                         PenCase{0x80000000u, 0xFFFFFFFFu, true}),
                         [](const testing::TestParamInfo<PenCase>& info) {
                             return testing::PrintToString(info.index) +
                                    (info.param.alarm ? "_alarm" : "_quiet");
                         });

}  // namespace

namespace {

using Corvane::HCI::LandingViewController;

class LandingTest : public Corvane::TEST::AppFixture {};

TEST_F(LandingTest, ShowsItsThreeButtonsPictureAndText)
{
    QWidget* view = controller().currentRootScene()->view();
    const struct {
        const char* button;
        const char* stem;
    } cases[] = {{"captureButton", "CaptureL"}, {"editorButton", "EditL"}, {"helpButton", "HelpL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = view->findChild<HoverButton*>(c.button);
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(QString(c.stem), button->imageName());
        EXPECT_EQ(QString(c.stem) + "_R", button->shownImageName());
    }
    auto* text = view->findChild<QLabel*>("textField");
    ASSERT_NE(nullptr, text);
    // The label is compared with the text table and not with a literal, so rewording the entry
    // does not break the test.
    EXPECT_EQ(Corvane::HCI::Platform::Texts::text("01001"), text->text());
    auto* image = view->findChild<Corvane::HCI::CorvaneImageView*>("landingImage");
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(QString("Landing_Halvern"), image->imageName());
}

// Each landing button switches to its page and then re-syncs the root, which
// by then is the grid.
TEST_F(LandingTest, EachButtonLeadsToTheGrid)
{
    for (const char* name : {"captureButton", "editorButton", "helpButton"}) {
        SCOPED_TRACE(name);
        // Every round needs a fresh landing page, since the previous click left the grid as the
        // root. The queue is run before the recorder is cleared, so anything the old controller
        // left behind cannot count towards this click.
        m_controller.reset();
        processQueued();
        m_captureModes.clear();
        controller().currentRootScene()->view()->findChild<HoverButton*>(name)->click();
        processQueued();
        EXPECT_TRUE(qobject_cast<GridViewController*>(controller().currentRootScene()));
        const bool capture = std::string(name) == "captureButton";
        // A click records exactly two capture modes. The first is false for all three buttons, and
        // the second is true only for captureButton.
        EXPECT_EQ((std::vector<bool>{false, capture}), m_captureModes);
    }
}

TEST_F(LandingTest, TheLogoOpensTheProjectsAddressOnlyWhenThereIsOne)
{
    // The logo button is looked up after the landing page has been left, when the root scene is
    // the grid.
    controller().changeViewControllerNow(Corvane::HCI::SceneIds::Help);
    auto* logo = controller().currentRootScene()->view()->findChild<QPushButton*>("logoButton");
    ASSERT_NE(nullptr, logo);
    logo->click();
    EXPECT_TRUE(m_opened.empty()) << "the address is left empty";
}

}  // namespace

namespace {

// The grid with its bar as a person sees it, saved beside the tests; every
// button of the bar shows its picture.
TEST_F(NavigationTest, TheGridAndItsBarShowTheirPictures)
{
    GridViewController& shown = grid();
    controller().window()->show();
    processQueued();
    // The buttons are collected from the view and not listed by name, so a button added to the bar
    // later is checked as well.
    for (auto* barButton : bar().view()->findChildren<HoverButton*>()) {
        SCOPED_TRACE(barButton->objectName().toStdString());
        EXPECT_TRUE(barButton->hasPicture()) << barButton->shownImageName().toStdString();
    }
    const QImage picture = controller().window()->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    // save() does not create folders, so the target folder has to exist first. mkpath() also
    // succeeds when it is already there.
    QDir().mkpath(CORVANE_SCREENSHOT_DIR);
    EXPECT_TRUE(picture.save(CORVANE_SCREENSHOT_DIR "/CorvaneApp-grid.png"));
    // No receiver is plugged in, so the error indicator is the one on show. isVisible() can be
    // used here because the window has been shown.
    EXPECT_TRUE(shown.view()->findChild<QWidget*>("dongleErrorButton")->isVisible());
}

}  // namespace

namespace {

using Corvane::FACADE::Control;

// Pen data while no sheet page is shown lights the sheet button at the bar's
// next tick; showing a sheet page clears it. Capture mode goes to the host
// here, not to the fixture's recorder.
TEST_F(NavigationTest, PenDataOffTheSheetPagesLightsTheSheetButtonUntilASheetPageIsShown)
{
    // Set before the host starts and before any page change, so that no capture mode of this test
    // ends up in the recorder.
    m_captureReachesHost = true;
    m_receiver->addPen({0x1001, 9});
    m_receiver->plug();
    Corvane::HOST::Host::getInstance()->start();
    ASSERT_TRUE(eventually([] { return Model::getInstance()->isDongleConnected(); }));
    HoverButton& sheet = button("sheetButton");
    // A connected dongle without pen data must not raise the alarm. This refresh gives the quiet
    // state that the later check is compared with.
    bar().refreshScene();
    EXPECT_FALSE(sheet.isAlarmSet());

    m_receiver->play(SimulatedDongle::stroke(0x1001, {{10, 10}, {20, 12}}, 'A', 1));
    // The stroke passes through the host before the Model raises its capture alarm. Refreshing the
    // bar any earlier could miss it.
    ASSERT_TRUE(eventually([] { return Model::getInstance()->getCaptureAlarm(); }));
    bar().refreshScene();
    EXPECT_TRUE(sheet.isAlarmSet());

    controller().changeViewControllerNow(Corvane::HCI::SceneIds::OneSheet);
    // Showing the sheet page clears the Model's alarm at once, while the button is checked after
    // the next refresh.
    EXPECT_FALSE(Model::getInstance()->getCaptureAlarm());
    bar().refreshScene();
    EXPECT_FALSE(sheet.isAlarmSet());
    // Capture mode reached the real host in this test, so it is switched off before the test ends.
    Control::getInstance()->actionSetCaptureMode(false);
}

}  // namespace
