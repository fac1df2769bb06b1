// The assertion must stop the program whatever the build type: NDEBUG is set
// here so that even a debug build of the tests shows it.
#ifndef NDEBUG
#define NDEBUG
#endif

#include "common/util/Log.h"

#include "support/TempLogFolder.h"

#include <boost/thread/thread.hpp>

using namespace Corvane::UTIL;

namespace {

class AssertTest : public Corvane::TEST::TempLogFolder {};

bool stillOpen()
{
    return true;
}

}  // namespace

TEST_F(AssertTest, FailedAssertionLogsItsLineAndAborts)
{
    // The failing assertion must stay on the very next line, since the expected log text is built
    // from this number.
    const int line = __LINE__ + 1;
    EXPECT_DEATH(CORVANE_ASSERT(!stillOpen()), "Assertion failed: !stillOpen\\(\\)");

    // EXPECT_DEATH runs its statement in a child process, so this entry reached the parent through
    // the log on disk.
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(1u, lines.size());
    const std::string path = __FILE__;
    const std::string tail = path + "( " + std::to_string(line) +
                             ") Assertion failed: !stillOpen(), file " + path + ", line " +
                             std::to_string(line);
    EXPECT_EQ(0u, lines[0].find("- "));
    // Skips the two characters of "- " and eight more, whose content is left unchecked.
    EXPECT_EQ(" ERROR: " + tail, lines[0].substr(10)) << lines[0];
}

TEST_F(AssertTest, AssertionStopsEvenWhenNothingIsLogged)
{
    // The death test matches the child's stderr, so the message must appear there even with
    // logging off.
    libraryReportingLevel = -1;
    EXPECT_DEATH(CORVANE_ASSERT(1 + 1 == 3), "Assertion failed: 1 \\+ 1 == 3");
    EXPECT_TRUE(nothingLogged());
}

TEST_F(AssertTest, AssertionStopsTheWholeProcessFromAnyThread)
{
    // Runs the child as a fresh start of the test binary instead of a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            boost::thread worker([] { CORVANE_ASSERT(stillOpen() == false); });
            worker.join();
        },
        "Assertion failed: stillOpen\\(\\) == false");
}

TEST_F(AssertTest, HoldingAssertionEvaluatesOnceAndLogsNothing)
{
    // Stays 0 if NDEBUG removed the check, and reaches 2 if the macro evaluated its condition
    // twice.
    int evaluations = 0;
    CORVANE_ASSERT(++evaluations == 1);
    EXPECT_EQ(1, evaluations);
    EXPECT_TRUE(nothingLogged());
}
