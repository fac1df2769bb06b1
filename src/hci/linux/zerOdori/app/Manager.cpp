#include "zerOdori/app/Manager.h"

#include "zerOdori/app/RecoveryFile.h"
#include "zerOdori/app/WindowController.h"
#include "zerOdori/platform/LongOperation.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/ModalGuard.h"
#include "zerOdori/scenes/CorvaneScene.h"

#include <QCoreApplication>
#include <QEvent>

namespace Corvane {
namespace HCI {

Manager::Manager() = default;

Manager::~Manager()
{
    applicationWillTerminate();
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
    RecoveryFile::offer(*m_windowController);
}

bool Manager::mayClose()
{
    if (!m_windowController->mayReplaceSession()) {
        return false;
    }
    // Saved or discarded as the user chose: the copy kept for recovery goes.
    if (m_recoveryWritten) {
        RecoveryFile::remove();
        m_recoveryWritten = false;
    }
    return true;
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
    // No other file command may run beside one that runs: the copy waits.
    if (Platform::LongOperation::isRunning()) {
        Platform::ModalGuard::whenNoneOpen(this, [this] { quitOnSignal(); });
        return;
    }
    if (m_windowController) {
        // Text typed and not applied yet is work the copy keeps too.
        m_windowController->applyPendingEdits();
    }
    if (m_windowController && RecoveryFile::save(m_windowController->window())) {
        m_recoveryWritten = true;
    }
    requestQuit();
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
