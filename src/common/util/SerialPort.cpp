/*
 * Opens a terminal device, puts it in raw mode and moves bytes through one file descriptor. open()
 * must succeed before getc() or write() is called, and close() ends that period. m_handle carries
 * the state between them: -1 means closed, and both close() and a refused open() put it back to -1
 * so the port can be opened again. Neither getc() nor write() retries; both report through their
 * return value and leave repeating to the caller.
 */
#include "common/util/SerialPort.h"

#include "common/util/Log.h"

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace Corvane {
namespace UTIL {

SerialPort::SerialPort(const std::string& device, uint32_t speed, uint32_t timeout)
    : m_device(device), m_speed(speed), m_timeout(timeout), m_byte(0), m_handle(-1)
{
    CORVANE_LOG(logCTOR) << "SerialPort::SerialPort( '" << device << "', 0x" << std::hex << speed
                         << ", 0x" << timeout << " )";
}

// Closes a port left open; after an earlier close() the handle is -1 and nothing happens.
SerialPort::~SerialPort()
{
    CORVANE_LOG(logCTOR) << "SerialPort::~SerialPort( )";
    close();
}

bool SerialPort::open()
{
    CORVANE_LOG(logTRACE) << "SerialPort::open( )";
    CORVANE_ASSERT(m_handle == -1);
    // O_NOCTTY keeps the device from becoming the process's controlling terminal, and O_CLOEXEC
    // keeps the descriptor out of programs started with exec.
    m_handle = ::open(m_device.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (!CORVANE_CHECK(m_handle != -1))
        return false;

    termios settings;
    // The current settings are read first because the calls below change only some fields, and the
    // rest must go back to the driver as they were.
    int rc = ::tcgetattr(m_handle, &settings);
    if (!CORVANE_CHECK(rc != -1))
        return refuseSettings();
    ::cfmakeraw(&settings);
    // glibc takes the speed as a number of bits per second as well as a code.
    rc = ::cfsetspeed(&settings, m_speed);
    if (!CORVANE_CHECK(rc != -1))
        return refuseSettings();
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    settings.c_cflag |= CS8;
    settings.c_cflag &= ~static_cast<tcflag_t>(PARENB | CRTSCTS);
#ifdef CIGNORE
    settings.c_cflag &= ~static_cast<tcflag_t>(CIGNORE);
#endif
    // With VMIN at 0 a read may end without a byte, which getc() reports as -1. VTIME gets only
    // the low 8 bits, so a timeout of 300 becomes 44.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = static_cast<cc_t>(m_timeout & 0xFF);
    // TCSAFLUSH also discards input received but not yet read, so bytes that arrived under the old
    // settings do not reach getc().
    rc = ::tcsetattr(m_handle, TCSAFLUSH, &settings);
    if (!CORVANE_CHECK(rc != -1))
        return refuseSettings();
    return true;
}

// Gives back the descriptor when a step after ::open fails. Its false return lets open() leave in
// one statement.
bool SerialPort::refuseSettings()
{
    ::close(m_handle);
    m_handle = -1;
    return false;
}

void SerialPort::close()
{
    CORVANE_LOG(logTRACE) << "SerialPort::close( )";
    if (m_handle == -1)
        return;
    ::close(m_handle);
    m_handle = -1;
}

// Returns the byte as 0 to 255, or -1 when there is none. Since m_byte is unsigned, a received
// 0xFF returns 255 and stays distinct from -1.
int SerialPort::getc()
{
    CORVANE_LOG(logTRACE) << "SerialPort::getc( )";
    CORVANE_ASSERT(m_handle != -1);
    const ssize_t n = ::read(m_handle, &m_byte, 1);
    // Saved at once, because the logging below may change errno.
    const int error = errno;
    if (n == 1) {
        CORVANE_LOG(logDEBUG4) << "SerialPort::getc( ) - returns 0x" << std::hex
                               << static_cast<unsigned int>(m_byte);
        return m_byte;
    }
    // A result of 0 and EAGAIN both mean that no byte is waiting, so neither is logged as an
    // error; the caller gets -1 in either case.
    if (n < 0 && error != EAGAIN) {
        CORVANE_LOG(logERROR) << "SerialPort::getc( ) - read returned error, 0x" << std::hex
                              << error;
    }
    CORVANE_LOG(logTRACE) << "SerialPort::getc( ) - returns 0x" << std::hex << -1;
    return -1;
}

int SerialPort::write(const PacketPtr& packet)
{
    CORVANE_LOG(logTRACE) << "SerialPort::write( const Corvane::UTIL::PacketPtr& )";
    CORVANE_ASSERT(m_handle != -1);
    CORVANE_ASSERT(packet);
    // An empty packet skips the system call and counts as a success with 0 bytes.
    const ssize_t n = packet->size() == 0 ? 0 : ::write(m_handle, packet->data(), packet->size());
    const int error = errno;
    if (n < 0) {
        CORVANE_LOG(logERROR) << "SerialPort::write( ) - write returned error, 0x" << std::hex
                              << error;
        return -1;
    }
    // A short write counts as a failure although its first bytes are already accepted: if 6 of 10
    // go out, the result is -1, and sending the packet again would repeat those 6.
    if (static_cast<unsigned long>(n) != packet->size()) {
        CORVANE_LOG(logTRACE) << "SerialPort::write( ) - returns 0x" << std::hex << -1;
        return -1;
    }
    CORVANE_LOG(logDEBUG4) << "SerialPort::write( ) - returns 0x" << std::hex << n;
    return static_cast<int>(n);
}

}  // namespace UTIL
}  // namespace Corvane
