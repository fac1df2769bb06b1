#include "common/util/Log.h"

#include "common/util/Platform.h"

#include <boost/thread/mutex.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane {
namespace UTIL {

std::atomic<int> libraryReportingLevel{logWARNING};

namespace {

boost::mutex& fileOutputMutex()
{
    static boost::mutex s_mutex;
    return s_mutex;
}

boost::mutex& clogOutputMutex()
{
    static boost::mutex s_mutex;
    return s_mutex;
}

// Writes all of text, going on after partial writes and signals.
void writeWhole(int fd, const std::string& text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

// The log lives under a fixed name in a folder others may write to: never
// follow a link planted there, accept only a regular file (a planted FIFO
// would block the first writer forever) and only one of this user (in a
// sticky folder someone else's file may stand under the name).
int openLogFile(const char* path)
{
    const int fd = openRegularFile(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    struct stat status;
    if (::fstat(fd, &status) != 0 || status.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

unsigned long long sizeOf(int fd)
{
    struct stat status;
    return fd >= 0 && ::fstat(fd, &status) == 0 ? static_cast<unsigned long long>(status.st_size)
                                                : 0;
}

// Creating the sink logs (the folder lookup traces itself); while it runs on a
// thread, that thread's statements see no sink and are skipped, and the other
// threads wait on the mutex.
boost::recursive_mutex& creationMutex()
{
    static boost::recursive_mutex s_mutex;
    return s_mutex;
}
bool s_creating = false;  // guarded by creationMutex()
std::atomic<Output2FILE*> s_stream{nullptr};
std::atomic<const std::string*> s_file{nullptr};

}  // namespace

Output2FILE* Output2FILE::Stream()
{
    Output2FILE* stream = s_stream.load(std::memory_order_acquire);
    if (stream)
        return stream;
    boost::recursive_mutex::scoped_lock lock(creationMutex());
    stream = s_stream.load(std::memory_order_acquire);
    if (stream || s_creating)
        return stream;
    // A failed open still yields a sink; its lines are silently lost.
    stream = new Output2FILE(openLogFile(DestFile("inkora.log")));
    s_stream.store(stream, std::memory_order_release);
    return stream;
}

const char* Output2FILE::DestFile(const char* name)
{
    const std::string* file = s_file.load(std::memory_order_acquire);
    if (file)
        return file->c_str();
    boost::recursive_mutex::scoped_lock lock(creationMutex());
    file = s_file.load(std::memory_order_acquire);
    if (!file) {
        const bool wasCreating = s_creating;
        s_creating = true;
        const std::string folder = getTmpDir();
        s_creating = wasCreating;
        file = new std::string(folder + "/" + name);
        s_file.store(file, std::memory_order_release);
    }
    return file->c_str();
}

Output2FILE::Output2FILE(int fd) : m_fd(fd), m_size(sizeOf(fd)) {}

void Output2FILE::Output(const std::string& text)
{
    Output2FILE* stream = Stream();
    if (!stream)
        return;
    boost::mutex::scoped_lock lock(fileOutputMutex());
    stream->write(text);
}

void Output2FILE::write(const std::string& text)
{
    if (m_fd >= 0 && m_size > 0 && m_size + text.size() > C_FILE_LIMIT)
        startNewFile();
    if (m_fd < 0)
        return;
    writeWhole(m_fd, text);
    m_size += text.size();
}

void Output2FILE::startNewFile()
{
    // Where ".1" cannot be replaced (someone else's file in a sticky folder)
    // the file starts again empty instead.
    const std::string path = DestFile("inkora.log");
    if (std::rename(path.c_str(), (path + ".1").c_str()) == 0) {
        ::close(m_fd);
        m_fd = openLogFile(path.c_str());
    } else if (::ftruncate(m_fd, 0) != 0) {
        // Neither moved nor emptied: the lines stop rather than fill the disk.
        ::close(m_fd);
        m_fd = -1;
    }
    m_size = sizeOf(m_fd);
}

Output2CLOG* Output2CLOG::Stream()
{
    static Output2CLOG s_stream;
    return &s_stream;
}

void Output2CLOG::Output(const std::string& text)
{
    boost::mutex::scoped_lock lock(clogOutputMutex());
    writeWhole(STDERR_FILENO, text);
}

std::string utcTimeOfDay()
{
    char buffer[100] = {};
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (gmtime_r(&now, &utc))
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
    return buffer;
}

void assertionStop(const char* expr, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expr, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace UTIL
}  // namespace Corvane
