#pragma once

#include "common/util/Export.h"

#include <atomic>
#include <sstream>
#include <string>

namespace Corvane {
namespace UTIL {

enum TLogLevel {
    logERROR = 0,
    logWARNING = 1,
    logINFO = 2,
    logDEBUG = 3,
    logDEBUG1 = 4,
    logDEBUG2 = 5,
    logDEBUG3 = 6,
    logDEBUG4 = 7,
    logCTOR = 8,
    logTRACE = 9
};

// The one reporting level of the three libraries; the program keeps its own.
CORVANE_EXPORT extern std::atomic<int> libraryReportingLevel;

// The process-wide sink: one append-only log file for every deliverable. A
// line that would take the file past C_FILE_LIMIT bytes first moves it to the
// same name with ".1" (replacing an older one) and starts a new file, so the
// log never holds much more than twice the limit; lines are never split.
class CORVANE_EXPORT Output2FILE {
public:
    static constexpr unsigned long long C_FILE_LIMIT = 16ull << 20;

    // The sink, created by the first call (which opens the file). Nested calls
    // made while it is being created get null, so creating never waits on itself.
    static Output2FILE* Stream();
    // The file's path, fixed by the first call whatever later names say.
    static const char* DestFile(const char* name);
    static void Output(const std::string& text);

private:
    explicit Output2FILE(int fd);
    void write(const std::string& text);
    void startNewFile();

    int m_fd;                   // these two under the output lock
    unsigned long long m_size;  // the file's size as far as this process knows
};

// The same shape on the standard error stream.
class CORVANE_EXPORT Output2CLOG {
public:
    static Output2CLOG* Stream();
    static void Output(const std::string& text);
};

// Builds one line on the stack of the statement that logs; writes it whole on
// destruction.
template <typename OutputPolicy>
class Log {
public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    virtual ~Log()
    {
        m_os << '\n';
        OutputPolicy::Output(m_os.str());
    }

    std::ostringstream& Get(int level)
    {
        m_os << "- " << NowTime() << " " << ToString(level) << ": ";
        return m_os;
    }

    static std::string NowTime();
    static const char* ToString(int level)
    {
        static const char* const buffer[] = {"ERROR",  "WARNING", "INFO",   "DEBUG", "DEBUG1",
                                             "DEBUG2", "DEBUG3",  "DEBUG4", "CTOR",  "TRACE"};
        return (level >= 0 && level <= logTRACE) ? buffer[level] : "TRACE";
    }

private:
    std::ostringstream m_os;
};

CORVANE_EXPORT std::string utcTimeOfDay();

template <typename OutputPolicy>
std::string Log<OutputPolicy>::NowTime()
{
    return utcTimeOfDay();
}

class FILELog : public Log<Output2FILE> {};

// Writes the standard error line of a failed check and aborts; never returns.
[[noreturn]] CORVANE_EXPORT void assertionStop(const char* expr, const char* file, int line);

}  // namespace UTIL
}  // namespace Corvane

// The program defines CORVANE_PROGRAM_LOG_LEVEL (fixed at 1); the libraries share
// the level that CorvaneCommon exports.
#ifdef CORVANE_PROGRAM_LOG_LEVEL
#define CORVANE_REPORTING_LEVEL (CORVANE_PROGRAM_LOG_LEVEL)
#else
#define CORVANE_REPORTING_LEVEL \
    (::Corvane::UTIL::libraryReportingLevel.load(std::memory_order_relaxed))
#endif

// A filtered statement costs one integer comparison: the sink is not touched
// and nothing after the macro is evaluated.
#define CORVANE_LOG_AT(level, file, line)                  \
    if (static_cast<int>(level) > CORVANE_REPORTING_LEVEL) \
        ;                                                  \
    else if (!::Corvane::UTIL::Output2FILE::Stream())      \
        ;                                                  \
    else                                                   \
        ::Corvane::UTIL::FILELog().Get(static_cast<int>(level)) << (file) << "( " << (line) << ") "

#define CORVANE_LOG(level) CORVANE_LOG_AT(level, __FILE__, __LINE__)

namespace Corvane {
namespace UTIL {
// Logs the line of a failed check; the caller decides whether to stop.
inline bool logFailedCheck(const char* expr, const char* file, int line)
{
    CORVANE_LOG_AT(logERROR, file, line)
        << "Assertion failed: " << expr << ", file " << file << ", line " << line;
    return false;
}
}  // namespace UTIL
}  // namespace Corvane

// A broken invariant: the line, then the program ends in every build type.
#define CORVANE_ASSERT(condition) CORVANE_ASSERT_AS(condition, #condition)

// The same under a check text of its own choosing: for checks made on a copy
// (an atomically loaded pointer) or against a constant of the same value
// defined elsewhere, so the line still names the field.
#define CORVANE_ASSERT_AS(condition, text)                             \
    do {                                                               \
        if (!(condition)) {                                            \
            ::Corvane::UTIL::logFailedCheck(text, __FILE__, __LINE__); \
            ::Corvane::UTIL::assertionStop(text, __FILE__, __LINE__);  \
        }                                                              \
    } while (false)

// A check that input can break: the same line, then the caller refuses and goes
// on. Evaluates to the condition's truth: if (!CORVANE_CHECK(p != 0)) return false;
#define CORVANE_CHECK(condition)     \
    (static_cast<bool>(condition) || \
     ::Corvane::UTIL::logFailedCheck(#condition, __FILE__, __LINE__))
