#pragma once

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

private:
    static int s_open;
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
