#pragma once

#include "zerOdori/platform/ModalGuard.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QEvent;
class QWidget;

namespace Corvane {
namespace HCI {
namespace Platform {

// While it lives, the window is busy with a long operation and takes no
// command, as under a modal dialog (it holds a ModalGuard: the scene timers
// skip their ticks, and what waits for the dialogs to close waits for it):
// - the window's commands, every menu item and every button, are disabled;
//   those it disabled are enabled again at its end;
// - user input given meanwhile to any of the program's windows (mouse,
//   wheel, keys, shortcuts, touch, tablet, context menus, drops, a dialog's
//   close button) is dropped, not kept for later: none of it acts once the
//   operation has ended. Painting, resizing and exposing go on;
// - the pointer shows busy from the start.
//
// A quit is not dropped. The window's quit action (the menu item of role
// QAction::QuitRole) stays enabled; its key, and a close of the window (its
// close button, or close() called meanwhile), trigger it once, at once. Its
// owner keeps a quit asked for while a modal dialog is open until the last
// one has closed (Manager does), so the quit is honoured once the operation
// is over, asking as a quit always does.
//
// Tests: the window's actions and buttons, the override cursor and the
// quit action's triggers show the state; input sent with QTest passes
// through the filter as a user's does.
// Main thread only.
class BusyWindow : public QObject {
public:
    explicit BusyWindow(QWidget* window);
    ~BusyWindow() override;
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void disableCommands();
    void enableCommands();
    bool isQuitKey(const QEvent* event) const;
    bool isCloseOfTheWindow(const QObject* receiver, const QEvent* event) const;
    void askToQuit();

    ModalGuard m_guard;
    QPointer<QWidget> m_window;
    QPointer<QAction> m_quitAction;
    QList<QPointer<QAction>> m_disabledActions;
    QList<QPointer<QWidget>> m_disabledButtons;
    bool m_quitAsked = false;
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
