/*
 * Checks the logger from the macro down to the bytes in the file: line format, level filtering,
 * creation of the file, behaviour under threads, the check macro and the standard error sink. The
 * log's path is settled once per process, so tests about the first line run their body in a fresh
 * process with its own TMPDIR. The others read back what the current test logged through helpers
 * of the fixture. The reporting level is a global that the tests set before logging.
 */
#include "common/util/Log.h"

#include "support/Files.h"
#include "support/FreshProcess.h"
#include "support/TempLogFolder.h"

#include <boost/thread/barrier.hpp>
#include <boost/thread/thread.hpp>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Corvane::UTIL;

namespace {

using Corvane::TEST::readFile;

class LogTest : public Corvane::TEST::TempLogFolder {
protected:
    // The log's path is fixed by the first line a process writes: what only
    // that first line meets is tested in a process started afresh, whose
    // TMPDIR is a folder of its own. body gets the path the log will have.
    void withFreshLog(const std::function<void(const std::string& logFile)>& body)
    {
        Corvane::TEST::inFreshProcess([&] {
            const std::string fresh = folder() + "/fresh";
            // An existing folder is no error here, so running the body again in the same folder
            // works.
            std::filesystem::create_directories(fresh);
            ::setenv("TMPDIR", fresh.c_str(), 1);
            // The double slash means the same file to the system, but it must stay: one test
            // compares this text with the path the logger returns.
            body(fresh + "//inkora.log");
        });
    }

    // Lines come back without their newline. A final newline adds no empty entry, and a last line
    // lacking one still counts.
    static std::vector<std::string> linesOf(const std::string& path)
    {
        std::vector<std::string> lines;
        std::istringstream in(readFile(path));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

int secondOfDayUtc()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec;
}

// The part of a line behind its time of day and level: "FILE( LINE) ".
std::string origin(int line)
{
    return std::string(__FILE__) + "( " + std::to_string(line) + ") ";
}

int s_evaluations = 0;
// Used as a log argument, this reveals whether the statement evaluated what follows it.
int countEvaluation()
{
    return ++s_evaluations;
}

}  // namespace

TEST_F(LogTest, LineHasUtcTimeLevelFileLineAndText)
{
    // Far from UTC, so a local clock would show in the line.
    ::setenv("TZ", "XXX-11", 1);
    ::tzset();
    // The logged time can't be known exactly, so it is bracketed by two readings and may equal
    // either.
    const int before = secondOfDayUtc();
    // The log statement must stay directly below this line, as the + 1 counts on it.
    const int line = __LINE__ + 1;
    CORVANE_LOG(logERROR) << "Widget::open( ) - no receiver " << 42;
    const int after = secondOfDayUtc();

    const std::string text = logText();
    std::smatch m;
    // The whole text has to match and a dot matches no newline, so this also proves that exactly
    // one line was written.
    ASSERT_TRUE(std::regex_match(text, m, std::regex("- (\\d\\d):(\\d\\d):(\\d\\d) ERROR: (.*)\n")))
        << text;
    EXPECT_EQ(origin(line) + "Widget::open( ) - no receiver 42", m[4].str());
    // 01:02:03 becomes 3600 + 120 + 3 = 3723, the same scale as secondOfDayUtc.
    const int logged = std::stoi(m[1]) * 3600 + std::stoi(m[2]) * 60 + std::stoi(m[3]);
    if (before <= after) {  // not across midnight
        EXPECT_TRUE(before <= logged && logged <= after) << text;
    }
}

TEST_F(LogTest, EveryLevelHasItsName)
{
    // With a lower level, some of the statements below would be skipped and the count of ten would
    // fail.
    libraryReportingLevel = logTRACE;
    // Indexed by the level's value, so the order must match the levels, beginning with ERROR at 0.
    const char* const names[] = {"ERROR",  "WARNING", "INFO",   "DEBUG", "DEBUG1",
                                 "DEBUG2", "DEBUG3",  "DEBUG4", "CTOR",  "TRACE"};
    for (int level = logERROR; level <= logTRACE; ++level) {
        EXPECT_STREQ(names[level], FILELog::ToString(level));
        CORVANE_LOG(level) << "at " << level;
    }
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(10u, lines.size());
    // One line per level in rising order means the level is also the line's index. The blank
    // before the name and the colon after it keep DEBUG from matching DEBUG1.
    for (int level = logERROR; level <= logTRACE; ++level)
        EXPECT_NE(std::string::npos,
                  lines[level].find(std::string(" ") + names[level] + ": " + __FILE__))
            << lines[level];
}

TEST_F(LogTest, StatementAboveTheLevelFormatsNothingAndCreatesNoFile)
{
    withFreshLog([](const std::string& logFile) {
        s_evaluations = 0;
        // A skipped statement must not evaluate its arguments either, so the counter stays at 0
        // through all three.
        CORVANE_LOG(logTRACE) << "Packet::size( ) " << countEvaluation();
        CORVANE_LOG(logCTOR) << "Packet::Packet( ) " << countEvaluation();
        CORVANE_LOG(logDEBUG3) << "dump " << countEvaluation();
        EXPECT_EQ(0, s_evaluations);
        // This has to come before the warning below, which creates the file.
        EXPECT_FALSE(std::filesystem::exists(logFile));

        CORVANE_LOG(logWARNING) << "at the level " << countEvaluation();
        EXPECT_EQ(1, s_evaluations);
        EXPECT_EQ(1u, linesOf(logFile).size());
    });
}

TEST_F(LogTest, NegativeLevelSilencesErrors)
{
    // ERROR is level 0, so only a negative level shuts it out.
    libraryReportingLevel = -1;
    CORVANE_LOG(logERROR) << "silenced";
    EXPECT_TRUE(nothingLogged());
}

TEST_F(LogTest, LevelChangeTakesEffectForLaterStatements)
{
    CORVANE_LOG(logTRACE) << "before";
    libraryReportingLevel = logTRACE;
    CORVANE_LOG(logTRACE) << "after";
    libraryReportingLevel = logERROR;
    CORVANE_LOG(logWARNING) << "filtered again";
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find(") after"));
}

