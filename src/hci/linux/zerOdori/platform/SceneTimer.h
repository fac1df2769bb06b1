#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace Corvane {
namespace HCI {
namespace Platform {

// The repeating timer of a scene or a view. It is a child of its owner, so it
// never outlives it, and the scene base stops every SceneTimer child of the
// scene and of its view at tear-down. A tick that falls while an application-
// modal dialog is open (ModalGuard) is skipped, not delayed. start() does not
// tick by itself: a timer that "fires once at once" is started with
// startAndFire(), which calls the tick before returning.
// Main thread only.
class SceneTimer : public QObject {
    Q_OBJECT
public:
    SceneTimer(QObject* owner, int periodMs, std::function<void()> tick);

    void start();
    // The first tick now (skipped like any other under a modal dialog), then
    // one every period.
    void startAndFire();
    void stop();
    bool isActive() const;
    int periodMs() const;

    // Runs the tick as the timer would: nothing while stopped or under a
    // modal dialog. Tests call it to tick without waiting.
    void fire();

private:
    QTimer m_timer;
    std::function<void()> m_tick;
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
