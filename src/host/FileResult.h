#pragma once

namespace Corvane {
namespace HOST {

// How the last file command of the host ended (new, load, import, save, the
// PDF export, the copy of a session): success, or what stopped it. The
// commands answer only true or false, and the session's flags cannot tell a
// failed save from one that new ink followed; this can, and it says why.
struct FileResult {
    enum Cause {
        SUCCEEDED,
        // The system refused: systemError holds its errno (no such folder,
        // no room left, not allowed, a read-only file system, ...).
        SYSTEM_ERROR,
        // The file is not a session file the reader accepts.
        NOT_A_SESSION,
        // No sheet holds ink: a PDF of no pages is not written.
        NOTHING_TO_EXPORT,
        // A text of the session is longer than a session file may hold
        // (SessionLimits): the file would not open again, so none is written.
        TEXT_TOO_LONG,
        // A save path whose extension names no kind of file the host writes.
        UNKNOWN_TYPE,
        // The XML or PDF library failed; the log says how.
        LIBRARY_ERROR,
    };

    Cause cause = SUCCEEDED;
    int systemError = 0;

    bool succeeded() const { return cause == SUCCEEDED; }
    static FileResult success() { return FileResult(); }
    static FileResult failure(Cause why, int error = 0)
    {
        FileResult result;
        result.cause = why;
        result.systemError = error;
        return result;
    }
};

}  // namespace HOST
}  // namespace Corvane
