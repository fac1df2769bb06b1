#pragma once

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Corvane {
namespace TEST {

// The log's path is fixed by the first line a process writes, so a test
// program logs into one folder of its own for its whole run, set as TMPDIR
// before the first test and put back after the last. A death test's child
// started afresh logs into its parent's folder, so the parent reads its lines.
class ProcessLogFolder : public ::testing::Environment {
public:
    static const std::string& path() { return storedPath(); }

    void SetUp() override
    {
        if (const char* previous = std::getenv("TMPDIR"))
            m_previousTmpdir.reset(new std::string(previous));
        if (const char* inherited = std::getenv(C_INHERITED)) {
            storedPath() = inherited;
        } else {
            m_own.reset(new TempFolder("corvane-log"));
            storedPath() = m_own->path();
            ::setenv(C_INHERITED, path().c_str(), 1);
        }
        ::setenv("TMPDIR", path().c_str(), 1);
    }

    void TearDown() override
    {
        if (m_previousTmpdir)
            ::setenv("TMPDIR", m_previousTmpdir->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        if (m_own)
            ::unsetenv(C_INHERITED);
        m_own.reset();
    }

private:
    static constexpr const char* C_INHERITED = "CORVANE_TEST_LOG_FOLDER";
    static std::string& storedPath()
    {
        static std::string s_path;
        return s_path;
    }

    std::unique_ptr<TempFolder> m_own;
    std::unique_ptr<std::string> m_previousTmpdir;
};

inline ::testing::Environment* const g_processLogFolder =
    ::testing::AddGlobalTestEnvironment(new ProcessLogFolder);

// What the process logs from the reader's making on: its lines, the lines
// that contain a text, the lines of one level.
class LogReader {
public:
    LogReader() : m_path(ProcessLogFolder::path() + "/inkora.log"), m_start(sizeOf(m_path)) {}

    const std::string& path() const { return m_path; }

    std::string text() const
    {
        std::ifstream in(m_path, std::ios::binary);
        // A log made anew since (a test of the log's own creation) is read whole.
        if (sizeOf(m_path) >= m_start)
            in.seekg(m_start);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> found;
        std::istringstream in(text());
        for (std::string line; std::getline(in, line);)
            found.push_back(line);
        return found;
    }

    // The number of lines that contain needle.
    int count(const std::string& needle) const
    {
        int n = 0;
        for (const std::string& line : lines())
            n += line.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }

    bool has(const std::string& needle) const { return count(needle) > 0; }

    // The lines of one level ("ERROR", "DEBUG4", ...), each without its time,
    // level and location: what the code wrote.
    std::vector<std::string> at(const std::string& levelName) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines()) {
            if (line.find(" " + levelName + ": ") == std::string::npos)
                continue;
            const std::string::size_type text = line.find(") ");
            found.push_back(text == std::string::npos ? line : line.substr(text + 2));
        }
        return found;
    }

private:
    static std::streamoff sizeOf(const std::string& path)
    {
        std::ifstream in(path, std::ios::ate | std::ios::binary);
        return in ? static_cast<std::streamoff>(in.tellg()) : 0;
    }

    std::string m_path;
    std::streamoff m_start;
};

}  // namespace TEST
}  // namespace Corvane
