#pragma once

#include <QByteArray>
#include <QString>

namespace Corvane {
namespace HCI {
namespace Platform {

// A file that lives in memory only (memfd_create), for a library that writes
// its output to a file name and tells nothing when a write fails (Qt's
// printing): it writes into this file through name(), which cannot run out
// of disk space, and bytes() reads back what it wrote, to be checked before
// anything is written to a disk. The memory goes with the object.
// One owner; any thread.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // 0 when the file was made, else the system's errno.
    int error() const;
    // A name that opens this very file ("/proc/self/fd/<n>").
    QString name() const;
    // Everything written so far; empty when it cannot be read.
    QByteArray bytes() const;

private:
    int m_fd;
    int m_error;
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
