#pragma once

#include "zerOdori/app/RecoveryCopy.h"

#include <QString>

#include <vector>

class QWidget;

namespace Corvane {
namespace HCI {

// The open session's copies kept for recovery (RecoveryCopy), and the copy
// that a quit on a signal (a log-out, a service stop, Ctrl+C) keeps before it
// offers to save: whatever sent the signal may end the program before anyone
// answers, and the work is kept all the same.
//
// What a caller may rely on:
// - keep() writes a new copy of the open session when it has unsaved
//   changes, never over another copy, as a long file operation
//   (LongOperation; none may be running). The caller asks for one copy a
//   pending quit.
// - A copy belongs to the open session from the moment it is kept, or opened
//   from the start's offer, until the session is saved to a file
//   (sessionSaved(): the copies go, their work is in that file) or replaced by
//   another (sessionReplaced(): they stay for the next start's offer). Nothing
//   else here removes a copy: discarding the changes at a quit keeps it.
// - A session opened from a copy has the file it belonged to as its own;
//   before the first save writes over that file, mayWriteOver() asks.
// - The save offer says what becomes of the session's copies, and that none
//   could be kept, with the cause, until the quit that tried has been
//   answered (quitAnswered()).
// Main thread only.
class SessionRecovery {
public:
    void keep(QWidget* window);
    void quitAnswered();
    void opened(const RecoveryCopy& copy);
    void sessionSaved();
    void sessionReplaced();

    // True when the session may be saved to path: it is not the file a copy
    // was opened for, that file is gone, or the user chose to replace it.
    bool mayWriteOver(QWidget* window, const QString& path) const;
    // What the save offer's Save As panel says besides its usual fields;
    // empty when there is nothing to say.
    QString saveAsNote() const;
    // What the question before the changes go adds about the copies; empty
    // when there is nothing to say.
    QString discardNote() const;

private:
    std::vector<RecoveryCopy> m_copies;
    // The file of the opened copy's session, not yet written over.
    QString m_fileToConfirm;
    // Why the last quit's copy could not be kept; empty when it was.
    QString m_keepFailure;
};

}  // namespace HCI
}  // namespace Corvane