// Creating the log looks up the folder, which traces itself: that line finds
// no log yet and is skipped, and creating does not wait on itself.
TEST_F(LogTest, StatementsWhileTheLogIsCreatedAreSkipped)
{
    withFreshLog([](const std::string& logFile) {
        // At a lower level the folder lookup's own line would be filtered out anyway, and the test
        // would prove nothing.
        libraryReportingLevel = logTRACE;
        CORVANE_LOG(logTRACE) << "first";
        const std::vector<std::string> lines = linesOf(logFile);
        ASSERT_EQ(1u, lines.size());
        EXPECT_NE(std::string::npos, lines[0].find(") first"));
    });
}

TEST_F(LogTest, DestFileKeepsItsFirstPath)
{
    withFreshLog([](const std::string& logFile) {
        libraryReportingLevel = logTRACE;  // the folder lookup logs while the path is made
        EXPECT_EQ(logFile, Output2FILE::DestFile("inkora.log"));
        // The second name is ignored: the first call has already settled the path for this
        // process.
        EXPECT_EQ(logFile, Output2FILE::DestFile("other.log"));
        CORVANE_LOG(logERROR) << "into the first path";
        EXPECT_NE(std::string::npos, readFile(logFile).find("into the first path"));
    });
}

TEST_F(LogTest, HexadecimalDoesNotCarryToTheNextLine)
{
    // std::hex stays set on a stream, so a stream shared between statements would print the next
    // 255 as ff.
    CORVANE_LOG(logERROR) << "0x" << std::hex << 255;
    CORVANE_LOG(logERROR) << 255;
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("0xff", lines[0].substr(lines[0].size() - 4));
    // Including the parenthesis shows that nothing stands between the origin and the number.
    EXPECT_EQ(") 255", lines[1].substr(lines[1].size() - 5));
}

TEST_F(LogTest, AppendsToAnEarlierRun)
{
    withFreshLog([](const std::string& logFile) {
        // The temporary stream closes at the end of this statement, so the earlier line is in the
        // file before the logger opens it.
        std::ofstream(logFile) << "- 01:02:03 ERROR: earlier run\n";
        CORVANE_LOG(logERROR) << "this run";
        const std::vector<std::string> lines = linesOf(logFile);
        ASSERT_EQ(2u, lines.size());
        EXPECT_EQ("- 01:02:03 ERROR: earlier run", lines[0]);
        EXPECT_NE(std::string::npos, lines[1].find("this run"));
    });
}

TEST_F(LogTest, NewFileIsReadableByItsOwnerOnly)
{
    withFreshLog([](const std::string& logFile) {
        // With the mask cleared, the file shows exactly the mode the logger asked for. A mask of
        // 077 would turn 0666 into 0600 and hide the difference.
        const mode_t previous = ::umask(0);
        CORVANE_LOG(logERROR) << "created";
        ::umask(previous);
        struct stat status;
        ASSERT_EQ(0, ::stat(logFile.c_str(), &status));
        EXPECT_EQ(0600u, status.st_mode & 0777u);
    });
}

