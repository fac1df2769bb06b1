/*
 * Keeps the pen page's bars in step with the paired pens by polling. Set-up builds the sleeping
 * row's scene, runs one refresh and then starts the tick. A refresh empties the slots whose pen is
 * gone or asleep, fills free slots if pens are paired, and then refreshes the bars and the
 * sleeping row. m_slots records which pen has which box, while the bars are found among the child
 * scenes by pen id, so the two have to change together.
 */
#include "zerOdori/pens/PenStatusViewController.h"

#include "ui_PenStatusView.h"

#include "zerOdori/app/WindowController.h"
#include "zerOdori/pens/InActivePenBarViewController.h"
#include "zerOdori/pens/PairedPens.h"
#include "zerOdori/pens/PenBarViewController.h"
#include "zerOdori/pens/PenStateFlags.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"

#include "common/pel/PenState.h"
#include "facade/Model.h"

#include <QTextStream>

namespace Corvane {
namespace HCI {

namespace {

const int C_PAGE_TICK_MS = 1000;

}  // namespace

PenStatusViewController::PenStatusViewController(const QString& resourceName,
                                                 WindowController* windowController)
    : CorvaneScene(resourceName, windowController), m_ui(std::make_unique<Ui::PenStatusView>())
{
}

// Defined here because the unique_ptr needs the complete Ui::PenStatusView to delete it, and the
// header only declares that class.
PenStatusViewController::~PenStatusViewController() = default;

QWidget* PenStatusViewController::createView()
{
    auto* view = new QWidget;
    // The widget pointers in m_ui are set by this call, so code that uses them has to run after
    // createView().
    m_ui->setupUi(view);
    m_ui->inActivePenBar->setAttribute(Qt::WA_StyledBackground);
    return view;
}

void PenStatusViewController::setupScene()
{
    m_slots = {};
    m_ui->sleepingLabel->setText(Platform::Texts::text("92001"));
    // The sleeping row's box shows once a tick finds a paired pen.
    m_ui->sleepingLabel->hide();
    m_ui->inActivePenBar->hide();
    m_sleepingPenScene =
        qobject_cast<InActivePenBarViewController*>(windowController()->createScene(
            SceneIds::InactivePenBar, this, m_ui->inActivePenBar, nullptr));
    // On the first set-up m_timer is still null here. Passing true skips the branch that stops the
    // timer.
    updateScene(true);
    // The set-up has refreshed the page already.
    m_timer = startTick(C_PAGE_TICK_MS, false);
}

void PenStatusViewController::updateScene()
{
    updateScene(false);
}

void PenStatusViewController::updateScene(bool setUpCall)
{
    if (isTornDown() || isViewHidden()) {
        return;
    }
    // Freeing comes before filling, so a slot can change hands within one tick: with four slots
    // taken, if the pen in slot 2 falls asleep, a waiting fifth pen gets slot 2 at once.
    updatemyPenIdDict();
    const HOST::PenIdSetPtr ids = FACADE::Model::getInstance()->getPairedPenIds();
    // A null set counts as no paired pen, just like an empty one.
    if (!ids || ids->empty()) {
        if (!setUpCall) {
            m_timer->stop();
            windowController()->changeViewController(SceneIds::NoPens);
        }
    } else {
        m_ui->sleepingLabel->show();
        m_ui->inActivePenBar->show();
        showAwakePens(*ids);
    }
    refreshBars();
    if (m_sleepingPenScene) {
        m_sleepingPenScene->refreshScene();
    }
    view()->update();
}

void PenStatusViewController::showAwakePens(const HOST::PenIdSet& ids)
{
    for (const PEL::PenId& penId : ids) {
        uint32_t flags = 0;
        // The tests short-circuit, so flags is read only after flagsOf() has succeeded. A pen
        // already in a slot is skipped, or it would get a second bar.
        if (!PairedPens::flagsOf(penId, &flags) || !PenStateFlags::isAwake(flags) ||
            isShown(penId)) {
            continue;
        }
        const int slot = findFreeSlot();
        if (slot != C_NO_SLOT) {
            addActivePen(penId, slot);
        }
    }
}

void PenStatusViewController::refreshBars()
{
    // The loop walks its own list, so a refresh that changes the scene's children does not disturb
    // it.
    const QList<CorvaneScene*> children = childScenes();
    for (CorvaneScene* child : children) {
        if (auto* bar = qobject_cast<PenBarViewController*>(child)) {
            bar->refreshScene();
        }
    }
}

void PenStatusViewController::updatemyPenIdDict()
{
    for (int slot = 0; slot < C_SLOTS; ++slot) {
        if (!m_slots[slot].occupied) {
            continue;
        }
        // A copy, not a reference into m_slots: findAndRemovePen() takes the id by reference and
        // still prints it after resetting the slot.
        const PEL::PenId penId = m_slots[slot].penId;
        uint32_t flags = 0;
        if (PairedPens::flagsOf(penId, &flags) && PenStateFlags::isAwake(flags)) {
            continue;
        }
        findAndRemovePen(penId, slot);
    }
}

void PenStatusViewController::addActivePen(const PEL::PenId& penId, int slot)
{
    if (slot < 0 || slot >= C_SLOTS) {
        return;
    }
    auto* bar = qobject_cast<PenBarViewController*>(
        windowController()->createScene(SceneIds::PenBar, this, getBarBox(slot), nullptr));
    // Without a bar the slot stays free, so the next tick can try the same pen again.
    if (!bar) {
        return;
    }
    m_slots[slot] = {true, penId};
    bar->setM_penId(penId);
    bar->setupScene();
}

void PenStatusViewController::findAndRemovePen(const PEL::PenId& penId, int slot)
{
    PenBarViewController* bar = barOfPen(penId);
    if (!bar || slot < 0 || slot >= C_SLOTS) {
        return;
    }
    windowController()->removeScene(bar);
    m_slots[slot] = {};
    QTextStream(stderr) << "Removed slot:" << slot << "  penId: " << penId << '\n';
}

int PenStatusViewController::findFreeSlot() const
{
    // The lowest free number wins: with slots 0 and 2 taken, the result is 1.
    for (int slot = 0; slot < C_SLOTS; ++slot) {
        if (!m_slots[slot].occupied) {
            return slot;
        }
    }
    return C_NO_SLOT;
}

QWidget* PenStatusViewController::getBarBox(int slot) const
{
    QWidget* const boxes[] = {m_ui->activePenBar1, m_ui->activePenBar2, m_ui->activePenBar3,
                              m_ui->activePenBar4, m_ui->inActivePenBar};
    const unsigned index = static_cast<unsigned>(slot);
    // The unsigned cast lets one comparison cover both ends: -1 becomes a huge index and C_NO_SLOT
    // is 255, so both give null.
    return index < sizeof boxes / sizeof boxes[0] ? boxes[index] : nullptr;
}

bool PenStatusViewController::isShown(const PEL::PenId& penId) const
{
    for (const Slot& slot : m_slots) {
        if (slot.occupied && slot.penId == penId) {
            return true;
        }
    }
    return false;
}

bool PenStatusViewController::penInSlot(int slot, PEL::PenId* penId) const
{
    // On false, *penId is left as the caller set it.
    if (slot < 0 || slot >= C_SLOTS || !m_slots[slot].occupied) {
        return false;
    }
    *penId = m_slots[slot].penId;
    return true;
}

PenBarViewController* PenStatusViewController::barOfPen(const PEL::PenId& penId) const
{
    // Child scenes of other kinds fail the cast and are passed over.
    for (CorvaneScene* child : childScenes()) {
        auto* bar = qobject_cast<PenBarViewController*>(child);
        if (bar && bar->m_penId() == penId) {
            return bar;
        }
    }
    return nullptr;
}

InActivePenBarViewController* PenStatusViewController::sleepingPenScene() const
{
    return m_sleepingPenScene.data();
}

Platform::SceneTimer* PenStatusViewController::timer() const
{
    return m_timer;
}

void PenStatusViewController::tearDownOwn()
{
    if (m_sleepingPenScene) {
        m_sleepingPenScene->tearDownScene();
    }
    // After this penInSlot() reports every slot as free.
    m_slots = {};
}

}  // namespace HCI
}  // namespace Corvane
