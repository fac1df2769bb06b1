/*
 * Checks the pen page with its bars and its row of sleeping pens, and the page that stands in when
 * no pen is paired. startWith() sets up pens on the simulated dongle and waits for the facade,
 * openPenPage() shows the page, and clicks on a bar send commands back to the dongle. The result
 * returns through the host to the facade, and the page takes it up at a tick, so tickOnce() waits
 * for the facade before it calls updateScene(). The hand-over between the two pages is queued,
 * which is why processQueued() comes before the new scene is read.
 */
#include "support/AppFixture.h"

#include "zerOdori/pens/InActivePenBarViewController.h"
#include "zerOdori/pens/NoPensScene.h"
#include "zerOdori/pens/PenBarViewController.h"
#include "zerOdori/pens/PenStatusBarView.h"
#include "zerOdori/pens/PenStatusViewController.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/widgets/CorvaneImageView.h"
#include "zerOdori/widgets/HoverButton.h"

#include "common/pel/PenState.h"
#include "common/proto/DonglePenConfig.h"
#include "common/proto/DonglePenState.h"
#include "facade/Model.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace {

using Corvane::FACADE::Model;
using Corvane::HCI::InActivePenBarViewController;
using Corvane::HCI::NoPensScene;
using Corvane::HCI::PenBarViewController;
using Corvane::HCI::PenStatusBarView;
using Corvane::HCI::PenStatusViewController;
using Corvane::PEL::PenId;
using Corvane::TEST::eventually;
using Corvane::TEST::processQueued;
using Corvane::TEST::SimulatedDongle;
namespace SceneIds = Corvane::HCI::SceneIds;
using Corvane::HCI::Platform::Texts;

// The flags of an awake pen without alarms; tests add alarm bits to it with a bitwise or. A pen
// with flags 0 is asleep.
const uint32_t AWAKE = SimulatedDongle::C_AWAKE;
// Lies above 232, where the highest range picture begins, so a pen made with the default shows
// Pens_Rangebar_6.
const uint8_t FULL_QOL = 240;

// Without the optional arguments the pen is awake, has no alarm and has a good link, so a test
// spells out only what it is about.
SimulatedDongle::Pen pen(PenId id, uint16_t colour, uint32_t flags = AWAKE, uint8_t qol = FULL_QOL)
{
    SimulatedDongle::Pen p{id, colour};
    p.flags = flags;
    p.qol = qol;
    return p;
}

// The facade's view of a pen's flags; false while the pen is not paired.
bool facadeFlags(PenId id, uint32_t* flags)
{
    // A pen without a state object is treated like an unpaired one. The caller's flags are written
    // only when the result is true.
    const Corvane::PEL::PenPtr p = Model::getInstance()->getPairedPen(id);
    if (!p || !p->getPenState()) {
        return false;
    }
    *flags = p->getPenState()->getFlags();
    return true;
}

// An unpaired pen gives false even when the flags asked for are 0, so waiting for a pen to fall
// asleep cannot be satisfied by its disappearance.
bool facadeReports(PenId id, uint32_t flags)
{
    uint32_t reported = 0;
    return facadeFlags(id, &reported) && reported == flags;
}

// The pen pages driven through the real window controller and facade, the
// host talking to the simulated dongle.
class PenPagesTest : public Corvane::TEST::AppFixture {
protected:
    // Pairs the pens, starts the host and waits until the facade reports each
    // with its flags.
    void startWith(const std::vector<SimulatedDongle::Pen>& pens)
    {
        for (const auto& p : pens) {
            m_receiver->addPen(p);
        }
        m_receiver->plug();
        Corvane::HOST::Host::getInstance()->start();
        ASSERT_TRUE(eventually([&] {
            if (!Model::getInstance()->isDongleConnected()) {
                return false;
            }
            // With an empty list the loop has nothing to check, and the wait ends as soon as the
            // dongle is connected. The tests without pens rely on this.
            for (const auto& p : pens) {
                if (!facadeReports(p.id, p.flags)) {
                    return false;
                }
            }
            return true;
        }));
    }

