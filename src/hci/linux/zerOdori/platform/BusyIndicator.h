#pragma once

#include "zerOdori/platform/ModalGuard.h"

#include <QPointer>
#include <QString>
#include <QTimer>

class QProgressDialog;
class QWidget;

namespace Corvane {
namespace HCI {
namespace Platform {

// While it lives, the window waits for a long operation as it would under a
// modal dialog: the scene timers skip their ticks (a ModalGuard), and once
// the operation has taken longer than C_DELAY_MS a busy indicator with the
// given text shows over the window. turnEventLoop() lets the window repaint
// in between; user input waits until the operation is over.
//
// Tests: shownCount() counts the indicators shown so far.
// Main thread only.
class BusyIndicator {
public:
    static const int C_DELAY_MS = 500;

    BusyIndicator(QWidget* window, const QString& text);
    ~BusyIndicator();
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

    // Everything the event loop has queued but user input: paints, the
    // indicator's own appearance, signals from other threads.
    void turnEventLoop();

    bool isShown() const;
    static int shownCount();

private:
    void show();

    ModalGuard m_guard;
    QPointer<QWidget> m_window;
    QString m_text;
    QTimer m_delay;
    QPointer<QProgressDialog> m_indicator;
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
