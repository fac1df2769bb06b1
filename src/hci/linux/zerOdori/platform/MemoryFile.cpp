/*
 * Owns one memfd descriptor for the object's whole life: a writer opens the same file again
 * through name(), while bytes() reads through the descriptor itself. name() is of use only when
 * error() is 0.
 */
#include "zerOdori/platform/MemoryFile.h"

#include "common/util/Log.h"

#include <cerrno>
#include <cstring>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane {
namespace HCI {
namespace Platform {

MemoryFile::MemoryFile() : m_fd(::memfd_create("inkora-print", MFD_CLOEXEC)), m_error(0)
{
    if (m_fd < 0) {
        // Saved before the log line, whose own calls may change errno.
        m_error = errno;
        CORVANE_LOG(UTIL::logERROR) << "MemoryFile::MemoryFile " << std::strerror(m_error);
    }
}

MemoryFile::~MemoryFile()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

int MemoryFile::error() const
{
    return m_error;
}

QString MemoryFile::name() const
{
    return QString("/proc/self/fd/%1").arg(m_fd);
}

QByteArray MemoryFile::bytes() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) {
        return QByteArray();
    }
    QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    // A read may come back short, so the loop goes on from done. An interrupted read is tried
    // again; an end before the measured size gives an empty array, not part of the file.
    while (done < bytes.size()) {
        const ssize_t got = ::pread(m_fd, bytes.data() + done, bytes.size() - done, done);
        if (got > 0) {
            done += got;
        } else if (got == 0 || errno != EINTR) {
            CORVANE_LOG(UTIL::logERROR) << "MemoryFile::bytes the file cannot be read back";
            return QByteArray();
        }
    }
    return bytes;
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
