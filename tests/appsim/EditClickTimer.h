#pragma once

// Times a committed edit in the editor as a user makes it, at the zoom the
// editor shows: the upper left quarter of what is shown is selected, the
// mouse is pressed on a selected mark, moved 40 pixels in ten steps a frame
// apart (back again in the next round) and released; 60 ms after the
// release the user clicks an unselected mark in the lower right quarter. For
// each round it prints the wall and main-thread time from the release until
// its frame is painted, and the wall time from the moment of the click until
// the click's frame is painted: a click that the window takes up late counts
// from when the user made it. Used by CorvaneAppSim --edit-clicks.

#include "zerOdori/editor/WorksheetEditorView.h"

#include "common/pel/Geometry.h"
#include "common/pel/Mark.h"
#include "common/pel/WorkSheet.h"
#include "facade/Control.h"

#include <boost/thread/recursive_mutex.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <time.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Corvane {
namespace TEST {

class EditClickTimer : public QObject {
public:
    static constexpr int C_CLICK_AFTER_MS = 60;
    static constexpr int C_MOVE_STEPS = 10;
    static constexpr int C_FRAME_MS = 16;

    EditClickTimer(QWidget* window, int rounds, std::function<void()> finished)
        : m_window(window), m_roundsLeft(rounds), m_finished(std::move(finished))
    {
    }

    // The editor is open and shown.
    void start()
    {
        m_view = m_window->findChild<HCI::WorksheetEditorView*>("editingView");
        if (!m_view || !m_view->getWorksheet()) {
            std::printf("edit: no editing view with a sheet\n");
            m_finished();
            return;
        }
        m_view->installEventFilter(this);
        round();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view && event->type() == QEvent::Paint &&
            (m_releasePending || m_clickPending)) {
            // The frame's own paint, timed to its end; a window that took the
            // click up late shows release and click in one frame.
            static_cast<QObject*>(m_view)->event(event);
            const qint64 ns = m_wall.nsecsElapsed();
            const qint64 cpuNs = threadCpuNs() - m_releasedCpuNs;
            if (m_releasePending) {
                m_releasePending = false;
                m_releaseFrameNs = ns;
                m_releaseFrameCpuNs = cpuNs;
            }
            if (m_clickPending) {
                m_clickPending = false;
                report(ns - C_CLICK_AFTER_MS * 1000000LL, cpuNs);
            }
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

    // The view point over a sheet point.
    QPointF at(const PEL::Point& p) const
    {
        const QRectF inset = m_view->insetRect();
        const QSizeF size = m_view->getSize();
        return QPointF(inset.left() + (p.x() + 0.5) * inset.width() / size.width(),
                       inset.top() + (p.y() + 0.5) * inset.height() / size.height());
    }

    // What the view shows, in sheet units.
    QRectF shownSheet() const
    {
        const QRect shown = m_view->visibleRegion().boundingRect();
        return QRectF(m_view->viewToSheet(shown.topLeft()),
                      m_view->viewToSheet(shown.bottomRight()));
    }

    // The upper left or the lower right quarter of what the view shows.
    QRectF quarter(bool upperLeft) const
    {
        const QRectF shown = shownSheet();
        const QSizeF half = shown.size() / 2;
        return QRectF(upperLeft ? shown.topLeft() : shown.center(), half);
    }

    // The first point of the first mark, selected or not, whose first point
    // lies well inside the quarter; none when there is no such mark.
    std::optional<QPointF> markIn(bool selected, bool upperLeft) const
    {
        const QRectF whole = quarter(upperLeft);
        const qreal dx = whole.width() / 10;
        const qreal dy = whole.height() / 10;
        const QRectF area = whole.adjusted(dx, dy, -dx, -dy);
        const PEL::WorksheetPtr sheet = m_view->getWorksheet();
        boost::recursive_mutex::scoped_lock lock(sheet->m_mutex);
        for (const PEL::MarkPtr& mark : *sheet->getMarks()) {
            boost::recursive_mutex::scoped_lock markLock(mark->m_mutex);
            if (mark->isSelected() != selected || mark->getPoints().empty()) {
                continue;
            }
            const PEL::Point p = mark->getPoints().front();
            if (area.contains(QPointF(p.x(), p.y()))) {
                return at(p);
            }
        }
        return std::nullopt;
    }

    void mouse(QEvent::Type type, const QPointF& p)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, m_view->mapToGlobal(p), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(m_view, &event);
    }