    // A pen paired while the program runs: the dongle reports it unasked.
    void pairLater(const SimulatedDongle::Pen& p)
    {
        m_receiver->addPen(p);
        // The configuration report pairs the pen and the state report brings its flags. Between
        // the two the facade shows 0xFFFFFFFF, so the wait below compares the flags and does not
        // stop at the pairing.
        m_receiver->send(SimulatedDongle::inputReport(
            Corvane::PROTO::DonglePenConfig(p.id, p.colour, p.device, 1, 2)));
        m_receiver->send(SimulatedDongle::inputReport(
            Corvane::PROTO::DonglePenState(p.id, p.rssi, p.qol, p.flags)));
        ASSERT_TRUE(eventually([&] { return facadeReports(p.id, p.flags); }));
    }

    // Gives null when the scene on show is not the pen page, so callers assert the result before
    // using it.
    PenStatusViewController* openPenPage()
    {
        controller().changeViewControllerNow(SceneIds::PenStatus);
        return qobject_cast<PenStatusViewController*>(controller().currentScene());
    }

    static std::vector<PenId> shownPens(const PenStatusViewController* page)
    {
        std::vector<PenId> shown;
        for (int slot = 0; slot < PenStatusViewController::C_SLOTS; ++slot) {
            PenId id = 0;
            // A free slot is written as 0, so this list cannot tell it from a slot holding pen id
            // 0. The test for that id asks penInSlot() as well.
            shown.push_back(page->penInSlot(slot, &id) ? id : 0);
        }
        return shown;
    }

    // An empty cell gives an empty name, so a vector of eight default strings stands for a row
    // without sleeping pens.
    static std::vector<QString> sleepingCells(const PenStatusViewController* page)
    {
        std::vector<QString> cells;
        for (int column = 0; column < InActivePenBarViewController::C_CELLS; ++column) {
            cells.push_back(page->sleepingPenScene()->cellImageName(column));
        }
        return cells;
    }

    static int barCount(const PenStatusViewController* page)
    {
        int count = 0;
        // The cast picks out the pen bars, so a child scene of another type does not change the
        // count.
        for (auto* child : page->childScenes()) {
            count += qobject_cast<PenBarViewController*>(child) ? 1 : 0;
        }
        return count;
    }

    // Clicks a button of a pen's bar, as the user does.
    template <typename Button>
    static void click(PenStatusViewController* page, PenId id,
                      Button* (PenStatusBarView::*button)() const)
    {
        // The getter is passed as a member pointer, and Button is deduced from it, because the
        // bar's getters need not return the same widget type. A pen without a bar fails the test
        // here before anything is clicked.
        PenBarViewController* bar = page->barOfPen(id);
        ASSERT_NE(nullptr, bar);
        (bar->barView()->*button)()->click();
    }

    // Waits until the facade sees the change, then ticks the page.
    void tickOnce(const std::function<bool()>& facadeSees, PenStatusViewController* page)
    {
        // The order matters: a page ticked before the facade has the new state would read the old
        // one, and the checks after it would fail now and then.
        ASSERT_TRUE(eventually(facadeSees));
        page->updateScene();
    }
};

TEST_F(PenPagesTest, AwakePensTakeTheLowestSlotsInIdOrderAndAFifthWaitsForAFreeOne)
{
    // The pens are added out of order on purpose. Pen 0x15 comes first but has the highest id, so
    // it is the one left without a slot.
    startWith({pen(0x15, 9), pen(0x11, 7), pen(0x14, 54), pen(0x12, 119), pen(0x13, 9)});
    PenStatusViewController* page = openPenPage();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ((std::vector<PenId>{0x11, 0x12, 0x13, 0x14}), shownPens(page));
    EXPECT_EQ(4, barCount(page));
    EXPECT_EQ(std::vector<QString>(8), sleepingCells(page)) << "the waiting pen is not asleep";
    // Slot 1 holds pen 0x12, so the view of that bar must sit in the box of slot 1.
    EXPECT_EQ(page->getBarBox(1), page->barOfPen(0x12)->view()->parentWidget());

    // The pen in slot 1 is put to sleep: its bar goes at once, the slot at the
    // tick that sees it asleep, and the waiting pen takes the lowest free slot.
    click(page, 0x12, &PenStatusBarView::demotePenButton);
    ASSERT_TRUE(m_receiver->waitForOutputs(0x24, 1));
    // The view has left its box, yet barOfPen() still returns the bar. The slot is given up only
    // at the tick below.
    EXPECT_EQ(nullptr, page->barOfPen(0x12)->view()->parentWidget());
    tickOnce([] { return facadeReports(0x12, 0); }, page);
    // Pen 0x15 moves into the freed slot 1 and the other three stay where they were, so the slots
    // are no longer in id order.
    EXPECT_EQ((std::vector<PenId>{0x11, 0x15, 0x13, 0x14}), shownPens(page));
    EXPECT_EQ(nullptr, page->barOfPen(0x12));
    EXPECT_EQ(4, barCount(page)) << "the removed bar left the page's children";
    // Pen 0x12 was created with colour 119, which the sleeping row shows as red.
    EXPECT_EQ("Pens_Sleep_red", sleepingCells(page)[0]);
}

