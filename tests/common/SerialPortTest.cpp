/*
 * Runs SerialPort against a pseudo terminal: the port opens the slave side while the test plays
 * the remote device on the master side. Results are judged by return values, by the terminal
 * settings and by counting lines in a log kept in a temporary folder. Failures of the device make
 * open return false or write return -1, with a log line. Wrong use by the caller, such as reading
 * from a closed port, ends the process instead.
 */
#include "common/util/SerialPort.h"

#include "support/PseudoTerminal.h"
#include "support/TempLogFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

using Corvane::TEST::PseudoTerminal;
using Corvane::UTIL::Packet;
using Corvane::UTIL::PacketPtr;
using Corvane::UTIL::SerialPort;

namespace {

// Reads until a byte comes, up to 10 s of attempts on the non-blocking port.
int getcWaiting(SerialPort& port, int master)
{
    // 10000 attempts of at most 1 ms each make the 10 s. The poll returns sooner when the master
    // is writable.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const int c = port.getc();
        if (c != -1)
            return c;
        pollfd p = {master, POLLOUT, 0};
        ::poll(&p, 1, 1);
    }
    return -1;
}

PacketPtr packetOf(const std::vector<uint8_t>& bytes)
{
    return std::make_shared<Packet>(bytes.data(), bytes.size());
}

class SerialPortTest : public Corvane::TEST::TempLogFolder {
protected:
    void SetUp() override
    {
        // The log folder comes first, then the terminal check; a failed assertion here keeps the
        // test body from running.
        TempLogFolder::SetUp();
        ASSERT_TRUE(m_pty.ok());
    }

    PseudoTerminal m_pty;
};

TEST_F(SerialPortTest, OpenFailuresLeaveThePortClosed)
{
    struct OpenCase {
        const char* name;
        std::string device;
        const char* line;
    };
    // The first device fails at opening. The second opens, but refuses the terminal calls, so a
    // later assertion reports it.
    const std::vector<OpenCase> cases = {
        {"no such device", "/nonexistent/ttyS9", "Assertion failed: m_handle != -1"},
        {"not a terminal", "/dev/null", "Assertion failed: rc != -1"},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        SerialPort port(c.device, 115200, 5);
        // The log carries over from one case to the next, so errors are counted relative to this
        // value. The assertion texts differ per case and can be counted absolutely.
        const int before = logCount("ERROR");
        EXPECT_FALSE(port.open());
        EXPECT_EQ(before + 1, logCount("ERROR"));
        EXPECT_EQ(1, logCount(c.line));
        // Still closed: trying again is allowed and fails the same way.
        EXPECT_FALSE(port.open());
        // A handle left over from the first try would have tripped the m_handle == -1 assertion of
        // open instead.
        EXPECT_EQ(2, logCount(c.line));
    }
}

TEST_F(SerialPortTest, UnknownSpeedIsRefused)
{
    SerialPort port(m_pty.slavePath(), 12345, 5);
    EXPECT_FALSE(port.open());
    EXPECT_EQ(1, logCount("Assertion failed: rc != -1"));
    // The failed open must not leave a descriptor on the terminal.
    EXPECT_TRUE(m_pty.slaveClosed());
}

