/*
 * Checks the tooltips of the window's picture buttons against the text table, including tips that
 * follow the state of the receiver, the pens or the session. The fixture's tests change that
 * state, wait with eventually where the simulated receiver is involved, then refresh the scene and
 * read the widgets back. A refresh before the model has caught up would still show the old state.
 * Expected words are looked up by key, so the tests pin the key and not its wording.
 */
#include "support/AppFixture.h"

#include "zerOdori/app/SceneTable.h"
#include "zerOdori/navigation/GridViewController.h"
#include "zerOdori/navigation/TopButtonViewController.h"
#include "zerOdori/pens/PenStatusBarView.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/widgets/CorvaneImageView.h"
#include "zerOdori/widgets/HoverButton.h"

#include "common/proto/DonglePenState.h"
#include "facade/Control.h"
#include "facade/Model.h"
#include "host/Host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QRegularExpression>

#include <functional>
#include <set>

namespace {

using Corvane::FACADE::Control;
using Corvane::FACADE::Model;
using Corvane::HCI::HoverButton;
using Corvane::HCI::PenStatusBarView;
using Corvane::TEST::eventually;
using Corvane::TEST::processQueued;
using Corvane::TEST::SimulatedDongle;
namespace SceneIds = Corvane::HCI::SceneIds;
using Corvane::HCI::SceneTable;
using Corvane::HCI::Platform::Texts;

// A tip that is a bare key names a text the table lacks.
bool isBareKey(const QString& tip)
{
    // The anchors make the whole tip count: "93103" is a bare key, while a sentence that contains
    // five digits is not. An empty tip does not match either, so callers that must rule it out
    // check for it separately.
    return QRegularExpression("^\\d{5}$").match(tip).hasMatch();
}

// A user has only pictures to go by: every button that shows no text says in
// a tip, from the text table, what it does.
class ToolTipsTest : public Corvane::TEST::AppFixture {
protected:
    // One awake pen with both alarms and one asleep, so that the pen page
    // shows a bar, its alarm buttons and the sleeping row.
    void startWithPens()
    {
        // 0x41 sets the bits 0x40 and 0x01; the second is the one that lights the pen button in
        // ALitAlarmsTipSaysWhatTheAlarmMeans. Both pens are added before the receiver is plugged
        // in, and the wait below ends only once the model lists both.
        SimulatedDongle::Pen awake{0x1001, 9};
        awake.flags = SimulatedDongle::C_AWAKE | 0x41;
        SimulatedDongle::Pen asleep{0x1002, 119};
        asleep.flags = 0;
        m_receiver->addPen(awake);
        m_receiver->addPen(asleep);
        startConnected();
        ASSERT_TRUE(eventually([] {
            const auto ids = Model::getInstance()->getPairedPenIds();
            return ids && ids->size() == 2;
        }));
    }

    void startConnected()
    {
        m_receiver->plug();
        Corvane::HOST::Host::getInstance()->start();
        ASSERT_TRUE(eventually([] { return Model::getInstance()->isDongleConnected(); }));
    }

    // The indicator of the receiver's state that the window shows.
    QWidget* shownReceiverIndicator()
    {
        // isVisibleTo asks whether the widget would show if the window did, so this works while
        // the window itself is hidden. The result is null when neither indicator is shown; when
        // both are, the failure is recorded and the later name wins.
        QWidget* shown = nullptr;
        for (const char* name : {"dongleOKButton", "dongleErrorButton"}) {
            auto* indicator = controller().window()->findChild<QWidget*>(name);
            if (indicator && indicator->isVisibleTo(controller().window())) {
                EXPECT_EQ(nullptr, shown) << "both indicators are shown";
                shown = indicator;
            }
        }
        return shown;
    }
};

TEST_F(ToolTipsTest, EveryPictureButtonOfEveryPageHasATipFromTheTextTable)
{
    startWithPens();
    QWidget* window = controller().window();
    // The landing page first: once the grid stands it is not shown again.
    for (int page = SceneIds::Landing; page <= SceneIds::NoPens; ++page) {
        if (page != SceneIds::Landing && !SceneTable::isCentrePage(page)) {
            continue;
        }
        SCOPED_TRACE(page);
        controller().changeViewControllerNow(page);
        // A replaced landing page is torn down in the switch but deleted only by queued work;
        // running that first keeps its buttons out of the search below.
        processQueued();
        int pictureButtons = 0;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(window) || !button->text().isEmpty()) {
                continue;
            }
            SCOPED_TRACE(button->objectName().toStdString());
            ++pictureButtons;
            EXPECT_FALSE(button->toolTip().isEmpty());
            EXPECT_FALSE(isBareKey(button->toolTip())) << button->toolTip().toStdString();
        }
        // Without this count a page whose buttons were all hidden or never built would pass with
        // nothing checked.
        EXPECT_GT(pictureButtons, 0) << "a page without a picture button to check";
    }
}

