#pragma once

#include "common/util/Export.h"
#include "common/util/Packet.h"

#include <memory>

namespace Corvane {
namespace UTIL {

// A byte stream to a device.
class CORVANE_EXPORT CommPort {
public:
    CommPort();
    virtual ~CommPort();
    CommPort(const CommPort&) = delete;
    CommPort& operator=(const CommPort&) = delete;

    // Opens and configures the port; true when it is ready.
    virtual bool open() = 0;
    // Closes an open port; nothing otherwise.
    virtual void close() = 0;
    // One received byte as 0 to 255, or -1 when none could be read.
    virtual int getc() = 0;
    // The packet's bytes: their number when all were written, else -1.
    virtual int write(const PacketPtr& packet) = 0;
};

typedef std::shared_ptr<CommPort> CommPortPtr;

}  // namespace UTIL
}  // namespace Corvane
