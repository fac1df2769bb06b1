// What the log file accepts to write to, and how large it grows. Each case
// logs from a process started afresh into a folder of its own, so that the
// log is opened there for the first time.

#include "common/util/Log.h"

#include "support/Files.h"
#include "support/FreshProcess.h"
#include "support/TempLogFolder.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace Corvane::UTIL;
using Corvane::TEST::readFile;
using Corvane::TEST::writeFile;

namespace {

class LogFileBoundsTest : public Corvane::TEST::TempLogFolder {
protected:
    // A folder of its own as TMPDIR, for the process started afresh.
    std::string logFolder()
    {
        const std::string sub = folder() + "/log";
        std::filesystem::create_directories(sub);
        ::setenv("TMPDIR", sub.c_str(), 1);
        return sub;
    }
};

}  // namespace

// In a shared sticky folder the name may belong to someone else's file: the
// log neither writes to it nor changes it, and its lines are lost.
TEST_F(LogFileBoundsTest, FileOfAnotherUserIsNotWrittenTo)
{
    const std::string planted = logFolder() + "/inkora.log";
    writeFile(planted, "someone else's\n");
    if (::chown(planted.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "only a privileged test can give the file to another user";
    Corvane::TEST::inFreshProcess([] { CORVANE_LOG(logERROR) << "must not arrive"; });
    EXPECT_EQ("someone else's\n", readFile(planted));
}

TEST_F(LogFileBoundsTest, FullFileMovesToDotOneAndANewOneStarts)
{
    const std::string log = logFolder() + "/inkora.log";
    writeFile(log + ".1", "older log\n");
    const std::string mebibyte(1u << 20, 'x');
    const int lines = 20;
    Corvane::TEST::inFreshProcess([&] {
        for (int i = 0; i < lines; ++i)
            CORVANE_LOG(logERROR) << "line " << i << " " << mebibyte;
    });

    const std::string older = readFile(log + ".1");
    const std::string newer = readFile(log);
    EXPECT_LE(older.size(), Output2FILE::C_FILE_LIMIT);
    EXPECT_LE(newer.size(), Output2FILE::C_FILE_LIMIT);
    EXPECT_FALSE(older.empty());
    EXPECT_EQ(std::string::npos, older.find("older log"));
    // Every line whole, in order, across the two files.
    std::istringstream both(older + newer);
    int next = 0;
    for (std::string line; std::getline(both, line); ++next) {
        const std::string end = "line " + std::to_string(next) + " " + mebibyte;
        ASSERT_GE(line.size(), end.size());
        EXPECT_EQ(end, line.substr(line.size() - end.size())) << next;
    }
    EXPECT_EQ(lines, next);
}