TEST_F(ToolTipsTest, TheReceiverIndicatorSaysInWordsWhetherTheReceiverIsConnected)
{
    controller().changeViewControllerNow(SceneIds::Help);
    ASSERT_NE(nullptr, shownReceiverIndicator());
    EXPECT_EQ(Texts::text("93103").toStdString(), shownReceiverIndicator()->toolTip().toStdString())
        << "before any receiver";

    startConnected();
    // Runs the window's tick by hand instead of waiting for its timer. The indicator is then
    // looked up anew, as the change of state may bring up the other of the two buttons.
    controller().update();
    ASSERT_NE(nullptr, shownReceiverIndicator());
    EXPECT_EQ(Texts::text("93102").toStdString(),
              shownReceiverIndicator()->toolTip().toStdString());

    m_receiver->unplug();
    ASSERT_TRUE(eventually([] { return !Model::getInstance()->isDongleConnected(); }));
    controller().update();
    ASSERT_NE(nullptr, shownReceiverIndicator());
    EXPECT_EQ(Texts::text("93103").toStdString(),
              shownReceiverIndicator()->toolTip().toStdString());
}

// A lit alarm's tip says what the alarm means; once the alarm is off again the
// tip says what the button does. Capture mode goes to the host here, so that
// pen data on the help page lights the sheet button.
TEST_F(ToolTipsTest, ALitAlarmsTipSaysWhatTheAlarmMeans)
{
    m_captureReachesHost = true;
    SimulatedDongle::Pen pen{0x1001, 9};
    m_receiver->addPen(pen);
    startConnected();
    const auto penReports = [](uint32_t flags) {
        return eventually([flags] {
            const auto paired = Model::getInstance()->getPairedPen(0x1001);
            return paired && paired->getPenState()->getFlags() == flags;
        });
    };
    // Waits for equality of the whole flag word, so the pen starts with C_AWAKE and nothing else,
    // and the pen button's first check finds it unlit.
    ASSERT_TRUE(penReports(SimulatedDongle::C_AWAKE));
    const auto reportFlags = [&](uint32_t flags) {
        m_receiver->send(SimulatedDongle::inputReport(
            Corvane::PROTO::DonglePenState(pen.id, pen.rssi, pen.qol, flags)));
        ASSERT_TRUE(penReports(flags));
    };
    controller().changeViewControllerNow(SceneIds::Help);
    auto* grid = qobject_cast<Corvane::HCI::GridViewController*>(controller().currentRootScene());
    ASSERT_NE(nullptr, grid);
    Corvane::HCI::TopButtonViewController& bar = *grid->topBoxController();

    // The cases share one bar and one model, so each has to leave its button unlit for the next.
    // The last has no putOut, since the pen is not paired again, and must stay last: the other pen
    // case needs a paired pen to report flags. Both pen cases expect the same two keys, so the tip
    // does not tell the causes apart.
    const struct {
        const char* what;
        const char* button;
        std::function<void()> light;
        std::function<void()> putOut;
        const char* litTipKey;
        const char* tipKey;
    } cases[] = {
        {"pens wrote off the sheet pages", "sheetButton",
         [&] {
             m_receiver->play(SimulatedDongle::stroke(pen.id, {{10, 10}, {20, 12}}, 'A', 1));
             ASSERT_TRUE(eventually([] { return Model::getInstance()->getCaptureAlarm(); }));
         },
         [] { Control::getInstance()->actionResetCaptureAlarm(); }, "93011", "93001"},
        {"unsaved changes", "saveButton",
         [] { Model::getInstance()->getSession()->setUpdated(true); },
         [] { Model::getInstance()->getSession()->setUpdated(false); }, "93014", "93004"},
        {"a pen reports a paper problem", "penButton",
         [&] { reportFlags(SimulatedDongle::C_AWAKE | 0x01); },
         [&] { reportFlags(SimulatedDongle::C_AWAKE); }, "93012", "93002"},
        {"no pen is paired", "penButton",
         [&] {
             Control::getInstance()->actionUnpairPen(pen.id);
             ASSERT_TRUE(eventually([] {
                 const auto ids = Model::getInstance()->getPairedPenIds();
                 return ids && ids->empty();
             }));
         },
         nullptr, "93012", "93002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* button = bar.view()->findChild<HoverButton*>(c.button);
        ASSERT_NE(nullptr, button);
        bar.refreshScene();
        EXPECT_FALSE(button->isAlarmSet());
        EXPECT_EQ(Texts::text(c.tipKey).toStdString(), button->toolTip().toStdString());
        c.light();
        bar.refreshScene();
        EXPECT_TRUE(button->isAlarmSet());
        EXPECT_EQ(Texts::text(c.litTipKey).toStdString(), button->toolTip().toStdString());
        if (c.putOut) {
            c.putOut();
            bar.refreshScene();
            EXPECT_FALSE(button->isAlarmSet());
            EXPECT_EQ(Texts::text(c.tipKey).toStdString(), button->toolTip().toStdString());
        }
    }
    Control::getInstance()->actionSetCaptureMode(false);
}

// The link quality's tip names the step its picture shows, in words of its
// own; one view walks the steps down and up again, so a tip left from the
// step before shows.
TEST(PenBarTipsTest, TheLinkQualityTipNamesTheStepThePictureShows)
{
    // The pairs 232 and 231, 160 and 159, 144 and 143 fix the lowest value of a step and the
    // highest of the one below. Between 208 and 184, and between 184 and 160, the table says only
    // that the step changes somewhere. After 0 the values climb again to 208 and 232.
    const struct {
        int qol;
        const char* image;
        const char* tipKey;
    } cases[] = {{255, "Pens_Rangebar_6", "92011"},       {232, "Pens_Rangebar_6", "92011"},
                 {231, "Pens_Rangebar_5", "92012"},       {184, "Pens_Rangebar_4", "92013"},
                 {160, "Pens_Rangebar_3", "92014"},       {159, "Pens_Rangebar_warning", "92015"},
                 {144, "Pens_Rangebar_warning", "92015"}, {143, "Pens_Rangebar_Alert", "92016"},
                 {0, "Pens_Rangebar_Alert", "92016"},     {208, "Pens_Rangebar_5", "92012"},
                 {232, "Pens_Rangebar_6", "92011"}};
    PenStatusBarView view;
    // Eleven rows use six keys, so the set ends with six tips only if no two keys share a text.
    // The comparison in the loop cannot notice that, as both sides would then hold the same words.
    std::set<QString> tips;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qol);
        view.setPenBarSignalStatus(c.qol);
        const QString tip = view.penRangeGraphic()->toolTip();
        EXPECT_EQ(QString(c.image), view.penRangeGraphic()->imageName());
        EXPECT_EQ(Texts::text(c.tipKey).toStdString(), tip.toStdString());
        EXPECT_FALSE(isBareKey(tip)) << tip.toStdString();
        tips.insert(tip);
    }
    EXPECT_EQ(6u, tips.size()) << "each of the six steps has words of its own";
}

}  // namespace
