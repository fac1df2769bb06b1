#pragma once

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane {
namespace TEST {

// A pseudo-terminal: the port opens its slave side by path, the test plays
// the device on the master side.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        int slave = -1;
        char name[256] = {};
        if (::openpty(&m_master, &slave, name, nullptr, nullptr) == 0) {
            m_slavePath = name;
            // Only the port keeps the slave open, so its close is seen here.
            ::close(slave);
        }
    }
    ~PseudoTerminal()
    {
        if (m_master != -1)
            ::close(m_master);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return m_master != -1 && !m_slavePath.empty(); }
    const std::string& slavePath() const { return m_slavePath; }
    int master() const { return m_master; }

    void send(const std::vector<uint8_t>& bytes) const
    {
        ASSERT_EQ(static_cast<ssize_t>(bytes.size()),
                  ::write(m_master, bytes.data(), bytes.size()));
    }

    // What the port wrote, n bytes of it, waiting up to 10 s for them.
    std::vector<uint8_t> receive(size_t n) const
    {
        std::vector<uint8_t> bytes;
        while (bytes.size() < n) {
            pollfd p = {m_master, POLLIN, 0};
            if (::poll(&p, 1, 10000) != 1 || !(p.revents & POLLIN))
                break;
            uint8_t chunk[256];
            const ssize_t got = ::read(m_master, chunk, std::min(sizeof chunk, n - bytes.size()));
            if (got <= 0)
                break;
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        return bytes;
    }

    // True when the slave side has been closed by everyone.
    bool slaveClosed() const
    {
        pollfd p = {m_master, POLLIN, 0};
        return ::poll(&p, 1, 10000) == 1 && (p.revents & POLLHUP);
    }

private:
    int m_master = -1;
    std::string m_slavePath;
};

}  // namespace TEST
}  // namespace Corvane
