#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

namespace Corvane {
namespace HCI {

// One copy of unsaved work kept for recovery: a session file in the state
// folder, "$XDG_STATE_HOME/inkora" ("~/.local/state/inkora" when
// XDG_STATE_HOME is unset, empty or not an absolute path), and beside it its
// record "<copy>.record", a few lines of text: when the copy was kept, how many
// sheets the session had then and the session file it belonged to. The copy
// is a session file like any other (the record keeps the format as every
// reader knows it); both are written whole or not at all through the host's
// atomic save, readable and writable by the user alone, in a folder that is
// the user's alone.
//
// Each copy has a name of its own, "recovery-<date>-<time>-<process>-<random>.pelx",
// so no copy of one run or program is ever written over by another. Every
// regular file "*.pelx" in the folder counts as a copy, also one of an earlier
// version of the program; one without a readable record is shown by its
// file's time, its sheets not counted, its session file not known.
// Main thread only.
class RecoveryCopy {
public:
    static QString folder();
    // Makes the folder, and its missing parents, the user's alone (0700),
    // taking the rights of others from one that exists; 0 when it is there
    // as a folder the user may write in, else the errno of the failure.
    static int makeFolder();
    // Every copy in the folder, the most recently kept first.
    static std::vector<RecoveryCopy> findAll();
    // A copy about to be kept now, under a name that no file has.
    static RecoveryCopy fresh(int sheets, const QString& sessionFile);

    const QString& path() const;
    QDateTime keptAt() const;
    // How many sheets the session had when it was kept; -1 when not recorded.
    int sheets() const;
    // The session file the work belonged to; empty for a session that had
    // none of its own, or when not recorded.
    const QString& sessionFile() const;
    // False when the copy has no readable record.
    bool isRecorded() const;

    // Writes the record; false, with one log line, when it could not be.
    bool writeRecord() const;
    // Removes the copy and its record.
    void remove() const;

private:
    static RecoveryCopy read(const QString& path);
    QString recordPath() const;

    QString m_path;
    int64_t m_keptAtMs = 0;
    int m_sheets = -1;
    QString m_sessionFile;
    bool m_recorded = false;
};

}  // namespace HCI
}  // namespace Corvane
