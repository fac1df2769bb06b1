#include "zerOdori/app/Manager.h"

#include "zerOdori/app/RecoveryOffer.h"
#include "zerOdori/app/WindowController.h"
#include "zerOdori/platform/LongOperation.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/ModalGuard.h"
#include "zerOdori/platform/QuitSignals.h"
#include "zerOdori/scenes/CorvaneScene.h"

#include <QCoreApplication>
#include <QEvent>

namespace Corvane {
namespace HCI {

Manager::Manager() = default;

Manager::~Manager()
{
    applicationWillTerminate();
    if (m_quitSignals) {
        Platform::QuitSignals::uninstall();
    }
}

void Manager::applicationDidFinishLaunching()
{
    host = HOST::Host::getInstance();
    host->start();
    if (!m_windowController) {
        m_windowController = std::make_unique<WindowController>();
        m_windowController->setManager(this);
        m_windowController->window()->setCloseHandler([this] { return mayClose(); });
        buildMainMenu();
        localiseMainMenu();
    }
    m_windowController->window()->show();
    RecoveryOffer::run(*m_windowController);
}

bool Manager::mayClose()
{
    const bool mayGo = m_windowController->mayReplaceSession();
    // The quit has been answered: a later signal is a quit of its own.
    m_signalQuitPending = false;
    m_windowController->recovery().quitAnswered();
    return mayGo;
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
    if (m_quitting) {
        return;
    }
    if (!m_windowController || Platform::ModalGuard::isModalOpen()) {
        waitToQuit();
        return;
    }
    m_quitting = true;
    m_windowController->window()->close();
    m_quitting = false;
}

void Manager::waitToQuit()
{
    if (m_quitWaiting) {
        return;
    }
    m_quitWaiting = true;
    Platform::ModalGuard::whenNoneOpen(this, [this] {
        m_quitWaiting = false;
        requestQuit();
    });
}

void Manager::quitOnSignal()
{
    // One copy a pending quit: a signal before it has been answered (a
    // second one of a log-out, during a long import) asks for nothing more.
    if (m_signalQuitPending) {
        return;
    }
    m_signalQuitPending = true;
    keepThenQuit();
}

void Manager::keepThenQuit()
{
    // No other file command may run beside one that runs: the copy waits.
    if (Platform::LongOperation::isRunning()) {
        Platform::ModalGuard::whenNoneOpen(this, [this] { keepThenQuit(); });
        return;
    }
    if (m_windowController) {
        // Text typed and not applied yet is work the copy keeps too.
        m_windowController->applyPendingEdits();
        m_windowController->recovery().keep(m_windowController->window());
    }
    requestQuit();
}

void Manager::installQuitSignals()
{
    Platform::QuitSignals::install([this] { quitOnSignal(); });
    m_quitSignals = true;
}

WindowController* Manager::windowController() const
{
    return m_windowController.get();
}

QString Manager::getBrandedString(const QString& text)
{
    return QString(text).replace("Pelmo", "Halvern", Qt::CaseSensitive);
}

}  // namespace HCI
}  // namespace Corvane
