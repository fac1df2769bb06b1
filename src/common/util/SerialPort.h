#pragma once

#include "common/util/CommPort.h"
#include "common/util/Export.h"

#include <cstdint>
#include <string>

namespace Corvane {
namespace UTIL {

// A serial terminal device in raw mode, 8 data bits, no parity, no flow
// control, non-blocking. One thread may read while another writes.
class CORVANE_EXPORT SerialPort : public CommPort {
public:
    // speed in bits per second; timeout in tenths of a second (low 8 bits).
    SerialPort(const std::string& device, uint32_t speed, uint32_t timeout);
    ~SerialPort() override;

    // Opening an open port is a programming error.
    bool open() override;
    void close() override;
    // Reading or writing a closed port is a programming error.
    int getc() override;
    int write(const PacketPtr& packet) override;

private:
    bool refuseSettings();

    std::string m_device;
    uint32_t m_speed;
    uint32_t m_timeout;
    uint8_t m_byte;
    int m_handle;
};

}  // namespace UTIL
}  // namespace Corvane
