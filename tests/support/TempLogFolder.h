#pragma once

#include "common/util/Log.h"
#include "support/LogReader.h"
#include "support/SavedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Corvane {
namespace TEST {

// Gives each test a fresh folder of its own and the lines it logs. Whatever
// the test changes of the process is put back at its end: the environment
// (HOME, TMPDIR, ...), the current folder, the reporting level and the style
// of death tests, so later tests of the same process start as this one did.
// A death test's child, which may run the test again from the start, uses
// the parent's folder instead of making its own.
class TempLogFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousLevel = UTIL::libraryReportingLevel;
        m_previousDeathTestStyle = GTEST_FLAG_GET(death_test_style);
        m_previousCurrentFolder = std::filesystem::current_path();
        UTIL::libraryReportingLevel = UTIL::logWARNING;
        m_log.reset(new LogReader);
        if (const char* inherited = std::getenv(C_INHERITED)) {
            m_folder = inherited;
            return;
        }
        m_own.reset(new TempFolder);
        m_folder = m_own->path();
        ::setenv(C_INHERITED, m_folder.c_str(), 1);
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::current_path(m_previousCurrentFolder, ignored);
        m_environment.restore();
        GTEST_FLAG_SET(death_test_style, m_previousDeathTestStyle);
        UTIL::libraryReportingLevel = m_previousLevel;
        m_own.reset();
    }

    const std::string& folder() const { return m_folder; }

    const LogReader& log() const { return *m_log; }
    std::string logPath() const { return m_log->path(); }
    std::string logText() const { return m_log->text(); }
    std::vector<std::string> logLines() const { return m_log->lines(); }
    // The number of lines logged since the test began that contain needle.
    int logCount(const std::string& needle) const { return m_log->count(needle); }
    bool logHas(const std::string& needle) const { return m_log->has(needle); }
    bool nothingLogged() const { return m_log->text().empty(); }

private:
    static constexpr const char* C_INHERITED = "CORVANE_TEST_FOLDER";

    SavedEnvironment m_environment;
    int m_previousLevel = UTIL::logWARNING;
    std::string m_previousDeathTestStyle;
    std::filesystem::path m_previousCurrentFolder;
    std::unique_ptr<LogReader> m_log;
    std::unique_ptr<TempFolder> m_own;
    std::string m_folder;
};

}  // namespace TEST
}  // namespace Corvane
