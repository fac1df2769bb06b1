/*
 * Checks the lookups of the temporary, home and resource folders and the test for an existing
 * path. The tests work on real state: they set or unset environment variables, create files and
 * links in a temporary folder and read back the log, where a missing variable shows up as an error
 * line. The case that changes the current folder runs in a process of its own.
 */
#include "common/util/Platform.h"

#include "support/Files.h"
#include "support/FreshProcess.h"
#include "support/TempLogFolder.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Corvane::UTIL;

namespace {

class PlatformTest : public Corvane::TEST::TempLogFolder {};

const struct {
    const char* variable;
    std::function<std::string()> folder;
} C_FOLDERS[] = {
    {"TMPDIR", getTmpDir},
    {"HOME", getPersonalDir},
};

// Both lookups report a missing variable with the same text.
bool isTmpdirAssertionLine(const std::string& line)
{
    // The text names file and line number twice, once in the prefix and once in the assertion;
    // both pairs must agree.
    std::smatch m;
    return std::regex_match(
               line, m,
               std::regex("- \\d\\d:\\d\\d:\\d\\d ERROR: (.*Platform\\.cpp)\\( (\\d+)\\) "
                          "Assertion failed: tmpdir != NULL, file (.*), line (\\d+)")) &&
           m[1] == m[3] && m[2] == m[4];
}

}  // namespace

TEST_F(PlatformTest, FolderIsTheVariableWithASlashAppended)
{
    // The slash is added without looking at the value, so "/tmp/" gets a second one. An empty
    // value still counts as set and gives the root folder, unlike an unset variable.
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"/tmp", "/tmp/"},
        {"/tmp/", "/tmp//"},
        {"", "/"},
        {"relative/dir", "relative/dir/"},
    };
    for (const auto& f : C_FOLDERS)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(f.variable) + "=" + c.value);
            ::setenv(f.variable, c.value, 1);
            EXPECT_EQ(c.expected, f.folder());
        }
}

TEST_F(PlatformTest, UnsetHomeGivesCurrentFolderAfterAnErrorLine)
{
    ::unsetenv("HOME");
    EXPECT_EQ("./", getPersonalDir());
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(isTmpdirAssertionLine(lines[0])) << lines[0];
}

// With TMPDIR unset the log itself lands in the current folder, and the
// error line of the lookup goes into it.
TEST_F(PlatformTest, UnsetTmpdirGivesCurrentFolderWhereTheLogThenLives)
{
    // The log's path is fixed by the first line a process writes.
    Corvane::TEST::inFreshProcess([&] {
        // The log is expected in the current folder, so the temporary folder is made current,
        // where the log can be read back afterwards.
        ASSERT_EQ(0, ::chdir(folder().c_str()));
        ::unsetenv("TMPDIR");
        EXPECT_EQ("./", getTmpDir());
        // The "./" of the lookup and one more slash before the name make the double slash.
        EXPECT_EQ(std::string(".//inkora.log"), Output2FILE::DestFile("inkora.log"));
    });
    std::istringstream log(Corvane::TEST::readFile(folder() + "/inkora.log"));
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    EXPECT_TRUE(isTmpdirAssertionLine(line)) << line;
    EXPECT_FALSE(std::getline(log, line)) << line;
}

TEST(ResourceDir, LastMacOSBecomesResources)
{
    // The last "MacOS" is replaced as plain text, not as a whole folder name, so /opt/MacOSX
    // changes too. A path without it comes back as it is.
    const struct {
        const char* programDir;
        const char* expected;
    } cases[] = {
        {"/Applications/X.app/Contents/MacOS", "/Applications/X.app/Contents/Resources"},
        {"/usr/local/bin", "/usr/local/bin"},
        {"/MacOS/a/MacOS/b", "/MacOS/a/Resources/b"},
        {"/opt/MacOSX", "/opt/ResourcesX"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, resourceDirOf(c.programDir)) << c.programDir;
}

TEST(ResourceDir, IsTheRunningProgramsFolder)
{
    // readlink adds no terminating zero, so the array starts zeroed and its last byte is kept out
    // of the size.
    char exe[PATH_MAX] = {};
    ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    const std::string dir = std::filesystem::path(exe).parent_path().string();
    EXPECT_EQ(resourceDirOf(dir), getResDir());
    EXPECT_NE('/', getResDir().back());
}

TEST_F(PlatformTest, PathExists)
{
    const std::string file = folder() + "/file";
    std::ofstream(file).flush();
    const std::string link = folder() + "/link";
    ASSERT_EQ(0, ::symlink(file.c_str(), link.c_str()));
    const std::string dangling = folder() + "/dangling";
    ASSERT_EQ(0, ::symlink((folder() + "/absent").c_str(), dangling.c_str()));

    // Links are followed, so a link whose target is absent counts as not existing.
    const struct {
        std::string path;
        bool expected;
    } cases[] = {
        {folder(), true},
        {file, true},
        {link, true},
        {"", false},
        {dangling, false},
        {folder() + "/absent", false},
        {file + "/below", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, pathExists(c.path)) << '"' << c.path << '"';
}

TEST_F(PlatformTest, PathBehindAFolderThatMayNotBeSearchedDoesNotExist)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root searches every folder";
    const std::string closed = folder() + "/closed";
    ASSERT_TRUE(std::filesystem::create_directory(closed));
    std::ofstream(closed + "/file").flush();
    // Mode 0 stops lookups inside the folder, while the folder itself is still found through its
    // parent.
    ASSERT_EQ(0, ::chmod(closed.c_str(), 0));
    EXPECT_FALSE(pathExists(closed + "/file"));
    EXPECT_TRUE(pathExists(closed));
}
