#pragma once

#include <functional>

class QObject;

namespace Corvane {
namespace HCI {
namespace Platform {

// Counts the application-modal dialogs that are open. Every modal exec() of
// the program runs inside one guard (the dialog wrappers do it), so the scene
// timers can stand still while the user answers, as the pages expect.
// Window-modal panels (open, import) are not counted: the pages go on under them.
// Main thread only.
class ModalGuard {
public:
    ModalGuard();
    ~ModalGuard();
    ModalGuard(const ModalGuard&) = delete;
    ModalGuard& operator=(const ModalGuard&) = delete;

    // True while at least one guard lives.
    static bool isModalOpen();
    static int openCount();
    // Runs `call` from the event loop once no guard lives: soon when none
    // does now, else after the last one ends; never when `context` has gone
    // by then. What waits for the user's dialogs to close (a quit asked for
    // meanwhile) waits here.
    static void whenNoneOpen(QObject* context, std::function<void()> call);

private:
    static void runWaiting();

    static int s_open;
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
