#pragma once

#include <functional>

namespace Corvane {
namespace HCI {
namespace Platform {

// Turns SIGTERM, SIGINT and SIGHUP (the session ending, Ctrl+C in a terminal)
// into a call of `onQuit` from the event loop, also from within a modal
// dialog's loop, so that the program quits the way its window's close does:
// the save offer first, then the clean shut-down.
// The signal handler only writes one byte to a pipe. Installed once; later
// calls replace the function. Main thread only.
class QuitSignals {
public:
    static void install(std::function<void()> onQuit);
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