// Four bars make the pen page taller than the ratio lets the narrowest
// window be: the window widens instead, and keeps the ratio after the page.
TEST_F(PenPagesTest, FourBarsKeepTheWindowsRatioAtItsSmallestSize)
{
    startWith({pen(0x11, 9), pen(0x12, 7), pen(0x13, 54), pen(0x14, 119)});
    controller().window()->show();
    ASSERT_NE(nullptr, openPenPage());
    // The second round shows that the ratio also holds once the tall pen page has been replaced by
    // Help.
    for (int page : {SceneIds::PenStatus, SceneIds::Help}) {
        SCOPED_TRACE(page);
        controller().changeViewControllerNow(page);
        processQueued();
        // 300 by 200 is a ratio of 1.5 and smaller than the pages allow, so the window has to
        // correct both the size and the shape.
        controller().window()->resize(300, 200);
        processQueued();
        const QSize content = controller().contentView()->size();
        // The tolerance leaves room for whole pixels: 400 by 301 gives 1.329 and passes, 400 by
        // 303 gives 1.320 and does not.
        EXPECT_NEAR(1.333, static_cast<double>(content.width()) / content.height(), 0.005)
            << content.width() << "x" << content.height();
    }
}

// A slot is free by a flag of its own, so pen id 0 is shown like any other.
TEST_F(PenPagesTest, PenIdZeroTakesASlotAndLeavesIt)
{
    startWith({pen(0, 9), pen(0x91, 7)});
    PenStatusViewController* page = openPenPage();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ((std::vector<PenId>{0, 0x91, 0, 0}), shownPens(page));
    // Starts at a value that is not the expected id. What counts is the return value, since id 0
    // in the list above looks the same as a free slot.
    PenId inSlot = 1;
    EXPECT_TRUE(page->penInSlot(0, &inSlot));
    ASSERT_NE(nullptr, page->barOfPen(0));
    EXPECT_FALSE(page->barOfPen(0)->isViewHidden());
    EXPECT_EQ("Pens_BlueInk", page->barOfPen(0)->barView()->penInkGraphic()->imageName());
    EXPECT_EQ(2, barCount(page));

    click(page, 0, &PenStatusBarView::demotePenButton);
    tickOnce([] { return facadeReports(0, 0); }, page);
    EXPECT_FALSE(page->penInSlot(0, &inSlot));
    EXPECT_EQ(nullptr, page->barOfPen(0));
    EXPECT_EQ("Pens_Sleep_blue", sleepingCells(page)[0]);
}

TEST_F(PenPagesTest, APenThatWakesAgainGetsTheLowestFreeSlot)
{
    startWith({pen(0x21, 7), pen(0x22, 9), pen(0x23, 54)});
    PenStatusViewController* page = openPenPage();
    ASSERT_NE(nullptr, page);
    // Pen 0x23 leaves slot 2 first and pen 0x21 leaves slot 0 second, so two slots are free and
    // the lower one was freed last.
    click(page, 0x23, &PenStatusBarView::demotePenButton);
    tickOnce([] { return facadeReports(0x23, 0); }, page);
    click(page, 0x21, &PenStatusBarView::demotePenButton);
    tickOnce([] { return facadeReports(0x21, 0); }, page);
    EXPECT_EQ((std::vector<PenId>{0, 0x22, 0, 0}), shownPens(page));
    // The sleeping row is ordered by id and not by the time of falling asleep: pen 0x21 is in the
    // first cell although pen 0x23 went to sleep before it.
    EXPECT_EQ("Pens_Sleep_black", sleepingCells(page)[0]);
    EXPECT_EQ("Pens_Sleep_green", sleepingCells(page)[1]);

    // Waking (the reset command) puts pen 0x23 into slot 0, not its old slot 2.
    Corvane::FACADE::Control::getInstance()->actionResetPenState(0x23);
    tickOnce([] { return facadeReports(0x23, AWAKE); }, page);
    EXPECT_EQ((std::vector<PenId>{0x23, 0x22, 0, 0}), shownPens(page));
    EXPECT_EQ("Pens_Sleep_black", sleepingCells(page)[0]);
    // Pen 0x23 has left the row, and the cell it used is empty again.
    EXPECT_EQ(QString(), sleepingCells(page)[1]);
}

