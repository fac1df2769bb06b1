#pragma once

#include <functional>

namespace Corvane {
namespace HCI {
namespace Platform {

// Turns SIGTERM, SIGINT and SIGHUP (the session ending, Ctrl+C in a terminal)
// into a call of `onQuit` from the event loop, also from within a modal
// dialog's loop, so that the program quits the way its window's close does:
// the save offer first, then the clean shut-down.
// The signal handler only writes one byte to a pipe. A later install()
// replaces the function; uninstall() gives the signals their default actions
// back (tests restore the process so). Main thread only.
class QuitSignals {
public:
    static void install(std::function<void()> onQuit);
    static void uninstall();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
