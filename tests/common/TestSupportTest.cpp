// The pieces that make every test leave the process as it found it.

#include "support/SavedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using Corvane::TEST::SavedEnvironment;
using Corvane::TEST::TempFolder;

namespace {

// Turns a missing variable into visible text, since a std::string must not be built from the null
// that getenv returns for it. An empty variable still comes back as an empty string, distinct from
// an unset one.
std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
}

}  // namespace

TEST(SavedEnvironment, RestoresSetChangedAndUnsetVariables)
{
    ::setenv("CORVANE_SUPPORT_KEPT", "kept", 1);
    ::setenv("CORVANE_SUPPORT_CHANGED", "before", 1);
    ::unsetenv("CORVANE_SUPPORT_ADDED");
    {
        const SavedEnvironment saved;
        ::unsetenv("CORVANE_SUPPORT_KEPT");
        ::setenv("CORVANE_SUPPORT_CHANGED", "after", 1);
        ::setenv("CORVANE_SUPPORT_ADDED", "added", 1);
        saved.restore();
    }
    EXPECT_EQ("kept", variable("CORVANE_SUPPORT_KEPT"));
    EXPECT_EQ("before", variable("CORVANE_SUPPORT_CHANGED"));
    EXPECT_EQ("(unset)", variable("CORVANE_SUPPORT_ADDED"));
    ::unsetenv("CORVANE_SUPPORT_KEPT");
    ::unsetenv("CORVANE_SUPPORT_CHANGED");
}

TEST(TempFolder, RemovesWhatATestMadeUnreadable)
{
    // Declared outside the block so that it outlives the folder object, whose destructor does the
    // removal.
    std::string path;
    {
        const TempFolder folder;
        path = folder.path();
        ASSERT_TRUE(std::filesystem::is_directory(path));
        std::filesystem::create_directories(path + "/locked/inner");
        std::ofstream(path + "/locked/inner/file") << "x";
        // With no permissions an ordinary user can neither list nor enter this folder, so the
        // removal has to restore access before it can delete the file inside.
        std::filesystem::permissions(path + "/locked", std::filesystem::perms::none);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}
