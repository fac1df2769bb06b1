#pragma once

// A pen receiver that lives in memory, for tests of everything above the
// device: install it, plug it in, and every USB_HID opened afterwards in this
// process talks to it.
//
//   auto receiver = Corvane::TEST::SimulatedReceiver::install();
//   receiver->plug();                        // the receiver's one interface
//   receiver->send({0x01, 0x01, ...});       // an input report, report id first
//   receiver->waitForRead();                 // another thread waits in a read
//   receiver->unplug();                      // a waiting read sees the removal
//   receiver->setWriteReply(SimulatedReceiver::WRITE_REFUSED);
//   receiver->outputs();                     // what the host sent
//   Corvane::TEST::SimulatedReceiver::uninstall();
//
// Like hidraw, every open device gets its own copy of each report sent after
// it opened, kept until it is read or the device is closed; reports sent while
// nothing is open are lost. It answers to the receiver's USB ids only.
// SimulatedDongle builds the dongle's side of the conversation on it.

#include "common/hid/LINUX/HidPlatform.h"
#include "support/Eventually.h"

#include <boost/chrono.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Corvane {
namespace TEST {

class SimulatedReceiver : public HID::HidPlatform,
                          public std::enable_shared_from_this<SimulatedReceiver> {
public:
    typedef std::vector<uint8_t> Bytes;

    static constexpr unsigned int C_VENDOR_ID = 0x047D;
    static constexpr unsigned int C_PRODUCT_ID = 0x1156;

    enum Access {
        ACCESS_GRANTED,
        ACCESS_NODE_REFUSED,   // the node cannot be opened at all (permission)
        ACCESS_NO_DESCRIPTOR,  // the node opens but yields no report descriptor
        ACCESS_OPEN_REFUSED    // the descriptor reads but the device does not open
    };
    enum WriteReply { WRITE_ACCEPTED, WRITE_REFUSED, WRITE_SHORT };

    struct Interface {
        Bytes descriptor;
        Access access;
    };

    template <typename Receiver = SimulatedReceiver>
    static std::shared_ptr<Receiver> install()
    {
        auto receiver = std::make_shared<Receiver>();
        HID::HidPlatform::install(receiver);
        return receiver;
    }
    static void uninstall() { HID::HidPlatform::install(HID::HidPlatformPtr()); }

    // Vendor page; report 1 is a 63-byte input, report 2 a 56-byte output:
    // 64 and 57 bytes with the report id.
    static Bytes receiverDescriptor()
    {
        return {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,              //
                0x85, 0x01, 0x09, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00,  //
                0x75, 0x08, 0x95, 0x3F, 0x81, 0x02,                    //
                0x85, 0x02, 0x09, 0x02, 0x75, 0x08, 0x95, 0x38, 0x91, 0x02, 0xC0};
    }

    virtual ~SimulatedReceiver() = default;

    // ---- the USB side ----
    void plug(const Bytes& descriptor = receiverDescriptor())
    {
        plugInterfaces({{descriptor, ACCESS_GRANTED}});
    }
    // The receiver with the given interfaces, in enumeration order.
    void plugInterfaces(const std::vector<Interface>& interfaces)
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_interfaces = interfaces;
        ++m_plugs;
        m_changed.notify_all();
    }
    // Gone from enumeration; open devices fail their reads and writes.
    void unplug()
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_interfaces.clear();
        for (DeviceBuffer* device : m_devices)
            device->gone = true;
        m_changed.notify_all();
    }

    // Any bytes as one input report: malformed ones included.
    void send(const Bytes& report)
    {
        boost::mutex::scoped_lock lock(m_mutex);
        queue(report);
    }
    // Many reports at once, as a receiver that has queued them up.
    void send(const std::vector<Bytes>& reports)
    {
        boost::mutex::scoped_lock lock(m_mutex);
        for (const Bytes& report : reports)
            queue(report);
    }

    void setWriteReply(WriteReply reply)
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_writeReply = reply;
    }

    // ---- what the host did ----
    // Every output report written, as it reached the device.
    std::vector<Bytes> outputs() const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        return m_outputs;
    }
    int refusedWrites() const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        return m_refusedWrites;
    }
    int openDevices() const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        return static_cast<int>(m_devices.size());
    }
    // How often a device was opened: after a replug, a count beyond the one
    // before shows that the host closed the receiver and opened it again.
    int opens() const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        return m_opens;
    }
    int readCalls() const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        return m_readCalls;
    }
    // Blocks until at least `calls` reads have begun since the receiver was
    // made and one of them is waiting; false after 10 s.
    bool waitForRead(int calls = 1) const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        return m_changed.wait_for(lock, boost::chrono::seconds(10),
                                  [this, calls] { return m_readCalls >= calls && m_readers > 0; });
    }
    // True once the condition holds, false after the timeout; looks whenever
    // the receiver's state changes and at least every 50 ms.
    bool waitFor(const std::function<bool()>& condition,
                 boost::chrono::milliseconds timeout = boost::chrono::seconds(10)) const
    {
        const auto deadline = boost::chrono::steady_clock::now() + timeout;
        while (!condition()) {
            if (boost::chrono::steady_clock::now() >= deadline)
                return false;
            boost::mutex::scoped_lock lock(m_mutex);
            m_changed.wait_for(lock, boost::chrono::milliseconds(50));
        }
        return true;
    }

    // ---- HidPlatform ----
    std::vector<std::string> enumerate(unsigned int vendorId, unsigned int productId) override
    {
        boost::mutex::scoped_lock lock(m_mutex);
        std::vector<std::string> paths;
        if (vendorId != C_VENDOR_ID || productId != C_PRODUCT_ID)
            return paths;
        for (size_t i = 0; i < m_interfaces.size(); ++i)
            paths.push_back(pathOf(i));
        return paths;
    }

    DescriptorResult readDescriptor(const std::string& path, Bytes& descriptor) override
    {
        boost::mutex::scoped_lock lock(m_mutex);
        const Interface* interface = find(path);
        if (!interface || interface->access == ACCESS_NODE_REFUSED)
            return NODE_REFUSED;
        if (interface->access == ACCESS_NO_DESCRIPTOR)
            return DESCRIPTOR_UNREADABLE;
        descriptor = interface->descriptor;
        return DESCRIPTOR_READ;
    }

    HID::HidDevicePtr open(const std::string& path) override
    {
        boost::mutex::scoped_lock lock(m_mutex);
        const Interface* interface = find(path);
        if (!interface || interface->access != ACCESS_GRANTED)
            return HID::HidDevicePtr();
        ++m_opens;
        m_changed.notify_all();
        return HID::HidDevicePtr(new Device(shared_from_this()));
    }

    // Like the node folder's watch: a wait ends when the receiver has been
    // plugged in since the last wait ended, at once when that was before it began.
    void waitForArrival(int timeoutMs) override
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_changed.wait_for(lock, boost::chrono::milliseconds(timeoutMs),
                           [this] { return m_plugs != m_plugsSeen; });
        m_plugsSeen = m_plugs;
    }

