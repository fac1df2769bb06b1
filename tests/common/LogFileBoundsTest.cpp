// What the log file accepts to write to, and how large it grows.

#include "common/util/Log.h"

#include "common/TempLogFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Corvane::UTIL;

namespace {

class LogFileBoundsTest : public Corvane::TEST::TempLogFolder {};

const std::uintmax_t C_LIMIT = 16u << 20;

}  // namespace

// In a shared sticky folder the name may belong to someone else's file: the
// log neither writes to it nor changes it, and its lines are lost.
TEST_F(LogFileBoundsTest, FileOfAnotherUserIsNotWrittenTo)
{
    std::ofstream(logPath()) << "someone else's\n";
    if (::chown(logPath().c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "only a privileged test can give the file to another user";
    CORVANE_LOG(logERROR) << "must not arrive";
    EXPECT_EQ("someone else's\n", logText());
}

TEST_F(LogFileBoundsTest, FullFileMovesToDotOneAndANewOneStarts)
{
    std::ofstream(logPath() + ".1") << "older log\n";
    const std::string mebibyte(1u << 20, 'x');
    const int lines = 20;
    for (int i = 0; i < lines; ++i)
        CORVANE_LOG(logERROR) << "line " << i << " " << mebibyte;

    const std::string older = readFile(logPath() + ".1");
    const std::string newer = logText();
    EXPECT_LE(older.size(), C_LIMIT);
    EXPECT_LE(newer.size(), C_LIMIT);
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
