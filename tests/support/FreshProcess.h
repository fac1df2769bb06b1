#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace Corvane {
namespace TEST {

// Runs body in a process started afresh from the test program, so it meets
// what only the first use in a process meets: a log not yet opened,
// singletons not yet made. The child runs the test up to here again (its
// fixture included) and then body; its failures are printed by the child and
// fail the test here. Use it where a test program run on its own, all tests
// in one process, would otherwise find the state earlier tests left.
inline void inFreshProcess(const std::function<void()>& body)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            // Out at once, what it printed flushed: the child's exit handlers
            // (the leak checker's among them) belong to a process that was
            // never meant to end here.
            std::fflush(nullptr);
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace TEST
}  // namespace Corvane
