#pragma once

// Times moves committed in the editor as a user makes them, on the sheet the
// editor shows: a quarter of the sheet is selected (its upper left), and each
// move presses with Ctrl on a selected mark that is in view (so that the
// whole selection moves), drags it a few pixels and releases. For each it
// prints how long the release held the window (the undo snapshot, the edit,
// the copy of the marks), the wall and main-thread time from the release
// until the first frame is painted and until the moved marks are drawn
// again, and whether that picture is the one a view drawn afresh shows. The
// moves go to and fro, `moves` times, at the editor's zoom or at `zoom`.
// Used by CorvaneAppSim --commit-moves.

#include "appsim/FrameClock.h"

#include "zerOdori/editor/WorksheetEditorView.h"
#include "zerOdori/widgets/TextConversions.h"

#include "common/pel/Folder.h"
#include "common/pel/Geometry.h"
#include "common/pel/Mark.h"
#include "common/pel/WorkSheet.h"
#include "facade/Control.h"

#include <boost/thread/locks.hpp>

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Corvane {
namespace TEST {

class MoveCommitTimer : public QObject {
public:
    MoveCommitTimer(QWidget* window, int moves, float zoom, std::function<void()> finished)
        : m_window(window), m_movesLeft(moves), m_zoom(zoom), m_finished(std::move(finished))
    {
    }

    // The editor is open and shown.
    void start()
    {
        auto* view = m_window->findChild<HCI::WorksheetEditorView*>("editingView");
        if (!view || !view->getWorksheet()) {
            std::printf("moves: no sheet in the editor\n");
            m_finished();
            return;
        }
        m_clock.watch(view);
        m_id = HCI::convertManagedStringToCharPtr(view->getWorkSheetId());
        FACADE::Control::getInstance()->actionSelect(
            PEL::C_DEFAULT_FOLDER, m_id, PEL::BoundingBox(PEL::Point(0, 0), PEL::Point(1060, 1500)),
            0);
        if (m_zoom > 0) {
            view->setZoom(m_zoom);
            view->setScale();
        }
        view->redraw(false);
        view->update();
        m_clock.waitCrispThen([this] { press(); });
    }

private:
    HCI::WorksheetEditorView* view() const { return m_clock.view(); }

    // The view point over a sheet point, through the inset as drawn.
    QPoint at(const PEL::Point& p) const
    {
        const QRectF inset = view()->insetRect();
        const QSizeF size = view()->getSize();
        return QPoint(qRound(inset.left() + (p.x() + 0.5) * inset.width() / size.width()),
                      qRound(inset.top() + (p.y() + 0.5) * inset.height() / size.height()));
    }

    // A selected mark's first point that is in view.
    std::optional<QPoint> selectedInView() const
    {
        const PEL::WorksheetPtr sheet = view()->getWorksheet();
        if (!sheet) {
            return std::nullopt;
        }
        const QRect shown = view()->visibleRegion().boundingRect().adjusted(20, 20, -20, -20);
        boost::lock_guard<boost::recursive_mutex> lock(sheet->m_mutex);
        for (const PEL::MarkPtr& mark : *sheet->getMarks()) {
            if (mark->isSelected() && !mark->getPoints().empty() &&
                shown.contains(at(mark->getPoints()[0]))) {
                return at(mark->getPoints()[0]);
            }
        }
        return std::nullopt;
    }

    void press()
    {
        const std::optional<QPoint> from = selectedInView();
        if (!from) {
            std::printf("moves: no selected mark in view\n");
            end();
            return;
        }
        // Two sheet units at least, to and fro.
        const int by = std::max(2, static_cast<int>(std::ceil(2.5 * view()->zoom())));
        const QPoint to = *from + QPoint(m_right ? by : -by, 0);
        m_right = !m_right;
        QTest::mousePress(view(), Qt::LeftButton, Qt::ControlModifier, *from);
        QTimer::singleShot(30, this, [this, to, from = *from] {
            QTest::mouseMove(view(), (from + to) / 2);
            QTimer::singleShot(30, this, [this, to] {
                QTest::mouseMove(view(), to);
                QTimer::singleShot(30, this, [this, to] { release(to); });
            });
        });
    }

    void release(const QPoint& to)
    {
        m_clock.start();
        QTest::mouseRelease(view(), Qt::LeftButton, Qt::ControlModifier, to);
        const double heldMs = m_clock.sinceStartMs();
        m_clock.waitCrispThen([this, heldMs] { report(heldMs); });
    }

    void report(double heldMs)
    {
        const FrameClock::Times t = m_clock.times();
        const bool fresh = m_clock.showsAFreshPicture();
        std::printf(
            "move at %.3f: the release held the window %.1f ms; first frame %.1f ms after the "
            "release (%.1f ms after it returned; main thread %.1f ms), the moved marks drawn "
            "again %.1f ms after it (main thread %.1f ms), %s\n",
            view()->zoom(), heldMs, t.firstFrameMs, t.firstFrameMs - heldMs, t.firstFrameCpuMs,
            t.crispMs, t.crispCpuMs,
            fresh ? "the picture a fresh view draws" : "NOT the picture a fresh view draws");
        std::fflush(stdout);
        if (--m_movesLeft <= 0) {
            end();
            return;
        }
        // A pause between moves, as a user's.
        QTimer::singleShot(300, this, [this] { press(); });
    }

    void end()
    {
        FACADE::Control::getInstance()->actionDeselect(PEL::C_DEFAULT_FOLDER, m_id);
        m_clock.unwatch();
        m_finished();
    }

    QWidget* m_window;
    int m_movesLeft;
    float m_zoom;
    std::function<void()> m_finished;
    FrameClock m_clock;
    std::string m_id;
    bool m_right = true;
};

}  // namespace TEST
}  // namespace Corvane
