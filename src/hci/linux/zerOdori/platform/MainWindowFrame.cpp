#include "zerOdori/platform/MainWindowFrame.h"

#include <QCloseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Corvane {
namespace HCI {
namespace Platform {

MainWindowFrame::MainWindowFrame(QWidget* parent) : QMainWindow(parent) {}

void MainWindowFrame::setAspectRatio(double ratio)
{
    m_aspectRatio = ratio;
}

double MainWindowFrame::aspectRatio() const
{
    return m_aspectRatio;
}

void MainWindowFrame::setCloseHandler(std::function<bool()> handler)
{
    m_closeHandler = std::move(handler);
}

void MainWindowFrame::setMaximumContentSize(const QSize& size)
{
    m_maximumContentSize = size;
    applyMaximumContentSize();
}

// The menu bar is added after the limit is set, so the window's own limit is
// worked out again before every correction of its size.
void MainWindowFrame::applyMaximumContentSize()
{
    const QWidget* bar = menuWidget();
    const int barHeight = bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
    const auto grown = [](int limit, int by) {
        return limit >= QWIDGETSIZE_MAX - by ? QWIDGETSIZE_MAX : limit + by;
    };
    setMaximumSize(m_maximumContentSize.width(), grown(m_maximumContentSize.height(), barHeight));
}

void MainWindowFrame::closeEvent(QCloseEvent* event)
{
    if (m_closeHandler && !m_closeHandler()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindowFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Adjusting from inside the event would fight the window manager's drag;
    // the correction follows once the event is done.
    if (m_aspectRatio > 0.0 && !m_adjustPending) {
        m_adjustPending = true;
        QTimer::singleShot(0, this, [this] {
            m_adjustPending = false;
            keepAspectRatio();
        });
    }
}

void MainWindowFrame::keepAspectRatio()
{
    if (m_aspectRatio <= 0.0 || isMaximized() || isFullScreen()) {
        return;
    }
    applyMaximumContentSize();
    const QWidget* central = centralWidget();
    const QSize content = central ? central->size() : size();
    if (content.height() <= 0) {
        return;
    }
    const int wantedHeight = static_cast<int>(std::lround(content.width() / m_aspectRatio));
    // A page that cannot be that short (the pen page with four bars) widens
    // the window to its own shortest height instead.
    const int shortest =
        central ? std::max(central->minimumSizeHint().height(), central->minimumHeight()) : 0;
    if (wantedHeight < shortest) {
        const int wantedWidth = static_cast<int>(std::ceil(shortest * m_aspectRatio));
        resize(width() + wantedWidth - content.width(), height() + shortest - content.height());
        return;
    }
    const int difference = wantedHeight - content.height();
    if (std::abs(difference) > 1) {
        resize(width(), height() + difference);
    }
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
