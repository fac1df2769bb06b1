#pragma once

// Sends the log of this test's process to a folder of its own and reads it
// back. Create it before anything logs: the log file's place is fixed by the
// first line written.

#include "common/util/Log.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace Corvane {
namespace TEST {

class LogCapture {
public:
    explicit LogCapture(int level = UTIL::logTRACE)
    {
        char folder[] = "/tmp/corvane-log-XXXXXX";
        if (::mkdtemp(folder))
            m_folder = folder;
        ::setenv("TMPDIR", m_folder.c_str(), 1);
        UTIL::libraryReportingLevel = level;
    }
    ~LogCapture()
    {
        ::unlink(path().c_str());
        ::rmdir(m_folder.c_str());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const
    {
        std::ifstream in(path());
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // The number of lines that contain needle.
    int count(const std::string& needle) const
    {
        std::istringstream in(text());
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    std::string path() const { return m_folder + "/inkora.log"; }

    std::string m_folder;
};

}  // namespace TEST
}  // namespace Corvane
