#pragma once

// Helpers shared by the protocol tests: packets from hexadecimal text, the
// encoded bytes of a message as text, and the log lines a piece of code wrote.

#include "common/proto/Message.h"
#include "common/util/HexString.h"
#include "common/util/Log.h"
#include "common/util/Packet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace ProtoTest {

using Corvane::UTIL::Packet;
using Corvane::UTIL::PacketPtr;

// "01 05 00 0c 00" -> the packet of those bytes; blanks are ignored.
inline PacketPtr packetOf(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    std::istringstream in(hex);
    std::string byte;
    while (in >> byte)
        bytes.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
    return std::make_shared<Packet>(bytes.data(), bytes.size());
}

inline std::string textOf(const Packet& packet)
{
    return Corvane::UTIL::HexString::str(packet.data(), packet.size(), true);
}

inline std::string encodedText(const Corvane::PROTO::Message& message)
{
    PacketPtr packet;
    message.encode(packet);
    return textOf(*packet);
}

// n bytes of the same value as text, for building expectations.
inline std::string repeat(const std::string& byte, unsigned n)
{
    std::string text;
    for (unsigned i = 0; i < n; ++i)
        text += (i ? " " : "") + byte;
    return text;
}

template <typename T>
std::string printed(const T& value)
{
    std::ostringstream os;
    os << value;
    return os.str();
}

// Points the log at a folder of this process (unless a line was logged
// before), opens every level, and reads back what was written since.
class LogLines {
public:
    explicit LogLines(int level = Corvane::UTIL::logTRACE)
    {
        static const std::string dir = makeFolder();
        (void)dir;
        // The path first: working it out logs, and the sink needs the path.
        m_path = Corvane::UTIL::Output2FILE::DestFile("inkora.log");
        Corvane::UTIL::libraryReportingLevel = level;
        m_start = sizeOf(m_path);
    }

    std::vector<std::string> all() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_path);
        in.seekg(static_cast<std::streamoff>(m_start));
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }

    // Lines of one level, e.g. "ERROR" or "DEBUG4", text behind the location.
    std::vector<std::string> at(const std::string& levelName) const
    {
        std::vector<std::string> found;
        for (const std::string& line : all()) {
            if (line.find(" " + levelName + ": ") == std::string::npos)
                continue;
            const std::string::size_type text = line.find(") ");
            found.push_back(text == std::string::npos ? line : line.substr(text + 2));
        }
        return found;
    }

    bool contains(const std::string& text) const
    {
        for (const std::string& line : all())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    static std::string makeFolder()
    {
        char pattern[] = "/tmp/proto-test-XXXXXX";
        const char* dir = ::mkdtemp(pattern);
        if (!dir)
            return std::string();
        ::setenv("TMPDIR", dir, 1);
        static std::string s_dir = dir;
        std::atexit([] {
            std::remove((s_dir + "/inkora.log").c_str());
            ::rmdir(s_dir.c_str());
        });
        return dir;
    }

    static std::streamoff sizeOf(const std::string& path)
    {
        std::ifstream in(path, std::ios::ate | std::ios::binary);
        return in ? static_cast<std::streamoff>(in.tellg()) : 0;
    }

    std::string m_path;
    std::streamoff m_start = 0;
};

}  // namespace ProtoTest
