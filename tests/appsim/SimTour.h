#pragma once

// A walk through the program as a user takes it, for trying the pages by eye:
// each step clicks a real widget by its object name (or unplugs the receiver,
// or resizes the window), waits, and saves the window as
// "<folder>/NN-<step>.png". Used by CorvaneAppSim --tour FOLDER.

#include <QAbstractButton>
#include <QDir>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QTimer>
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
            int seen = 0;
            for (QAbstractButton* button : m_window->findChildren<QAbstractButton*>(objectName)) {
                if (button->isVisible() && seen++ == index) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
            std::printf("tour: no visible button %s\n", qPrintable(objectName));
        };
    }

    void start()
    {
        QTimer::singleShot(1500, m_window, [this] { run(0); });
    }

private:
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
            m_window->grab().save(file, "PNG");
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
