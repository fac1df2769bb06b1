#include "zerOdori/platform/ColourPanel.h"

#include <QColorDialog>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

struct PanelState {
    QPointer<QColorDialog> dialog;
    QPointer<QObject> owner;
    ColourPanel::Target target;
};

PanelState& state()
{
    static PanelState s_state;
    return s_state;
}

void deliver(const QColor& colour)
{
    PanelState& s = state();
    if (s.owner && s.target) {
        // A copy: the target may aim the panel elsewhere while it runs.
        const ColourPanel::Target target = s.target;
        target(colour);
    }
}

}  // namespace

QColorDialog* ColourPanel::dialog()
{
    PanelState& s = state();
    if (!s.dialog) {
        s.dialog = new QColorDialog;
        s.dialog->setObjectName("colourPanel");
        // Colours apply as they are picked, as a palette does: no OK button.
        s.dialog->setOptions(QColorDialog::NoButtons | QColorDialog::ShowAlphaChannel);
        s.dialog->setModal(false);
        s.dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        QObject::connect(s.dialog.data(), &QColorDialog::currentColorChanged, deliver);
    }
    return s.dialog.data();
}

void ColourPanel::orderFront(QObject* owner, Target target)
{
    PanelState& s = state();
    s.owner = owner;
    s.target = owner ? std::move(target) : Target();
    QColorDialog* panel = dialog();
    panel->show();
    panel->raise();
    panel->activateWindow();
}

void ColourPanel::clearTarget(QObject* owner)
{
    PanelState& s = state();
    if (s.owner == owner) {
        s.owner = nullptr;
        s.target = Target();
    }
}

bool ColourPanel::hasTarget()
{
    const PanelState& s = state();
    return s.owner && s.target;
}

bool ColourPanel::isVisible()
{
    const PanelState& s = state();
    return s.dialog && s.dialog->isVisible();
}

void ColourPanel::pick(const QColor& colour)
{
    QColorDialog* panel = dialog();
    if (panel->currentColor() == colour) {
        // The dialog reports changes only; a repeated pick still applies.
        deliver(colour);
    } else {
        panel->setCurrentColor(colour);
    }
}

void ColourPanel::reset()
{
    PanelState& s = state();
    s.owner = nullptr;
    s.target = Target();
    if (s.dialog) {
        s.dialog->hide();
        delete s.dialog.data();
    }
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