// Each bar's pictures follow its pen's ink colour, link quality and alarms.
TEST_F(PenPagesTest, BarsShowInkLinkQualityAndAlarmsOfTheirPens)
{
    // The link qualities sit on the edges of the range steps: 232 and 231, then 144 and 143. Flag
    // 0x40 raises the battery alarm and 0x02 the paper alarm, while the bits of 0x7F00 raise
    // neither. The paper alarm on this page is wider than the one on the navigation bar, which
    // ignores bits 1 to 3.
    const struct {
        SimulatedDongle::Pen pen;
        const char* ink;
        const char* range;
        const char* battery;
        const char* paper;
        // The alarm buttons' tips say in words what their pictures show.
        const char* batteryTipKey;
        const char* paperTipKey;
    } cases[] = {
        {pen(0x31, 8, AWAKE | 0x40, 232), "Pens_BlackInk", "Pens_Rangebar_6", "Pens_Battery_A",
         "Pens_Paper_ok", "92008", "92009"},
        {pen(0x32, 9, AWAKE | 0x02, 231), "Pens_BlueInk", "Pens_Rangebar_5", "Pens_Battery_ok",
         "Pens_Paper_A", "92007", "92010"},
        {pen(0x33, 54, AWAKE | 0x7F00, 144), "Pens_GreenInk", "Pens_Rangebar_warning",
         "Pens_Battery_ok", "Pens_Paper_ok", "92007", "92009"},
        {pen(0x34, 119, 0xFFFFFFFFu, 143), "Pens_RedInk", "Pens_Rangebar_Alert", "Pens_Battery_A",
         "Pens_Paper_A", "92008", "92010"},
    };
    std::vector<SimulatedDongle::Pen> pens;
    for (const auto& c : cases) {
        pens.push_back(c.pen);
    }
    startWith(pens);
    PenStatusViewController* page = openPenPage();
    ASSERT_NE(nullptr, page);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pen.id);
        PenBarViewController* bar = page->barOfPen(c.pen.id);
        ASSERT_NE(nullptr, bar);
        PenStatusBarView* view = bar->barView();
        EXPECT_FALSE(bar->isViewHidden());
        EXPECT_EQ(c.ink, view->penInkGraphic()->imageName());
        EXPECT_EQ(c.range, view->penRangeGraphic()->imageName());
        EXPECT_EQ(c.battery, view->batteryImageName());
        EXPECT_EQ(c.paper, view->paperImageName());
        // Compared as std::string so that a failure prints the two texts in readable form.
        EXPECT_EQ(Texts::text(c.batteryTipKey).toStdString(),
                  view->penBatteryButton()->toolTip().toStdString());
        EXPECT_EQ(Texts::text(c.paperTipKey).toStdString(),
                  view->paperStatusButton()->toolTip().toStdString());
        EXPECT_TRUE(view->penInkGraphic()->hasPicture());
        EXPECT_EQ("Pens_Find", view->findPenButton()->imageName());
        EXPECT_EQ("Pens_Delete", view->deletePenButton()->imageName());
        EXPECT_EQ("Pens_Demote", view->demotePenButton()->imageName());
    }
}

