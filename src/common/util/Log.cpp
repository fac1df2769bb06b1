#include "common/util/Log.h"

#include "common/util/Platform.h"

#include <boost/thread/mutex.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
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
// follow a link planted there, and keep the file to its owner.
int openLogFile(const char* path)
{
    return ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace

Output2FILE* Output2FILE::Stream()
{
    static std::atomic<Output2FILE*> pStream{nullptr};
    static boost::recursive_mutex s_createMutex;
    static bool s_creating = false;

    Output2FILE* stream = pStream.load(std::memory_order_acquire);
    if (stream)
        return stream;
    boost::recursive_mutex::scoped_lock lock(s_createMutex);
    stream = pStream.load(std::memory_order_acquire);
    if (stream || s_creating)
        return stream;
    s_creating = true;
    // A failed open still yields a sink; its lines are silently lost.
    stream = new Output2FILE(openLogFile(DestFile("inkora.log")));
    pStream.store(stream, std::memory_order_release);
    s_creating = false;
    return stream;
}

const char* Output2FILE::DestFile(const char* name)
{
    static const std::string m_file = getTmpDir() + "/" + name;
    return m_file.c_str();
}

void Output2FILE::Output(const std::string& text)
{
    boost::mutex::scoped_lock lock(fileOutputMutex());
    Output2FILE* stream = Stream();
    if (stream && stream->m_fd >= 0)
        writeWhole(stream->m_fd, text);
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
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", utc.tm_hour, utc.tm_min,
                      utc.tm_sec);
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
