#pragma once

#include "host/Host.h"

#include <QObject>

#include <memory>

namespace Corvane {
namespace HCI {

class WindowController;

// The application's start-up and shut-down. main() builds the QApplication
// and one Manager, calls applicationDidFinishLaunching(), runs the event loop
// and then applicationWillTerminate().
//
// Quitting: the window's close event asks the window controller's
// closeSession() (the save offer), which may cancel the quit; only a window
// that closes ends the event loop. applicationWillTerminate() runs after the
// loop has ended, so it tears the scenes down at once, deletes them at once,
// stops the window tick and stops the host.
// Main thread only.
class Manager : public QObject {
    Q_OBJECT
public:
    Manager();
    ~Manager() override;

    // Starts the host, then builds and shows the window (landing page).
    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    // Quits as the window's close does: the save offer may keep it open.
    void requestQuit();

    WindowController* windowController() const;

private:
    std::unique_ptr<WindowController> m_windowController;
    HOST::HostPtr host;
};

}  // namespace HCI
}  // namespace Corvane