// A pen whose state the dongle has not reported yet carries every flag.
TEST_F(PenPagesTest, APenWithoutAStateReportCountsAsAwakeWithBothAlarms)
{
    startWith({pen(0x35, 9)});
    // Unlike pairLater(), this sends no state report, so the facade has to keep pen 0x36 at its
    // default flags.
    m_receiver->addPen(pen(0x36, 119));
    m_receiver->send(
        SimulatedDongle::inputReport(Corvane::PROTO::DonglePenConfig(0x36, 119, 0x0102, 1, 2)));
    ASSERT_TRUE(eventually([] { return facadeReports(0x36, 0xFFFFFFFFu); }));
    PenStatusViewController* page = openPenPage();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ((std::vector<PenId>{0x35, 0x36, 0, 0}), shownPens(page));
    PenStatusBarView* view = page->barOfPen(0x36)->barView();
    // Without a report the link counts as good, although both alarms are shown.
    EXPECT_EQ("Pens_Rangebar_6", view->penRangeGraphic()->imageName());
    EXPECT_EQ("Pens_Battery_A", view->batteryImageName());
    EXPECT_EQ("Pens_Paper_A", view->paperImageName());
}

TEST_F(PenPagesTest, LinkQualityThresholds)
{
    const struct {
        int qol;
        const char* image;
    } cases[] = {{255, "Pens_Rangebar_6"},       {232, "Pens_Rangebar_6"},
                 {231, "Pens_Rangebar_5"},       {208, "Pens_Rangebar_5"},
                 {207, "Pens_Rangebar_4"},       {184, "Pens_Rangebar_4"},
                 {183, "Pens_Rangebar_3"},       {160, "Pens_Rangebar_3"},
                 {159, "Pens_Rangebar_warning"}, {144, "Pens_Rangebar_warning"},
                 {143, "Pens_Rangebar_Alert"},   {0, "Pens_Rangebar_Alert"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qol);
        EXPECT_EQ(c.image, PenStatusBarView::rangeImageName(c.qol));
    }
}

TEST_F(PenPagesTest, TheSleepingRowShowsEightPensByInkAndNothingForAnUnknownInk)
{
    // Nine pens for eight cells, with ids 0x40 to 0x48 in the order of the colours. Colour 8 is
    // the one the sleeping row has no picture for.
    const uint16_t colours[] = {7, 9, 54, 119, 8, 119, 7, 9, 54};
    std::vector<SimulatedDongle::Pen> pens;
    PenId id = 0x40;
    for (uint16_t colour : colours) {
        pens.push_back(pen(id++, colour, 0));
    }
    pens.push_back(pen(0x30, 8));  // one awake pen keeps the page
    startWith(pens);
    PenStatusViewController* page = openPenPage();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ((std::vector<PenId>{0x30, 0, 0, 0}), shownPens(page));
    // The same colour 8 does have an ink picture on the bar of an awake pen, where it counts as
    // black.
    EXPECT_EQ("Pens_BlackInk", page->barOfPen(0x30)->barView()->penInkGraphic()->imageName());
    // The list keeps all nine pens. The last one, 0x48, simply has no cell, and the unknown ink
    // leaves its own cell empty without moving the later pens forward.
    EXPECT_EQ(9, page->sleepingPenScene()->sleepingPens().size());
    EXPECT_EQ((std::vector<QString>{"Pens_Sleep_black", "Pens_Sleep_blue", "Pens_Sleep_green",
                                    "Pens_Sleep_red", QString(), "Pens_Sleep_red",
                                    "Pens_Sleep_black", "Pens_Sleep_blue"}),
              sleepingCells(page));
}