TEST_F(SerialPortTest, OpenSetsRawEightBitsNoParityNoFlowControl)
{
    // The terminal starts out cooked, with parity and flow control on.
    termios cooked;
    {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        const int slave = ::open(m_pty.slavePath().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_NE(-1, slave);
        ASSERT_EQ(0, ::tcgetattr(slave, &cooked));
        // Switch on what open has to clear, so that the checks below cannot pass merely because of
        // the terminal's defaults.
        cooked.c_iflag |= IXON | IXOFF;
        cooked.c_cflag |= PARENB | CRTSCTS;
        cooked.c_lflag |= ICANON | ECHO;
        ASSERT_EQ(0, ::tcsetattr(slave, TCSANOW, &cooked));
        ::close(slave);
    }

    // The timeout is cut to its low byte: 0x105 arrives in VTIME as 5.
    SerialPort port(m_pty.slavePath(), 115200, 0x105);
    ASSERT_TRUE(port.open());
    termios settings;
    ASSERT_EQ(0, ::tcgetattr(m_pty.master(), &settings));
    EXPECT_EQ(0u, settings.c_iflag & (IXON | IXOFF));
    EXPECT_EQ(static_cast<tcflag_t>(CS8), settings.c_cflag & CSIZE);
    EXPECT_EQ(0u, settings.c_cflag & (PARENB | CRTSCTS));
    EXPECT_EQ(0u, settings.c_lflag & (ICANON | ECHO));
    // With VMIN 0 a read may return without a byte once VTIME, in tenths of a second, has run out.
    EXPECT_EQ(0, settings.c_cc[VMIN]);
    EXPECT_EQ(5, settings.c_cc[VTIME]);
    EXPECT_EQ(static_cast<speed_t>(B115200), ::cfgetospeed(&settings));
    EXPECT_EQ(static_cast<speed_t>(B115200), ::cfgetispeed(&settings));
    EXPECT_EQ(0, logCount("ERROR"));
}

TEST_F(SerialPortTest, GetcGivesBytesInOrderAndMinusOneWhenIdle)
{
    // The line with the returned value is looked for below, so every level is opened first.
    Corvane::UTIL::libraryReportingLevel = Corvane::UTIL::logTRACE;
    SerialPort port(m_pty.slavePath(), 9600, 0);
    ASSERT_TRUE(port.open());
    EXPECT_EQ(-1, port.getc());
    EXPECT_EQ(0, logCount("ERROR"));
    EXPECT_EQ(1, logCount("SerialPort::getc( ) - returns 0xffffffff"));

    // 0xFF has to come back as 255, distinct from the -1 that means no byte, and 0x00 has to count
    // as a byte.
    m_pty.send({0x00, 0x7F, 0xFF, 0x41});
    for (int expected : {0x00, 0x7F, 0xFF, 0x41})
        EXPECT_EQ(expected, getcWaiting(port, m_pty.master()));
    EXPECT_EQ(-1, port.getc());
    EXPECT_EQ(0, logCount("ERROR"));
}

TEST_F(SerialPortTest, WriteSendsTheWholePacket)
{
    SerialPort port(m_pty.slavePath(), 9600, 0);
    ASSERT_TRUE(port.open());
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(10, port.write(packetOf(bytes)));
    EXPECT_EQ(bytes, m_pty.receive(10));
    // An empty packet is allowed and writes 0 bytes; a null one is a programming error.
    EXPECT_EQ(0, port.write(std::make_shared<Packet>()));
    EXPECT_EQ(0, logCount("ERROR"));
}

TEST_F(SerialPortTest, WriteToAFullLineFails)
{
    SerialPort port(m_pty.slavePath(), 9600, 0);
    ASSERT_TRUE(port.open());
    // Nobody reads the master side: the line fills until writes are refused.
    const PacketPtr one = std::make_shared<Packet>(1, 0x55);
    int result = 0;
    // The limit ends the loop should the line never fill. Stopping at the first -1 is why just one
    // error line is expected.
    for (int i = 0; i < 1000000 && result != -1; ++i)
        result = port.write(one);
    EXPECT_EQ(-1, result);
    // 0xb is 11, EAGAIN on Linux: the non-blocking write found no room.
    EXPECT_EQ(1, logCount("SerialPort::write( ) - write returned error, 0xb"));
}

TEST_F(SerialPortTest, CloseTwiceAndDestructorClose)
{
    {
        SerialPort port(m_pty.slavePath(), 9600, 0);
        ASSERT_TRUE(port.open());
        port.close();
        // A second close does nothing, and the port can be opened again afterwards.
        port.close();
        ASSERT_TRUE(port.open());
    }
    // The port was still open at the end of its scope, so its destructor did this close.
    EXPECT_TRUE(m_pty.slaveClosed());
}

TEST_F(SerialPortTest, MisuseIsAProgrammingError)
{
    // In this style each death test starts the test program anew and runs this test again up to
    // the statement that must die.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SerialPort closed(m_pty.slavePath(), 9600, 0);
    EXPECT_DEATH(closed.getc(), "Assertion failed: m_handle != -1");
    EXPECT_DEATH(closed.write(std::make_shared<Packet>(1, 0)), "Assertion failed: m_handle != -1");

    SerialPort open(m_pty.slavePath(), 9600, 0);
    ASSERT_TRUE(open.open());
    EXPECT_DEATH(open.open(), "Assertion failed: m_handle == -1");
    EXPECT_DEATH(open.write(PacketPtr()), "Assertion failed: packet");
}

}  // namespace
