#pragma once

#include "common/hid/LINUX/HidDevice.h"
#include "common/util/ConcurrentQueue.h"
#include "common/util/Export.h"
#include "common/util/Packet.h"

#include <boost/thread/mutex.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvane {
namespace HID {

class HidPlatform;

// The pen receiver: every input report it sends becomes one packet, report id
// first, and packets of exactly its output report size are sent to it as
// output reports, report id first.
//
// Threads: open and read run on one thread (the one that keeps the link);
// write may run on any thread at any time, and close too, also while that
// thread waits inside read. Close does not wait: a read or write already
// running finishes on the device it started with, and the device is closed
// when the last of them lets go of it. No call starts on a closed device, and
// what a running read's wait brings after the close (a report, a removal) is
// dropped.
//
// Tests: the device is found and opened through HidPlatform::get(). A test
// installs its own platform first, HidPlatform::install(platform), and then
// delivers input reports, removals and refused writes through it; every later
// open, of any USB_HID in the process, uses it. tests/support/
// SimulatedReceiver.h holds such a platform with one simulated receiver.
class CORVANE_EXPORT USB_HID {
public:
    // An input report is at most this long; longer ones are cut.
    static constexpr size_t C_REPORT_BUFFER_SZ = 64;
    // How long read waits for a report when none is queued.
    static constexpr int C_READ_WAIT_MS = 100;

    USB_HID();
    virtual ~USB_HID();
    USB_HID(const USB_HID&) = delete;
    USB_HID& operator=(const USB_HID&) = delete;

    bool isOpen() const;
    // Opens the receiver with these ids; false when it is absent or cannot be
    // opened. Opening an open transport is a programming error.
    bool open(unsigned int vendorId, unsigned int productId);
    void close();
    // True when a report was delivered into *packet. Otherwise waits up to
    // C_READ_WAIT_MS for one, queues it for the next read and returns false;
    // lost tells whether the receiver was removed during that wait.
    bool read(const UTIL::PacketPtr& packet, bool& lost);
    // True when the whole packet went out as one output report.
    bool write(const UTIL::PacketPtr& packet);
    // While closed: returns once a receiver may have been plugged in, at the
    // latest after timeoutMs; an interruption point, like a sleep.
    void waitForArrival(int timeoutMs);

private:
    enum OpenFailure { FAILURE_NONE, FAILURE_ABSENT, FAILURE_REFUSED, FAILURE_NO_REPORT_SIZES };

    // The open receiver: its device and what its report descriptor says.
    struct Connection {
        std::string path;
        HidDevicePtr device;
        bool reportIds = false;
        int32_t inputReportByteLength = 0;
        int32_t outputReportByteLength = 0;
    };
    typedef std::shared_ptr<Connection> ConnectionPtr;

    OpenFailure findReceiver(HidPlatform& platform, unsigned int vendorId, unsigned int productId,
                             Connection& receiver) const;
    bool refuseOpen(OpenFailure failure);
    ConnectionPtr connection();
    int readReport(Connection& connection, uint8_t* report, size_t size);
    void queueReport(const uint8_t* report, int n);

    std::atomic<bool> m_open;
    // Empty while closed. Reads and writes take a copy, so a close from
    // another thread never pulls the device from under them.
    ConnectionPtr m_connection;
    boost::mutex m_connectionMutex;
    UTIL::ConcurrentQueue<UTIL::PacketPtr> m_queue;
    // The cause of the last failed open, so that a cause is logged once.
    OpenFailure m_lastOpenFailure;
};

}  // namespace HID
}  // namespace Corvane
