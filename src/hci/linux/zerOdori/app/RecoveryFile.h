#pragma once

#include <QString>

class QWidget;

namespace Corvane {
namespace HCI {

class WindowController;

// The copy of an unsaved session that a quit on a signal (a log-out, a
// service stop, Ctrl+C) leaves before it offers to save: whatever sent the
// signal may end the program before anyone answers, and the work is kept all
// the same. One file, "$XDG_STATE_HOME/inkora/recovery.pelx" (the state
// folder "~/.local/state" when XDG_STATE_HOME is unset, empty or not an
// absolute path), written whole or not at all through the host's atomic save;
// the folder is the user's alone.
//
// At the next start the user is told where it is and offered to open it:
// Open renames it "recovered-<date>-<time>.pelx" in the same folder, which is
// then the session's file, so it is offered only once; Later leaves it.
// Main thread only.
class RecoveryFile {
public:
    static QString path();
    // Writes the open session there when it has unsaved changes; true when
    // written. A failure is logged: nobody may be there to read a message.
    static bool save(QWidget* window);
    // The start's offer; nothing when there is no recovery file.
    static void offer(WindowController& windowController);
    // Once the user has saved or discarded the session at the quit.
    static void remove();
};

}  // namespace HCI
}  // namespace Corvane