    // Selects the upper left quarter of what is shown alone, then lets the
    // view show it.
    void round()
    {
        const std::string id = m_view->getWorkSheetId().toStdString();
        const QRect area = quarter(true).toRect();
        FACADE::Control::getInstance()->actionDeselect("default", id);
        FACADE::Control::getInstance()->actionSelect(
            "default", id,
            PEL::BoundingBox(PEL::Point(area.left(), area.top()),
                             PEL::Point(area.right(), area.bottom())),
            0);
        QTimer::singleShot(1000, this, [this] { untilCrispThen([this] { press(); }); });
    }

    void untilCrispThen(const std::function<void()>& then)
    {
        if (m_view->isDrawing()) {
            QTimer::singleShot(5, this, [this, then] { untilCrispThen(then); });
            return;
        }
        then();
    }

    void press()
    {
        const std::optional<QPointF> grabbed = markIn(true, true);
        if (!grabbed) {
            const QRectF q = quarter(true);
            std::printf("edit: nothing selected to move in %.0f,%.0f %.0fx%.0f\n", q.x(), q.y(),
                        q.width(), q.height());
            end();
            return;
        }
        m_from = *grabbed;
        mouse(QEvent::MouseButtonPress, m_from);
        move(1);
    }

    // Right in one round, back in the next.
    QPointF movedBy(int step) const { return m_from + QPointF(m_direction * 4.0 * step, 0); }

    void move(int step)
    {
        mouse(QEvent::MouseMove, movedBy(step));
        if (step < C_MOVE_STEPS) {
            QTimer::singleShot(C_FRAME_MS, this, [this, step] { move(step + 1); });
            return;
        }
        QTimer::singleShot(C_FRAME_MS, this, [this] { release(); });
    }

    void release()
    {
        const std::optional<QPointF> target = markIn(false, false);
        if (!target) {
            std::printf("edit: no unselected mark to click\n");
            end();
            return;
        }
        m_wall.start();
        m_releasedCpuNs = threadCpuNs();
        m_releasePending = true;
        mouse(QEvent::MouseButtonRelease, movedBy(C_MOVE_STEPS));
        m_direction = -m_direction;
        // The user clicks at this moment, whenever the window takes it up.
        QTimer::singleShot(C_CLICK_AFTER_MS, this, [this, target] { click(*target); });
    }

    void click(const QPointF& p)
    {
        mouse(QEvent::MouseButtonPress, p);
        mouse(QEvent::MouseButtonRelease, p);
        m_clickPending = true;
    }

    void report(qint64 clickFrameNs, qint64 clickFrameCpuNs)
    {
        std::printf(
            "edit: release to its frame %.1f ms (main thread %.1f ms); a click %d ms "
            "later to its frame %.1f ms (main thread since the release %.1f ms)\n",
            m_releaseFrameNs / 1e6, m_releaseFrameCpuNs / 1e6, C_CLICK_AFTER_MS, clickFrameNs / 1e6,
            clickFrameCpuNs / 1e6);
        std::fflush(stdout);
        if (--m_roundsLeft <= 0) {
            end();
            return;
        }
        QTimer::singleShot(300, this, [this] { round(); });
    }

    void end()
    {
        m_view->removeEventFilter(this);
        m_finished();
    }

    QWidget* m_window;
    int m_roundsLeft;
    std::function<void()> m_finished;
    HCI::WorksheetEditorView* m_view = nullptr;
    QPointF m_from;
    double m_direction = 1;
    // From the release on.
    QElapsedTimer m_wall;
    qint64 m_releasedCpuNs = 0;
    bool m_releasePending = false;
    bool m_clickPending = false;
    qint64 m_releaseFrameNs = 0;
    qint64 m_releaseFrameCpuNs = 0;
};

}  // namespace TEST
}  // namespace Corvane
