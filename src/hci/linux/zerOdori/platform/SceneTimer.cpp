/*
 * Wraps a precise QTimer whose timeouts all pass through fire(), which decides whether the tick
 * runs. Direct calls of fire() meet the same checks.
 */
#include "zerOdori/platform/SceneTimer.h"

#include "zerOdori/platform/ModalGuard.h"

#include <utility>

namespace Corvane {
namespace HCI {
namespace Platform {

SceneTimer::SceneTimer(QObject* owner, int periodMs, std::function<void()> tick)
    : QObject(owner), m_timer(this), m_tick(std::move(tick))
{
    m_timer.setInterval(periodMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SceneTimer::fire);
}

void SceneTimer::start()
{
    m_timer.start();
}

void SceneTimer::startAndFire()
{
    // The timer must run first, as fire() does nothing while it is stopped. A tick that calls
    // stop() therefore also stays in force.
    m_timer.start();
    fire();
}

void SceneTimer::stop()
{
    m_timer.stop();
}

bool SceneTimer::isActive() const
{
    return m_timer.isActive();
}

int SceneTimer::periodMs() const
{
    return m_timer.interval();
}

void SceneTimer::fire()
{
    if (!m_timer.isActive() || ModalGuard::isModalOpen() || !m_tick) {
        return;
    }
    m_tick();
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
