#pragma once

#include <QMainWindow>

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

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void keepAspectRatio();

    double m_aspectRatio = 0.0;
    bool m_adjustPending = false;
    std::function<bool()> m_closeHandler;
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