// Someone else may plant the name in a shared folder: the log must neither
// write through a link nor hang on a pipe; its lines are then lost.
TEST_F(LogTest, PlantedNameIsNotWrittenThrough)
{
    const std::string target = folder() + "/target";
    // This leaves an empty file, so any text found in it later came through the link.
    std::ofstream(target).flush();
    const struct {
        const char* what;
        std::function<void(const std::string&)> plant;
    } cases[] = {
        {"link to a file", [&](const std::string& at) { ::symlink(target.c_str(), at.c_str()); }},
        {"dangling link",
         [&](const std::string& at) { ::symlink((folder() + "/absent").c_str(), at.c_str()); }},
        {"pipe", [](const std::string& at) { ::mkfifo(at.c_str(), 0600); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string sub = folder() + "/" + c.what;
        // The child started afresh runs this again in the same folder.
        std::filesystem::create_directories(sub);
        // exists follows links and reports a dangling one as missing, so is_symlink is asked as
        // well.
        if (!std::filesystem::is_symlink(sub + "/inkora.log") &&
            !std::filesystem::exists(sub + "/inkora.log"))
            c.plant(sub + "/inkora.log");
        // The fresh child has no log yet and takes TMPDIR from its environment.
        ::setenv("TMPDIR", sub.c_str(), 1);
        // Opening a pipe for writing normally blocks until a reader appears, and there is none
        // here; a logger that waited would never let the child finish.
        Corvane::TEST::inFreshProcess([] { CORVANE_LOG(logERROR) << "must not arrive"; });
        EXPECT_EQ("", readFile(target));
        // Writing through the dangling link would have created this file.
        EXPECT_FALSE(std::filesystem::exists(folder() + "/absent"));
    }
}

TEST_F(LogTest, MissingFolderLosesLinesSilently)
{
    Corvane::TEST::inFreshProcess([&] {
        ::setenv("TMPDIR", (folder() + "/absent").c_str(), 1);
        CORVANE_LOG(logERROR) << "lost";
        // A second line checks that logging still returns quietly after the first attempt has
        // failed.
        CORVANE_LOG(logERROR) << "lost too";
        EXPECT_FALSE(std::filesystem::exists(folder() + "/absent"));
    });
}

TEST_F(LogTest, LinesFromSeveralThreadsNeverMix)
{
    const int threads = 8;
    const int linesEach = 200;
    const std::string padding(300, 'x');
    // All threads start together, so they also race to create the log.
    boost::barrier start(threads);
    boost::thread_group group;
    for (int t = 0; t < threads; ++t)
        group.create_thread([&, t] {
            // The barrier opens only when as many threads wait as it was built for, so both must
            // use the same count.
            start.wait();
            for (int i = 0; i < linesEach; ++i)
                CORVANE_LOG(logERROR) << "thread " << t << " line " << i << " " << padding;
        });
    group.join_all();

    // A single digit is enough for the thread number only while there are at most ten threads.
    const std::regex form(
        "- \\d\\d:\\d\\d:\\d\\d ERROR: .*\\( \\d+\\) thread (\\d) line (\\d+) x{300}");
    std::vector<int> next(threads, 0);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(static_cast<size_t>(threads * linesEach), lines.size());
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, form)) << line;
        const int t = std::stoi(m[1]);
        // next[t] is the line number expected from thread t, starting at 0. A lost, repeated or
        // swapped line breaks the sequence.
        EXPECT_EQ(next[t]++, std::stoi(m[2]));  // each thread's lines in its order
    }
}

TEST_F(LogTest, CheckLogsTheAssertionLineAndGoesOn)
{
    // The failing check must evaluate its expression once: calls ends at 1. A second evaluation,
    // say for the message, would make it 2.
    int calls = 0;
    const int value = 2;  // calls becomes 1: the check fails
    // As above, the checked statement has to remain on the very next line.
    const int line = __LINE__ + 1;
    const bool passed = CORVANE_CHECK(++calls == value);
    EXPECT_FALSE(passed);
    EXPECT_EQ(1, calls);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(1u, lines.size());
    // The line number appears twice, once in the log's origin and once in the assertion text.
    const std::string expected = origin(line) + "Assertion failed: ++calls == value, file " +
                                 __FILE__ + ", line " + std::to_string(line);
    // Only the tail is compared, because the front holds the time of day.
    EXPECT_EQ(expected, lines[0].substr(lines[0].size() - expected.size())) << lines[0];
    EXPECT_EQ(0u, lines[0].find("- "));
    EXPECT_NE(std::string::npos, lines[0].find(" ERROR: "));
}

TEST_F(LogTest, PassingCheckLogsNothing)
{
    int calls = 0;
    EXPECT_TRUE(CORVANE_CHECK(++calls == 1));
    // The expression has a side effect, so this shows that a passing check evaluates it exactly
    // once too.
    EXPECT_EQ(1, calls);
    EXPECT_TRUE(nothingLogged());
}

TEST_F(LogTest, StandardErrorSinkWritesTheLine)
{
    ::testing::internal::CaptureStderr();
    // The temporary ends with this statement, so the line must be out before the captured text is
    // fetched below.
    Log<Output2CLOG>().Get(logERROR) << "to standard error";
    const std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(
        std::regex_match(text, std::regex("- \\d\\d:\\d\\d:\\d\\d ERROR: to standard error\n")))
        << text;
    EXPECT_TRUE(nothingLogged());
}
