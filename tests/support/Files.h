#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Corvane {
namespace TEST {

// The whole file as bytes; empty when it cannot be read.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file of tests/data: CORVANE_TEST_DATA names the folder under CTest, the
// build's own path when a test program runs on its own.
inline std::string testDataPath(const std::string& name)
{
    const char* folder = std::getenv("CORVANE_TEST_DATA");
    return std::string(folder ? folder : CORVANE_TEST_DATA_DIR) + "/" + name;
}

// Replaces the file's bytes with the text; false when it could not be written.
inline bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace TEST
}  // namespace Corvane
