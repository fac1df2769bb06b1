#pragma once

// Helpers shared by the protocol tests: packets from hexadecimal text, the
// encoded bytes of a message as text, and the log lines a piece of code wrote.

#include "common/proto/Message.h"
#include "common/util/HexString.h"
#include "common/util/Log.h"
#include "common/util/Packet.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Corvane {
namespace TEST {

using UTIL::Packet;
using UTIL::PacketPtr;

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
    return UTIL::HexString::str(packet.data(), packet.size(), true);
}

inline std::string encodedText(const PROTO::Message& message)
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

// Everything logged from its making on, with every level open while it lives.
class LogCapture : public LogReader {
public:
    explicit LogCapture(int level = UTIL::logTRACE) : m_previous(UTIL::libraryReportingLevel)
    {
        UTIL::libraryReportingLevel = level;
    }
    ~LogCapture() { UTIL::libraryReportingLevel = m_previous; }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

private:
    const int m_previous;
};

}  // namespace TEST
}  // namespace Corvane
