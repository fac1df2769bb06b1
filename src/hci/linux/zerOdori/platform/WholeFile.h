#pragma once

#include <QByteArray>
#include <QString>

namespace Corvane {
namespace HCI {
namespace Platform {

// Writes a file whole or not at all, through the host's atomic target that
// the session save and the PDF export use (HOST::AtomicFileTarget): the bytes
// go to a new file beside the target, every write checked, then it is synced
// and renamed over the target and the folder synced. Until then the target is
// not touched, so on any failure an older file of that name stays as it was,
// byte for byte.
//
// A caller checks its bytes before they come here: this writes what it is
// given. Any thread; the target's system calls are replaced in tests as
// AtomicFileTarget says.
class WholeFile {
public:
    // 0 when the file holds the bytes; otherwise the errno of the first
    // system call that failed, with one line in the log.
    static int write(const QString& path, const QByteArray& bytes);
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
