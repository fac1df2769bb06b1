#pragma once

#include "common/util/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Corvane {
namespace TEST {

// Gives each test a fresh TMPDIR, so the log it writes can be read back as
// "inkora.log" there. A death test's child, which may run the test again from
// the start, inherits the parent's folder instead of making its own.
class TempLogFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        UTIL::libraryReportingLevel = UTIL::logWARNING;
        if (const char* inherited = std::getenv(C_INHERITED)) {
            m_folder = inherited;
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-XXXXXX").string();
        ASSERT_NE(nullptr, ::mkdtemp(pattern.data()));
        m_folder = pattern;
        m_owner = true;
        ::setenv(C_INHERITED, m_folder.c_str(), 1);
        ::setenv("TMPDIR", m_folder.c_str(), 1);
    }

    void TearDown() override
    {
        UTIL::libraryReportingLevel = UTIL::logWARNING;
        if (m_owner) {
            ::unsetenv(C_INHERITED);
            std::error_code ignored;
            std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
            std::filesystem::remove_all(m_folder, ignored);
        }
    }

    const std::string& folder() const { return m_folder; }
    std::string logPath() const { return m_folder + "/inkora.log"; }
    bool logExists() const { return std::filesystem::exists(logPath()); }

    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string logText() const { return readFile(logPath()); }

    std::vector<std::string> logLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(logText());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The number of log lines that contain needle.
    int logCount(const std::string& needle) const
    {
        int n = 0;
        for (const std::string& line : logLines())
            n += line.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    static constexpr const char* C_INHERITED = "CORVANE_TEST_TMPDIR";
    std::string m_folder;
    bool m_owner = false;
};

}  // namespace TEST
}  // namespace Corvane
