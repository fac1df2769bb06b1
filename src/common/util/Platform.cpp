/*
 * Finds folders from the environment and the running program's path, and opens files without
 * waiting on special ones. A folder that cannot be found becomes "./" instead of an error for the
 * caller.
 */
#include "common/util/Platform.h"

#include "common/util/Log.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane {
namespace UTIL {

namespace {

std::string folderFromEnvironment(const char* variable)
{
    const char* tmpdir = std::getenv(variable);
    // While the log is looking up its own folder, this error line is skipped, because there is no
    // sink yet.
    if (!CORVANE_CHECK(tmpdir != NULL))
        return "./";
    return std::string(tmpdir) + "/";
}

}  // namespace

std::string getTmpDir()
{
    CORVANE_LOG(logTRACE) << "Corvane::UTIL::getTmpDir( )";
    return folderFromEnvironment("TMPDIR");
}

std::string getPersonalDir()
{
    CORVANE_LOG(logTRACE) << "Corvane::UTIL::getPersonalDir( )";
    return folderFromEnvironment("HOME");
}

std::string resourceDirOf(const std::string& programDir)
{
    static const std::string macos = "MacOS";
    // The last match counts: "/MacOS/a/MacOS" becomes "/MacOS/a/Resources". A path without one
    // comes back unchanged.
    const std::string::size_type at = programDir.rfind(macos);
    if (at == std::string::npos)
        return programDir;
    std::string result = programDir;
    result.replace(at, macos.size(), "Resources");
    return result;
}

std::string getResDir()
{
    CORVANE_LOG(logTRACE) << "Corvane::UTIL::getResDir( )";
    char path[PATH_MAX + 1] = {};
    const ssize_t n = ::readlink("/proc/self/exe", path, PATH_MAX);
    if (n <= 0 || n >= PATH_MAX)  // a full buffer may hold a cut path
        return "./";
    // readlink() adds no terminator, so the length is passed on.
    std::string exe(path, static_cast<size_t>(n));
    const std::string::size_type slash = exe.rfind('/');
    if (slash == std::string::npos)
        return "./";
    // A program directly under the root would otherwise give an empty folder.
    return resourceDirOf(slash == 0 ? "/" : exe.substr(0, slash));
}

bool pathExists(const std::string& path)
{
    CORVANE_LOG(logTRACE) << "Corvane::UTIL::pathExists( const std::string& )";
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

int openRegularFile(const std::string& path, int flags, unsigned mode)
{
    // O_NONBLOCK keeps the open itself from waiting on a FIFO; the type can be checked only
    // afterwards, on the descriptor.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0)
        return -1;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        // Set after close(), which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    // Regular files never wait anyway; the flag goes so that it surprises no one.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace UTIL
}  // namespace Corvane
