#pragma once

namespace Corvane {
namespace HCI {

class WindowController;

// The start's offer of the copies kept for recovery (RecoveryCopy): one list
// of every copy found, the most recently kept first, each saying when it was
// kept, how many sheets it holds and the file it belonged to.
//
// - Open opens the chosen copy's work as its session, unsaved
//   (WindowController::openRecoveryCopy); its copy stays until that work has
//   been saved.
// - Discard deletes the chosen copy once the user has confirmed it in a
//   question that says so; the list then shows what is left.
// - Later, Escape and closing the list keep every copy for the next start.
//
// The whole offer, the opening of a copy included, counts as one modal
// dialog (ModalGuard): a quit asked for meanwhile waits for its end, and then
// meets the opened work like any unsaved session. Main thread only.
class RecoveryOffer {
public:
    static void run(WindowController& windowController);
};

}  // namespace HCI
}  // namespace Corvane
