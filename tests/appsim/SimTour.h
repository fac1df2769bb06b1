#pragma once

// A walk through the program as a user takes it, for trying the pages by eye:
// each step clicks a real widget by its object name (or unplugs the receiver,
// or resizes the window), waits, and saves the window as
// "<folder>/NN-<step>.png". A tip step rests the pointer on a widget and shows
// its tool tip, which lies in a window of its own: its picture is taken of the
// screen where the window is. Used by CorvaneAppSim --tour FOLDER.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPoint>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace Corvane {
namespace TEST {

class SimTour {
public:
    struct Step {
        QString name;
        std::function<void()> action;
        int waitMs;
        bool ofScreen = false;
    };

    // The scenes live beside the window, under the scene root.
    SimTour(QWidget* window, QObject* sceneRoot, QString folder, std::function<void()> finished)
        : m_window(window),
          m_sceneRoot(sceneRoot),
          m_folder(std::move(folder)),
          m_finished(std::move(finished))
    {
        // No folder: no tour (the screenshot and loop runs).
        if (!m_folder.isEmpty()) {
            QDir().mkpath(m_folder);
        }
    }

    void add(const QString& name, std::function<void()> action, int waitMs = 1500)
    {
        m_steps.push_back({name, std::move(action), waitMs});
    }

    // Clicks the visible button of that object name; reports a missing one.
    std::function<void()> click(const QString& objectName, int index = 0)
    {
        return [this, objectName, index] {
            if (auto* button = qobject_cast<QAbstractButton*>(shown(objectName, index))) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        };
    }

    // The pointer on the visible widget of that object name, then its tip shown once
    // the display has reported the pointer's move: the leave event of the widget it
    // left would hide the tip at once.
    void addTip(const QString& name, const QString& objectName, int index = 0)
    {
        m_steps.push_back({name,
                           [this, objectName, index] {
                               QWidget* widget = shown(objectName, index);
                               if (!widget) {
                                   return;
                               }
                               const QPoint middle = widget->rect().center();
                               QTest::mouseMove(widget, middle);
                               QTest::qWait(500);
                               QToolTip::showText(widget->mapToGlobal(middle), widget->toolTip(),
                                                  widget, widget->rect(), 10000);
                           },
                           800, true});
    }

    void start()
    {
        QTimer::singleShot(1500, m_window, [this] { run(0); });
    }

private:
    QWidget* shown(const QString& objectName, int index)
    {
        int seen = 0;
        for (QWidget* widget : m_window->findChildren<QWidget*>(objectName)) {
            if (widget->isVisible() && seen++ == index) {
                return widget;
            }
        }
        std::printf("tour: no visible widget %s\n", qPrintable(objectName));
        return nullptr;
    }

    // Of the screen: the window and a tip beside it, which may reach past its edge.
    QPixmap picture(const Step& step) const
    {
        if (step.ofScreen && m_window->screen()) {
            QRect area = m_window->frameGeometry();
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && top->inherits("QTipLabel")) {
                    area |= top->frameGeometry();
                }
            }
            area &= m_window->screen()->geometry();
            return m_window->screen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                  area.height());
        }
        return m_window->grab();
    }

    void run(size_t index)
    {
        if (index >= m_steps.size()) {
            m_finished();
            return;
        }
        const Step& step = m_steps[index];
        // What lives in the window before the step: a count that grows with
        // each page switch is a page or timer left behind.
        std::printf("tour: %s (widgets %d, scene objects %d, timers %d)\n", qPrintable(step.name),
                    static_cast<int>(m_window->findChildren<QWidget*>().size()),
                    static_cast<int>(m_sceneRoot->findChildren<QObject*>().size()),
                    static_cast<int>(m_window->findChildren<QTimer*>().size() +
                                     m_sceneRoot->findChildren<QTimer*>().size()));
        std::fflush(stdout);
        step.action();
        QTimer::singleShot(step.waitMs, m_window, [this, index] {
            const QString file = QString("%1/%2-%3.png")
                                     .arg(m_folder)
                                     .arg(index, 2, 10, QChar('0'))
                                     .arg(m_steps[index].name);
            picture(m_steps[index]).save(file, "PNG");
            run(index + 1);
        });
    }

    QWidget* m_window;
    QObject* m_sceneRoot;
    QString m_folder;
    std::function<void()> m_finished;
    std::vector<Step> m_steps;
};

}  // namespace TEST
}  // namespace Corvane
