#include "host/AtomicFileTarget.h"

#include "common/util/Log.h"
#include "host/XmlText.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

using namespace xercesc;

namespace Corvane {
namespace HOST {

namespace {

const std::size_t C_WRITE_CHUNK = 1 << 20;

int systemOpenat(int dirfd, const char* name, int flags, mode_t mode)
{
    return ::openat(dirfd, name, flags, mode);
}

const AtomicFileTarget::SystemCalls C_SYSTEM_CALLS = {systemOpenat, ::write,    ::fsync,
                                                      ::close,      ::renameat, ::faccessat};

AtomicFileTarget::SystemCalls s_calls = C_SYSTEM_CALLS;

std::atomic<unsigned> s_tempCounter(0);

// A symbolic link is saved through, as writing the file in place would.
std::string resolvedTarget(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// The new file's name starts with this, followed by the writer's process id,
// "-", a count and ".tmp".
std::string tempPrefixFor(const std::string& name)
{
    // Named after the target so that a file left by a crash can be told; cut
    // short so that the name stays within the file system's limit.
    return "." + name.substr(0, 128) + ".";
}

std::string tempNameFor(const std::string& name)
{
    return tempPrefixFor(name) + std::to_string(::getpid()) + "-" +
           std::to_string(s_tempCounter++) + ".tmp";
}

bool allDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The writer's process id when entry is a new file of a save of name, else 0.
pid_t writerOf(const std::string& entry, const std::string& name)
{
    const std::string prefix = tempPrefixFor(name);
    const std::string suffix = ".tmp";
    if (entry.size() <= prefix.size() + suffix.size() ||
        entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string middle =
        entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == std::string::npos || !allDigits(middle.substr(0, dash)) ||
        !allDigits(middle.substr(dash + 1)) || dash > 9)
        return 0;
    return static_cast<pid_t>(std::stol(middle.substr(0, dash)));
}

// A process of another user counts as running too (EPERM).
bool hasEnded(pid_t pid)
{
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// New files of earlier saves of name whose writer was killed before its
// rename stay forever otherwise; those of a running writer are its own.
void removeAbandonedFiles(int dirFd, const std::string& name)
{
    const int listFd = ::dup(dirFd);
    DIR* folder = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (folder == nullptr) {
        if (listFd >= 0)
            ::close(listFd);
        return;
    }
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t writer = writerOf(entry->d_name, name);
        if (writer > 0 && hasEnded(writer))
            abandoned.push_back(entry->d_name);
    }
    ::closedir(folder);
    for (const std::string& entry : abandoned)
        ::unlinkat(dirFd, entry.c_str(), 0);
}

}  // namespace

AtomicFileTarget::Failure::Failure(const char* file, XMLFileLoc line, XMLExcepts::Codes code,
                                   const XMLCh* text, int systemError)
    : XMLPlatformUtilsException(file, line, code, text), m_systemError(systemError)
{
}

int AtomicFileTarget::Failure::systemError() const
{
    return m_systemError;
}

AtomicFileTarget::SystemCalls& AtomicFileTarget::systemCalls()
{
    return s_calls;
}

void AtomicFileTarget::restoreSystemCalls()
{
    s_calls = C_SYSTEM_CALLS;
}

AtomicFileTarget::AtomicFileTarget(const std::string& path, mode_t newFileMode)
    : m_path(path),
      m_dirFd(-1),
      m_fd(-1),
      m_errno(0),
      m_failedStep(nullptr),
      m_committed(false),
      m_mode(0),
      m_newFileMode(newFileMode)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "AtomicFileTarget::AtomicFileTarget( const std::string&, mode_t )";
    try {
        open();
    } catch (...) {
        discard();
        if (m_dirFd >= 0)
            ::close(m_dirFd);
        throw;
    }
    m_buffer.reserve(C_WRITE_CHUNK);
}

void AtomicFileTarget::open()
{
    const std::string target = resolvedTarget(m_path);
    const std::size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    m_name = slash == std::string::npos ? target : target.substr(slash + 1);

    m_dirFd = s_calls.openat(AT_FDCWD, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (m_dirFd < 0) {
        fail("opening the folder");
        raise(XMLExcepts::File_CouldNotOpenFile);
    }
    struct stat st;
    const bool exists = !m_name.empty() && ::fstatat(m_dirFd, m_name.c_str(), &st, 0) == 0;
    if (m_name.empty() || (exists && !S_ISREG(st.st_mode))) {
        errno = EISDIR;
        fail("opening the file");
        raise(XMLExcepts::File_CouldNotOpenFile);
    }
    if (exists && s_calls.faccessat(m_dirFd, m_name.c_str(), W_OK, 0) != 0) {
        fail("opening the file");
        raise(XMLExcepts::File_CouldNotOpenFile);
    }
    removeAbandonedFiles(m_dirFd, m_name);
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_tempName = tempNameFor(m_name);
        m_fd = s_calls.openat(m_dirFd, m_tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              m_newFileMode);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_tempName.clear();
        fail("creating the new file");
        raise(XMLExcepts::File_CouldNotOpenFile);
    }
    // The new file takes the old one's permissions when it replaces it: until
    // then it stays writable by its owner, for newFileName().
    if (exists)
        m_mode = st.st_mode & 07777;
}

std::string AtomicFileTarget::newFileName() const
{
    return "/proc/self/fd/" + std::to_string(m_fd);
}

AtomicFileTarget::~AtomicFileTarget()
{
    if (!m_committed)
        discard();
    if (m_dirFd >= 0)
        ::close(m_dirFd);
}

void AtomicFileTarget::writeChars(const XMLByte* toWrite, XMLSize_t count, XMLFormatter*)
{
    if (m_errno != 0)
        return;
    m_buffer.insert(m_buffer.end(), toWrite, toWrite + count);
    if (m_buffer.size() >= C_WRITE_CHUNK)
        writeOut();
}

void AtomicFileTarget::flush()
{
    writeOut();
}

void AtomicFileTarget::writeOut()
{
    std::size_t done = 0;
    while (m_errno == 0 && done < m_buffer.size()) {
        const ssize_t n = s_calls.write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR) {
            if (n == 0)
                errno = EIO;
            fail("writing");
        }
    }
    m_buffer.clear();
}

void AtomicFileTarget::commit()
{
    CORVANE_LOG(UTIL::logTRACE) << "AtomicFileTarget::commit( )";
    writeOut();
    // A failure here costs no data: the file keeps the permissions it has.
    if (m_errno == 0 && m_mode != 0)
        (void)::fchmod(m_fd, m_mode);
    if (m_errno == 0 && s_calls.fsync(m_fd) != 0)
        fail("syncing the new file");
    if (m_errno != 0)
        raise(XMLExcepts::File_CouldNotWriteToFile);
    const int fd = m_fd;
    m_fd = -1;
    if (s_calls.close(fd) != 0) {
        fail("closing the new file");
        raise(XMLExcepts::File_CouldNotCloseFile);
    }
    if (s_calls.renameat(m_dirFd, m_tempName.c_str(), m_dirFd, m_name.c_str()) != 0) {
        fail("replacing the file");
        raise(XMLExcepts::File_CouldNotWriteToFile);
    }
    m_committed = true;
    // Without this the rename itself may not survive a power cut. Folders of
    // some file systems cannot be synced; they need no sync to keep a rename.
    if (s_calls.fsync(m_dirFd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        fail("syncing the folder");
        raise(XMLExcepts::File_CouldNotWriteToFile);
    }
}

void AtomicFileTarget::fail(const char* step)
{
    if (m_errno != 0)
        return;
    m_errno = errno != 0 ? errno : EIO;
    m_failedStep = step;
}

void AtomicFileTarget::raise(int code) const
{
    const std::string text = m_path + ": " + (m_failedStep ? m_failedStep : "writing") +
                             " failed, " + std::strerror(m_errno);
    throw Failure(__FILE__, __LINE__, static_cast<XMLExcepts::Codes>(code), XmlText(text), m_errno);
}

void AtomicFileTarget::discard()
{
    if (m_fd >= 0) {
        s_calls.close(m_fd);
        m_fd = -1;
    }
    if (!m_tempName.empty() && m_dirFd >= 0)
        ::unlinkat(m_dirFd, m_tempName.c_str(), 0);
}

}  // namespace HOST
}  // namespace Corvane
