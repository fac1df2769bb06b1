#pragma once

// Times the editor's zoom steps as a user makes them: each step clicks the
// editor's zoom button, and prints the wall and main-thread time from the
// click until the first frame at the new zoom is painted, then until the
// view has drawn everything it shows (the crisp picture). Once the picture is
// crisp, the view is drawn again from nothing and the two are compared: a
// step must end on the picture a fresh view draws. With a folder, the window
// is saved there at each zoom once crisp. The steps go from the fit to the
// highest zoom and back, `rounds` times; or only in, that many steps, and the
// editor stays there (for its idle once zoomed in). Used by CorvaneAppSim
// --zoom-steps and --zoom-in.

#include "appsim/FrameClock.h"

#include "zerOdori/editor/WorksheetEditorView.h"

#include <QAbstractButton>
#include <QDir>
#include <QObject>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <utility>

namespace Corvane {
namespace TEST {

class ZoomStepTimer : public QObject {
public:
    ZoomStepTimer(QWidget* window, int rounds, QString folder, std::function<void()> finished)
        : m_window(window),
          m_roundsLeft(rounds),
          m_folder(std::move(folder)),
          m_finished(std::move(finished))
    {
        if (!m_folder.isEmpty()) {
            QDir().mkpath(m_folder);
        }
    }

    // The editor is open and shown.
    void start() { begin(0); }
    // The same, `steps` steps in only; then the editor is left as it is and
    // `then` runs, when given.
    void startIn(int steps, std::function<void()> then = {})
    {
        m_stayed = std::move(then);
        begin(steps);
    }

private:
    void begin(int steps)
    {
        m_stepsLeft = steps;
        auto* view = m_window->findChild<HCI::WorksheetEditorView*>("editingView");
        if (!view) {
            std::printf("zoom: no editing view\n");
            m_finished();
            return;
        }
        m_clock.watch(view);
        m_in = true;
        m_clock.waitCrispThen([this] { step(); });
    }

    QAbstractButton* button(const char* name) const
    {
        for (QAbstractButton* b : m_window->findChildren<QAbstractButton*>(name)) {
            if (b->isVisible() && b->isEnabled()) {
                return b;
            }
        }
        return nullptr;
    }

    void step()
    {
        QAbstractButton* zoom = button(m_in ? "zoomInButton" : "zoomOutButton");
        if (!zoom) {
            std::printf("zoom: no zoom button\n");
            end();
            return;
        }
        const float from = m_clock.view()->zoom();
        m_clock.start();
        QTest::mouseClick(zoom, Qt::LeftButton);
        const float to = m_clock.view()->zoom();
        if (to == from) {
            // The end of the way in, or out.
            m_clock.cancel();
            m_in = !m_in;
            if (m_in && --m_roundsLeft <= 0) {
                end();
                return;
            }
            QTimer::singleShot(0, this, [this] { step(); });
            return;
        }
        m_clock.waitCrispThen([this, from, to] { report(from, to); });
    }

    void end()
    {
        m_clock.unwatch();
        m_finished();
    }

    void report(float from, float to)
    {
        const FrameClock::Times t = m_clock.times();
        const bool fresh = m_clock.showsAFreshPicture();
        std::printf(
            "zoom %.3f -> %.3f: first frame %.1f ms (main thread %.1f ms), crisp %.1f ms "
            "(main thread %.1f ms), %s\n",
            from, to, t.firstFrameMs, t.firstFrameCpuMs, t.crispMs, t.crispCpuMs,
            fresh ? "the picture a fresh view draws" : "NOT the picture a fresh view draws");
        std::fflush(stdout);
        if (!m_folder.isEmpty()) {
            m_window->grab().save(QString("%1/%2-zoom-%3.png")
                                      .arg(m_folder)
                                      .arg(m_shots++, 2, 10, QChar('0'))
                                      .arg(to));
        }
        if (m_stepsLeft > 0 && --m_stepsLeft == 0) {
            m_clock.unwatch();
            std::printf("zoom: the editor stays at %.3f\n", to);
            std::fflush(stdout);
            if (m_stayed) {
                m_stayed();
            }
            return;
        }
        // A pause between steps, as a user's.
        QTimer::singleShot(300, this, [this] { step(); });
    }

    QWidget* m_window;
    int m_roundsLeft;
    QString m_folder;
    std::function<void()> m_finished;
    FrameClock m_clock;
    std::function<void()> m_stayed;
    bool m_in = true;
    // Steps in still to take before the editor stays; 0: in and out.
    int m_stepsLeft = 0;
    int m_shots = 0;
};

}  // namespace TEST
}  // namespace Corvane
