/*
 * Holds back a window's commands and the program's user input for the lifetime of one object,
 * while still letting a quit through. The constructor looks up the quit action before it disables
 * anything, because disableCommands() has to spare it. The event filter sits on the application
 * object, so it sees events for other windows too, and it tests for a quit before it drops input.
 * The destructor lifts the filter and the cursor, then enables what was disabled.
 */
#include "zerOdori/platform/BusyWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <QWindow>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

// What a user gives: the events that the busy window drops.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Gesture:
    case QEvent::NativeGesture:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

QAction* quitActionOf(const QWidget* window)
{
    // The first action with the quit role is taken; with none, null is returned, and a close or
    // quit key then triggers nothing.
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->menuRole() == QAction::QuitRole) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace

BusyWindow::BusyWindow(QWidget* window) : m_window(window)
{
    if (m_window) {
        m_quitAction = quitActionOf(m_window);
        disableCommands();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
}

BusyWindow::~BusyWindow()
{
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    enableCommands();
}

void BusyWindow::disableCommands()
{
    for (QMenu* menu : m_window->findChildren<QMenu*>()) {
        // Only items that are enabled now are recorded, so one that was disabled beforehand stays
        // so at the end. An action found in two menus is recorded once, as the second visit finds
        // it disabled.
        for (QAction* item : menu->actions()) {
            // A submenu's own item stays: the items in it are disabled.
            if (item->isEnabled() && !item->menu() && item != m_quitAction) {
                item->setEnabled(false);
                m_disabledActions << item;
            }
        }
    }
    for (QAbstractButton* button : m_window->findChildren<QAbstractButton*>()) {
        if (button->isEnabled()) {
            button->setEnabled(false);
            m_disabledButtons << button;
        }
    }
}

void BusyWindow::enableCommands()
{
    // The pointers are guarded because an action or button may be destroyed during the operation.
    for (const QPointer<QAction>& action : m_disabledActions) {
        if (action) {
            action->setEnabled(true);
        }
    }
    for (const QPointer<QWidget>& button : m_disabledButtons) {
        if (button) {
            button->setEnabled(true);
        }
    }
}

bool BusyWindow::eventFilter(QObject* receiver, QEvent* event)
{
    if (isCloseOfTheWindow(receiver, event) || isQuitKey(event)) {
        // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead
        // of firing a shortcut. A close event is left unaccepted, which keeps the window open.
        event->setAccepted(event->type() == QEvent::ShortcutOverride);
        askToQuit();
        return true;
    }
    // Only closes that come from the window system are refused here; a close() made by the program
    // on another window goes through.
    if (event->type() == QEvent::Close && event->spontaneous()) {
        event->ignore();
        return true;
    }
    return isUserInput(event->type());
}

bool BusyWindow::isCloseOfTheWindow(const QObject* receiver, const QEvent* event) const
{
    // A close from the window system reaches the QWindow, one from close() the widget, so both
    // receivers count.
    return event->type() == QEvent::Close && m_window &&
           (receiver == m_window || receiver == m_window->windowHandle());
}

bool BusyWindow::isQuitKey(const QEvent* event) const
{
    if (!m_quitAction ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)) {
        return false;
    }
    // The cast holds because only the two key event types get this far.
    const QKeySequence pressed(static_cast<const QKeyEvent*>(event)->keyCombination());
    return m_quitAction->shortcuts().contains(pressed);
}

void BusyWindow::askToQuit()
{
    if (m_quitAsked || !m_quitAction) {
        return;
    }
    // Set before the trigger, since one key stroke can arrive twice, as ShortcutOverride and then
    // KeyPress, and must quit once.
    m_quitAsked = true;
    m_quitAction->trigger();
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
