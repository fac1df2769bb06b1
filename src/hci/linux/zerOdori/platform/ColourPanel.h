#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

#include <functional>

class QColorDialog;

namespace Corvane {
namespace HCI {
namespace Platform {

// The program's one colour panel: a non-modal colour dialog shared by the
// whole program, brought to the front on demand. While it is shown every
// colour the user picks in it (each change, as the user drags through the
// colours) is handed to its target, a function owned by one QObject; the
// target goes with its owner, and clearTarget(owner) drops it explicitly, so
// no pick reaches a page that has gone. The panel is not application-modal:
// the scene timers go on while it is open.
//
// Tests: pick(colour) acts as the user picking that colour in the panel.
// Main thread only.
class ColourPanel {
public:
    typedef std::function<void(const QColor&)> Target;

    // Shows the panel, raises it and aims it at the target.
    static void orderFront(QObject* owner, Target target);
    // Drops the target when `owner` holds it.
    static void clearTarget(QObject* owner);
    static bool hasTarget();
    static bool isVisible();
    // As if the user picked the colour in the panel.
    static void pick(const QColor& colour);
    // Hides the panel and drops its target (tests restore the start state).
    static void reset();

private:
    static QColorDialog* dialog();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
