#pragma once

#include <QMainWindow>
#include <QSize>

#include <functional>

namespace Corvane {
namespace HCI {
namespace Platform {

// The main window: keeps the aspect ratio it is given while the user resizes
// it (not while maximised or full screen), and asks its close handler before
// it closes; a handler that answers false keeps the window open, which is how
// the shut-down's save offer can cancel the quit.
class MainWindowFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindowFrame(QWidget* parent = nullptr);

    // Width over height; 0 keeps no ratio.
    void setAspectRatio(double ratio);
    double aspectRatio() const;
    void setCloseHandler(std::function<bool()> handler);
    // The largest size of the pages' area (the central widget); the window
    // may be taller by its menu bar. QWIDGETSIZE_MAX in both lifts the limit.
    void setMaximumContentSize(const QSize& size);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void keepAspectRatio();
    void applyMaximumContentSize();

    double m_aspectRatio = 0.0;
    bool m_adjustPending = false;
    QSize m_maximumContentSize{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    std::function<bool()> m_closeHandler;
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