protected:
    // Under m_mutex: the report reaches every open device.
    void queue(const Bytes& report)
    {
        for (DeviceBuffer* device : m_devices)
            device->reports.push_back(report);
        m_changed.notify_all();
    }

    // Under m_mutex, after an output report has been taken: a receiver that
    // plays a peer answers it here, through queue().
    virtual void answer(const Bytes& /*output*/) {}

    // Steady-clock seconds at which each output report that `which` picks
    // arrived.
    std::vector<double> arrivalsOf(const std::function<bool(const Bytes&)>& which) const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        std::vector<double> times;
        for (size_t i = 0; i < m_outputs.size(); ++i) {
            if (which(m_outputs[i]))
                times.push_back(m_outputTimes[i]);
        }
        return times;
    }

    mutable boost::mutex m_mutex;
    mutable boost::condition_variable m_changed;

private:
    struct DeviceBuffer {
        std::deque<Bytes> reports;
        bool gone = false;
    };

    class Device : public HID::HidDevice {
    public:
        // Holds the receiver: a device may outlive the test's own pointer.
        explicit Device(const std::shared_ptr<SimulatedReceiver>& receiver) : m_receiver(receiver)
        {
            m_receiver->m_devices.push_back(&m_buffer);
        }
        ~Device() override
        {
            boost::mutex::scoped_lock lock(m_receiver->m_mutex);
            m_receiver->m_devices.remove(&m_buffer);
            m_receiver->m_changed.notify_all();
        }

        int readReport(uint8_t* buffer, size_t size, int timeoutMs) override
        {
            return m_receiver->read(m_buffer, buffer, size, timeoutMs);
        }
        int writeReport(const uint8_t* data, size_t size) override
        {
            return m_receiver->write(m_buffer, data, size);
        }

    private:
        std::shared_ptr<SimulatedReceiver> m_receiver;
        DeviceBuffer m_buffer;
    };

    int read(DeviceBuffer& device, uint8_t* buffer, size_t size, int timeoutMs)
    {
        // hidraw's wait is no interruption point; neither is this one.
        boost::this_thread::disable_interruption noInterruption;
        boost::mutex::scoped_lock lock(m_mutex);
        ++m_readCalls;
        ++m_readers;
        m_changed.notify_all();
        m_changed.wait_for(lock, boost::chrono::milliseconds(timeoutMs),
                           [&device] { return device.gone || !device.reports.empty(); });
        --m_readers;
        if (device.gone)
            return -1;
        if (device.reports.empty())
            return 0;
        const Bytes report = std::move(device.reports.front());
        device.reports.pop_front();
        const size_t n = std::min(size, report.size());
        std::copy(report.begin(), report.begin() + static_cast<long>(n), buffer);
        return static_cast<int>(n);
    }

    int write(const DeviceBuffer& device, const uint8_t* data, size_t size)
    {
        boost::mutex::scoped_lock lock(m_mutex);
        if (device.gone || m_writeReply == WRITE_REFUSED) {
            ++m_refusedWrites;
            m_changed.notify_all();
            return -1;
        }
        const size_t taken = m_writeReply == WRITE_SHORT ? size - 1 : size;
        m_outputs.emplace_back(data, data + taken);
        m_outputTimes.push_back(steadySeconds());
        m_changed.notify_all();
        answer(m_outputs.back());
        return static_cast<int>(taken);
    }

    static std::string pathOf(size_t index) { return "/dev/hidraw-sim" + std::to_string(index); }

    const Interface* find(const std::string& path) const
    {
        for (size_t i = 0; i < m_interfaces.size(); ++i) {
            if (pathOf(i) == path)
                return &m_interfaces[i];
        }
        return nullptr;
    }

    std::vector<Interface> m_interfaces;
    int m_plugs = 0;      // how often the receiver was plugged in
    int m_plugsSeen = 0;  // the plugs a wait for arrival has seen
    int m_opens = 0;
    std::list<DeviceBuffer*> m_devices;
    std::vector<Bytes> m_outputs;
    std::vector<double> m_outputTimes;
    WriteReply m_writeReply = WRITE_ACCEPTED;
    int m_refusedWrites = 0;
    int m_readCalls = 0;
    int m_readers = 0;
};

}  // namespace TEST
}  // namespace Corvane
