#pragma once

// Times what a user waits for in the editor: from an action (a click, a
// release) until the first frame the editing view paints after it, and
// until the view has drawn everything it shows (the crisp picture), in wall
// and main-thread time; and tells whether the crisp picture is the one a
// view drawn afresh shows. Used by ZoomStepTimer and MoveCommitTimer.

#include "zerOdori/editor/WorksheetEditorView.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QTimer>

#include <time.h>

#include <functional>
#include <utility>

namespace Corvane {
namespace TEST {

class FrameClock : public QObject {
public:
    struct Times {
        double firstFrameMs = -1;
        double firstFrameCpuMs = 0;
        double crispMs = 0;
        double crispCpuMs = 0;
    };

    FrameClock()
    {
        m_crispPoll.setInterval(2);
        QObject::connect(&m_crispPoll, &QTimer::timeout, this, [this] { pollCrisp(); });
    }

    void watch(HCI::WorksheetEditorView* view)
    {
        m_view = view;
        m_view->installEventFilter(this);
    }
    void unwatch() { m_view->removeEventFilter(this); }
    HCI::WorksheetEditorView* view() const { return m_view; }

    // The action is about to be made: the clocks start.
    void start()
    {
        m_waiting = true;
        m_paintedNs = -1;
        m_wall.start();
        m_cpuAtStart = threadCpuNs();
    }
    // The action made nothing to show: no frame is waited for.
    void cancel() { m_waiting = false; }
    double sinceStartMs() const { return m_wall.nsecsElapsed() / 1e6; }

    // Calls `then` once the frame after the action has been painted and the
    // view draws nothing more.
    void waitCrispThen(std::function<void()> then)
    {
        m_then = std::move(then);
        m_crispPoll.start();
    }

    // The times since start(), the crisp ones now.
    Times times() const
    {
        Times t;
        t.firstFrameMs = m_paintedNs / 1e6;
        t.firstFrameCpuMs = (m_paintedCpuNs - m_cpuAtStart) / 1e6;
        t.crispMs = m_wall.nsecsElapsed() / 1e6;
        t.crispCpuMs = (threadCpuNs() - m_cpuAtStart) / 1e6;
        return t;
    }

    // Whether the view shows what a view drawn afresh shows (it is drawn
    // afresh to find out).
    bool showsAFreshPicture() const
    {
        const QImage shown = m_view->QWidget::grab().toImage();
        m_view->redraw(true);
        return shown == m_view->QWidget::grab().toImage();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view && event->type() == QEvent::Paint && m_waiting) {
            // The frame's own paint, timed to its end.
            static_cast<QObject*>(m_view)->event(event);
            m_waiting = false;
            m_paintedNs = m_wall.nsecsElapsed();
            m_paintedCpuNs = threadCpuNs();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static qint64 threadCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    void pollCrisp()
    {
        if (m_waiting || m_view->isDrawing()) {
            return;
        }
        m_crispPoll.stop();
        std::function<void()> then = std::move(m_then);
        then();
    }

    HCI::WorksheetEditorView* m_view = nullptr;
    QTimer m_crispPoll;
    std::function<void()> m_then;
    QElapsedTimer m_wall;
    qint64 m_cpuAtStart = 0;
    qint64 m_paintedNs = -1;
    qint64 m_paintedCpuNs = 0;
    bool m_waiting = false;
};

}  // namespace TEST
}  // namespace Corvane
