#pragma once

// The atomic target's file writes failing for as long as a FailingWrites
// lives: as on a full disk (the target's own writes; a library that writes
// through a name writes with its own), on a read-only file system, or beyond
// the size the system lets a file grow to (every write of the process, the
// kernel's own refusal). The tear-down puts the system calls, the size limit
// and SIGXFSZ back.

#include "host/AtomicFileTarget.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Corvane {
namespace TEST {

class FailingWrites {
public:
    enum Fault { FULL_DISK, READ_ONLY, FILE_TOO_LARGE };
    // The size a file may grow to under FILE_TOO_LARGE.
    static const rlim_t C_SIZE_LIMIT = 512;

    explicit FailingWrites(Fault fault)
    {
        auto& calls = HOST::AtomicFileTarget::systemCalls();
        if (fault == FULL_DISK) {
            calls.write = [](int, const void*, size_t) -> ssize_t {
                errno = ENOSPC;
                return -1;
            };
        } else if (fault == READ_ONLY) {
            calls.openat = [](int dirfd, const char* name, int flags, mode_t mode) {
                if (flags & O_CREAT) {
                    errno = EROFS;
                    return -1;
                }
                return ::openat(dirfd, name, flags, mode);
            };
        } else {
            std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &m_fileSize);
            const struct rlimit small = {C_SIZE_LIMIT, m_fileSize.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
    }
    ~FailingWrites()
    {
        HOST::AtomicFileTarget::restoreSystemCalls();
        if (m_fileSize.rlim_max != 0) {
            ::setrlimit(RLIMIT_FSIZE, &m_fileSize);
            std::signal(SIGXFSZ, SIG_DFL);
        }
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    // The errno the fault gives.
    static int errorOf(Fault fault)
    {
        return fault == FULL_DISK ? ENOSPC : fault == READ_ONLY ? EROFS : EFBIG;
    }

private:
    struct rlimit m_fileSize = {0, 0};
};

}  // namespace TEST
}  // namespace Corvane