// The four commands reach the dongle as their output reports.
TEST_F(PenPagesTest, BarButtonsSendThePenCommands)
{
    // 0xC1 carries bit 0, a paper alarm, together with 0x40, a battery alarm, so both have
    // something to clear.
    startWith({pen(0x51, 9, AWAKE | 0xC1)});
    PenStatusViewController* page = openPenPage();
    ASSERT_NE(nullptr, page);
    click(page, 0x51, &PenStatusBarView::findPenButton);
    ASSERT_TRUE(eventually([&] { return m_receiver->identified() == std::vector<PenId>{0x51}; }));

    click(page, 0x51, &PenStatusBarView::penBatteryButton);
    ASSERT_TRUE(m_receiver->waitForOutputs(0x21, 1));
    // One click on the battery button clears both alarms. The paper button sends the same report,
    // 0x21, which is why the count below goes up to 2.
    tickOnce([] { return facadeReports(0x51, AWAKE); }, page);
    EXPECT_EQ("Pens_Battery_ok", page->barOfPen(0x51)->barView()->batteryImageName());
    EXPECT_EQ("Pens_Paper_ok", page->barOfPen(0x51)->barView()->paperImageName());
    click(page, 0x51, &PenStatusBarView::paperStatusButton);
    ASSERT_TRUE(m_receiver->waitForOutputs(0x21, 2));

    // Unpair: the bar goes at once, the slot at the next tick, and with no pen
    // left that tick hands over to the no-pens page.
    QPointer<PenBarViewController> bar = page->barOfPen(0x51);
    click(page, 0x51, &PenStatusBarView::deletePenButton);
    ASSERT_TRUE(m_receiver->waitForOutputs(0x22, 1));
    EXPECT_EQ(nullptr, bar->view()->parentWidget());
    EXPECT_TRUE(bar->isViewHidden());
    uint32_t flags = 0;
    // The pen is unpaired, not asleep, so the wait is for the facade to lose it and not for flags
    // of 0.
    tickOnce([&] { return !facadeFlags(0x51, &flags); }, page);
    EXPECT_TRUE(!bar || bar->isTornDown());
    EXPECT_EQ((std::vector<PenId>{0, 0, 0, 0}), shownPens(page));
    processQueued();
    EXPECT_TRUE(qobject_cast<NoPensScene*>(controller().currentScene()));
}

TEST_F(PenPagesTest, WithNoPenThePenPageWaitsOneTickThenHandsOverToTheNoPensPage)
{
    startWith({});
    PenStatusViewController* page = openPenPage();
    ASSERT_NE(nullptr, page);
    processQueued();
    // Building the page already ran one tick without a pen. If that tick handed over, the page
    // would be gone before it was ever seen.
    EXPECT_EQ(page, controller().currentScene()) << "the set-up tick does not leave";
    EXPECT_EQ(0, barCount(page));
    EXPECT_EQ(std::vector<QString>(8), sleepingCells(page));
    EXPECT_TRUE(page->timer()->isActive());
    EXPECT_EQ(1000, page->timer()->periodMs());

    QPointer<PenStatusViewController> leaving = page;
    // fire() runs the tick at once instead of waiting a second. The timer has to stop within this
    // tick, before the queued change of page, so that no further tick asks for the change again.
    page->timer()->fire();
    EXPECT_FALSE(page->timer()->isActive());
    processQueued();
    EXPECT_TRUE(qobject_cast<NoPensScene*>(controller().currentScene()));
    EXPECT_TRUE(!leaving || leaving->isTornDown());
}

TEST_F(PenPagesTest, TheNoPensPageHandsOverToThePenPageOnceAPenIsPaired)
{
    startWith({});
    controller().changeViewControllerNow(SceneIds::NoPens);
    processQueued();
    auto* noPens = qobject_cast<NoPensScene*>(controller().currentScene());
    ASSERT_NE(nullptr, noPens);
    EXPECT_TRUE(noPens->timer()->isActive());
    EXPECT_EQ(900, noPens->timer()->periodMs());
    // A check that finds no pen must change nothing, so the same scene object is expected after
    // the queue has run.
    noPens->timer()->fire();
    processQueued();
    EXPECT_EQ(noPens, controller().currentScene()) << "no pen, no change";

    pairLater(pen(0x61, 54));
    noPens->timer()->fire();
    // The timer stops as soon as a pen has been found, while the pen page appears only after the
    // queue has run.
    EXPECT_FALSE(noPens->timer()->isActive());
    processQueued();
    auto* page = qobject_cast<PenStatusViewController*>(controller().currentScene());
    ASSERT_NE(nullptr, page);
    EXPECT_EQ((std::vector<PenId>{0x61, 0, 0, 0}), shownPens(page));
}

// A pen paired already while the no-pens page is being built: the first check
// runs once the page is in the window, so it still hands over.
TEST_F(PenPagesTest, TheNoPensPageOpenedWithAPairedPenHandsOverOnceShown)
{
    startWith({pen(0x71, 7)});
    controller().changeViewControllerNow(SceneIds::NoPens);
    // Still the no-pens page, because the first check waits in the queue until the next line.
    EXPECT_TRUE(qobject_cast<NoPensScene*>(controller().currentScene()));
    processQueued();
    EXPECT_TRUE(qobject_cast<PenStatusViewController*>(controller().currentScene()));
}

