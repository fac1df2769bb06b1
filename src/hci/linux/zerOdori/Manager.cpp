/*
 * Starts the host before the window is built, and at the end takes the scenes down before stopping
 * the host. Both members are null until start-up and again after shut-down, and the methods test
 * them to know what there is to do.
 */
#include "zerOdori/Manager.h"

#include "zerOdori/CorvaneScene.h"
#include "zerOdori/WindowController.h"
#include "zerOdori/platform/MainWindowFrame.h"

#include <QCoreApplication>
#include <QEvent>

namespace Corvane {
namespace HCI {

Manager::Manager() = default;

Manager::~Manager()
{
    // After an explicit call this second run finds both pointers null and does nothing.
    applicationWillTerminate();
}

void Manager::applicationDidFinishLaunching()
{
    host = HOST::Host::getInstance();
    host->start();
    if (!m_windowController) {
        m_windowController = std::make_unique<WindowController>();
        m_windowController->setManager(this);
        // The handler reads m_windowController at close time, so the controller must outlive its
        // window's last close.
        m_windowController->window()->setCloseHandler(
            [this] { return m_windowController->mayReplaceSession(); });
        buildMainMenu();
        localiseMainMenu();
    }
    m_windowController->window()->show();
}

void Manager::applicationWillTerminate()
{
    if (m_windowController) {
        m_windowController->windowWillClose();
        m_windowController->removeScene(m_windowController->currentRootScene());
        m_windowController->teardown();
        // The event loop has ended: what was deleted later goes now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (host) {
        host->stop();
        host.reset();
    }
    m_windowController.reset();
}

void Manager::requestQuit()
{
    if (m_windowController) {
        m_windowController->window()->close();
    }
}

WindowController* Manager::windowController() const
{
    return m_windowController.get();
}

QString Manager::getBrandedString(const QString& text)
{
    // Works on a copy, since replace() changes the string it is called on.
    return QString(text).replace("Pelmo", "Halvern", Qt::CaseSensitive);
}

}  // namespace HCI
}  // namespace Corvane
