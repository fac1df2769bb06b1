#pragma once

#include "zerOdori/platform/BusyWindow.h"

#include <QPointer>
#include <QString>
#include <QTimer>

class QProgressDialog;
class QWidget;

namespace Corvane {
namespace HCI {
namespace Platform {

// While it lives, the window waits for a long operation as it would under a
// modal dialog, and takes no command (a BusyWindow: commands disabled, user
// input dropped, the pointer busy at once, a quit kept for the end; the scene
// timers skip their ticks), and once the operation has taken longer than
// C_DELAY_MS a busy indicator with the given text shows over the window.
// turnEventLoop() lets the window repaint in between.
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

    // Everything the event loop has queued: paints, the indicator's own
    // appearance, signals from other threads; user input is dropped.
    void turnEventLoop();

    bool isShown() const;
    static int shownCount();

private:
    void show();

    BusyWindow m_busy;
    QPointer<QWidget> m_window;
    QString m_text;
    QTimer m_delay;
    QPointer<QProgressDialog> m_indicator;
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