TEST_F(PenPagesTest, HiddenPagesDoNothingOnTheirTicks)
{
    startWith({pen(0x81, 9)});
    PenStatusViewController* page = openPenPage();
    ASSERT_NE(nullptr, page);
    page->setViewHidden(true);
    // The button works on a hidden page too, and the facade reports the pen as asleep. Only the
    // page's own tick is expected to do nothing.
    click(page, 0x81, &PenStatusBarView::demotePenButton);
    tickOnce([] { return facadeReports(0x81, 0); }, page);
    EXPECT_EQ((std::vector<PenId>{0x81, 0, 0, 0}), shownPens(page));
    page->setViewHidden(false);
    // The first tick after the page is shown again catches up with the change that was skipped.
    page->updateScene();
    EXPECT_EQ((std::vector<PenId>{0, 0, 0, 0}), shownPens(page));

    // The no-pens page stays while hidden, although a pen is paired.
    controller().changeViewControllerNow(SceneIds::NoPens);
    auto* noPens = qobject_cast<NoPensScene*>(controller().currentScene());
    ASSERT_NE(nullptr, noPens);
    // Hidden before the queue runs: pen 0x81 is asleep but still paired, so the queued first check
    // would otherwise hand over to the pen page.
    noPens->setViewHidden(true);
    processQueued();
    noPens->timer()->fire();
    processQueued();
    EXPECT_EQ(noPens, controller().currentScene());
}

TEST_F(PenPagesTest, TheNoPensPageShowsItsInstructionsAndHidesTheRest)
{
    controller().changeViewControllerNow(SceneIds::NoPens);
    QWidget* view = controller().currentScene()->view();
    const char* keys[] = {"03001", "03002", "03003", "03004", "03005", "03006"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto* field = view->findChild<QLabel*>(QString("textfield%1").arg(i + 1));
        ASSERT_NE(nullptr, field);
        EXPECT_EQ(Corvane::HCI::Platform::Texts::text(keys[i]), field->text());
        EXPECT_FALSE(field->isHidden());
    }
    // Fields 7 to 9 are part of the page but carry no instruction, so they have to exist and be
    // hidden.
    for (int i = 7; i <= 9; ++i) {
        EXPECT_TRUE(view->findChild<QLabel*>(QString("textfield%1").arg(i))->isHidden());
    }
}

// The pen page with two pens as a person sees it, saved in the build folder.
TEST_F(PenPagesTest, ThePenPageWithTwoPensShowsItsPictures)
{
    // The second pen is given a battery alarm and a link quality of 150, which lies in the warning
    // step from 144 to 159, so the saved picture shows both a good and a poor state.
    startWith({pen(0x1001, 9, AWAKE, 240), pen(0x1002, 119, AWAKE | 0x40, 150)});
    PenStatusViewController* page = openPenPage();
    ASSERT_NE(nullptr, page);
    controller().window()->show();
    // As a tick after the user's click: the bar highlights the page, the grid
    // shows the receiver.
    controller().resyncRootScene();
    processQueued();
    controller().windowTimer()->fire();
    for (PenId id : {PenId(0x1001), PenId(0x1002)}) {
        SCOPED_TRACE(id);
        PenStatusBarView* view = page->barOfPen(id)->barView();
        EXPECT_TRUE(view->isVisible());
        EXPECT_TRUE(view->penInkGraphic()->hasPicture());
        EXPECT_TRUE(view->penRangeGraphic()->hasPicture());
        // The battery and paper buttons are checked through their icons, while the ink and range
        // graphics are asked for their picture directly.
        EXPECT_FALSE(view->penBatteryButton()->icon().isNull());
        EXPECT_FALSE(view->paperStatusButton()->icon().isNull());
        for (auto* button : view->findChildren<Corvane::HCI::HoverButton*>()) {
            EXPECT_TRUE(button->hasPicture()) << button->shownImageName().toStdString();
        }
    }
    const QImage picture = controller().window()->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    QDir().mkpath(CORVANE_SCREENSHOT_DIR);
    EXPECT_TRUE(picture.save(CORVANE_SCREENSHOT_DIR "/CorvaneApp-pens.png"));
}

}  // namespace
