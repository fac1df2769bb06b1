/*
 * Joins one pen's bar view to the facade: clicks go out as pen commands, and refreshes bring the
 * pen's colour, signal and alarms back into the view. The pen id must be set with setM_penId()
 * before setupScene(), since the refresh it ends with looks the pen up by that id. Commands change
 * nothing in the picture themselves; a later updateScene() shows their effect.
 */
#include "zerOdori/pens/PenBarViewController.h"

#include "zerOdori/pens/PairedPens.h"
#include "zerOdori/pens/PenStateFlags.h"
#include "zerOdori/pens/PenStatusBarView.h"
#include "zerOdori/widgets/HoverButton.h"

#include "common/pel/PenState.h"
#include "facade/Control.h"

#include <QPushButton>

namespace Corvane {
namespace HCI {

PenBarViewController::PenBarViewController(const QString& resourceName,
                                           WindowController* windowController)
    : CorvaneScene(resourceName, windowController)
{
}

PenBarViewController::~PenBarViewController() = default;

QWidget* PenBarViewController::createView()
{
    m_barView = new PenStatusBarView;
    m_barView->setScene(this);
    const struct {
        QPushButton* button;
        void (PenBarViewController::*action)();
    } actions[] = {
        {m_barView->findPenButton(), &PenBarViewController::flashPen},
        {m_barView->deletePenButton(), &PenBarViewController::deletePen},
        {m_barView->demotePenButton(), &PenBarViewController::sleepPen},
        {m_barView->penBatteryButton(), &PenBarViewController::clickPenBattery},
        {m_barView->paperStatusButton(), &PenBarViewController::clickPenPaper},
    };
    for (const auto& entry : actions) {
        connect(entry.button, &QPushButton::clicked, this, entry.action);
    }
    return m_barView;
}

bool PenBarViewController::setsUpOnLoad() const
{
    // Loading must not run setupScene(), because m_pen is still 0 then and the refresh would look
    // up the wrong pen.
    return false;
}

void PenBarViewController::setupScene()
{
    if (isTornDown()) {
        return;
    }
    // The hidden mark is what lets updateScene() show the view once it finds the pen. If the pen
    // cannot be fetched yet, the bar stays hidden and the next refresh tries again.
    setViewHidden(true);
    view()->hide();
    updateScene();
}

void PenBarViewController::updateScene()
{
    // Pen id 0 names a pen like any other: the bar is torn down when it has none.
    if (isTornDown()) {
        return;
    }
    // The dongle may have dropped the pen since the page listed it; the page's
    // slot check removes this bar at its next tick.
    const PEL::PenPtr pen = PairedPens::fetch(m_pen);
    if (!pen) {
        return;
    }
    const PEL::PenStatePtr state = pen->getPenState();
    const uint32_t flags = state->getFlags();
    m_barView->setPenBarColourStatus(pen);
    m_barView->setPenBarSignalStatus(state->getQOL());
    m_barView->setPenBarBatteryAlarmState(PenStateFlags::hasBatteryAlarm(flags));
    m_barView->setPenBarPaperAlarmState(PenStateFlags::hasPaperAlarm(flags));
    // The parent test keeps a bar hidden after takeViewOutOfBox(): it is still refreshed, and
    // showing a widget without a parent would open it as a window of its own.
    if (isViewHidden() && m_barView->parentWidget()) {
        setViewHidden(false);
        m_barView->show();
    }
    m_barView->update();
}

PEL::PenId PenBarViewController::m_penId() const
{
    return m_pen;
}

void PenBarViewController::setM_penId(const PEL::PenId& penId)
{
    m_pen = penId;
}

PenStatusBarView* PenBarViewController::barView() const
{
    return isTornDown() ? nullptr : m_barView;
}

void PenBarViewController::flashPen()
{
    FACADE::Control::getInstance()->actionIdentifyPen(m_pen);
}

void PenBarViewController::deletePen()
{
    // The command is sent first, and the view then goes without waiting for its outcome.
    FACADE::Control::getInstance()->actionUnpairPen(m_pen);
    takeViewOutOfBox();
}

void PenBarViewController::sleepPen()
{
    FACADE::Control::getInstance()->actionDisconnectPen(m_pen);
    takeViewOutOfBox();
}

void PenBarViewController::clickPenBattery()
{
    // The battery and paper buttons send the same command, which carries just the pen id and not
    // which alarm was clicked.
    FACADE::Control::getInstance()->actionResetPenState(m_pen);
}

void PenBarViewController::clickPenPaper()
{
    FACADE::Control::getInstance()->actionResetPenState(m_pen);
}

// The bar scene stays a child of the page, refreshed but unseen, until the
// page's slot check removes it.
void PenBarViewController::takeViewOutOfBox()
{
    if (isTornDown()) {
        return;
    }
    setViewHidden(true);
    m_barView->hide();
    // Without a parent the view no longer belongs to the box, so Qt does not delete it along with
    // the box.
    m_barView->setParent(nullptr);
}

void PenBarViewController::tearDownOwn()
{
    m_pen = 0;
}

}  // namespace HCI
}  // namespace Corvane
