#pragma once

// A pen receiver that lives in memory, for tests of everything above the
// device: install it, plug it in, and every USB_HID opened afterwards in this
// process talks to it.
//
//   auto receiver = Corvane::HID::SimulatedReceiver::install();
//   receiver->plug();                        // the receiver's one interface
//   receiver->sendReport({0x01, 0x01, ...}); // an input report, report id first
//   receiver->waitForRead();                 // another thread waits in a read
//   receiver->unplug();                      // a waiting read sees the removal
//   receiver->setWriteReply(SimulatedReceiver::WRITE_REFUSED);
//   receiver->writtenReports();              // what the host sent
//   Corvane::HID::SimulatedReceiver::uninstall();
//
// Like hidraw, every open device gets its own copy of each report sent after
// it opened, kept until it is read or the device is closed; reports sent while
// nothing is open are lost.

#include "common/hid/LINUX/HidPlatform.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Corvane {
namespace HID {

class SimulatedReceiver : public HidPlatform {
public:
    typedef std::vector<uint8_t> Bytes;

    enum Access {
        ACCESS_GRANTED,
        ACCESS_NODE_REFUSED,       // the node cannot be opened at all (permission)
        ACCESS_NO_DESCRIPTOR,      // the node opens but yields no report descriptor
        ACCESS_OPEN_REFUSED        // the descriptor reads but the device does not open
    };
    enum WriteReply { WRITE_ACCEPTED, WRITE_REFUSED, WRITE_SHORT };

    struct Interface {
        Bytes descriptor;
        Access access;
    };

    static std::shared_ptr<SimulatedReceiver> install()
    {
        auto receiver = std::make_shared<SimulatedReceiver>();
        HidPlatform::install(receiver);
        return receiver;
    }
    static void uninstall() { HidPlatform::install(HidPlatformPtr()); }

    // Vendor page; report 1 is a 63-byte input, report 2 a 56-byte output:
    // 64 and 57 bytes with the report id.
    static Bytes receiverDescriptor()
    {
        return {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,              //
                0x85, 0x01, 0x09, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00,  //
                0x75, 0x08, 0x95, 0x3F, 0x81, 0x02,                    //
                0x85, 0x02, 0x09, 0x02, 0x75, 0x08, 0x95, 0x38, 0x91, 0x02, 0xC0};
    }

    SimulatedReceiver() = default;

    void plug(const Bytes& descriptor = receiverDescriptor())
    {
        plugInterfaces({{descriptor, ACCESS_GRANTED}});
    }
    // The receiver with the given interfaces, in enumeration order.
    void plugInterfaces(const std::vector<Interface>& interfaces)
    {
        boost::mutex::scoped_lock lock(m_state->mutex);
        m_state->interfaces = interfaces;
    }
    // Gone from enumeration; open devices fail their reads and writes.
    void unplug()
    {
        boost::mutex::scoped_lock lock(m_state->mutex);
        m_state->interfaces.clear();
        for (DeviceBuffer* device : m_state->devices)
            device->gone = true;
        m_state->changed.notify_all();
    }

    void sendReport(const Bytes& report)
    {
        boost::mutex::scoped_lock lock(m_state->mutex);
        for (DeviceBuffer* device : m_state->devices)
            device->reports.push_back(report);
        m_state->changed.notify_all();
    }

    void setWriteReply(WriteReply reply)
    {
        boost::mutex::scoped_lock lock(m_state->mutex);
        m_state->writeReply = reply;
    }
    // Every output report written, as it reached the device.
    std::vector<Bytes> writtenReports() const
    {
        boost::mutex::scoped_lock lock(m_state->mutex);
        return m_state->written;
    }

    int openDevices() const
    {
        boost::mutex::scoped_lock lock(m_state->mutex);
        return static_cast<int>(m_state->devices.size());
    }
    int readCalls() const
    {
        boost::mutex::scoped_lock lock(m_state->mutex);
        return m_state->readCalls;
    }
    // Blocks until at least `calls` reads have begun since the receiver was
    // made and one of them is waiting; false after 10 s.
    bool waitForRead(int calls = 1) const
    {
        boost::mutex::scoped_lock lock(m_state->mutex);
        return m_state->changed.wait_for(lock, boost::chrono::seconds(10), [this, calls] {
            return m_state->readCalls >= calls && m_state->readers > 0;
        });
    }

    std::vector<std::string> enumerate(unsigned int, unsigned int) override
    {
        boost::mutex::scoped_lock lock(m_state->mutex);
        std::vector<std::string> paths;
        for (size_t i = 0; i < m_state->interfaces.size(); ++i)
            paths.push_back(pathOf(i));
        return paths;
    }

    DescriptorResult readDescriptor(const std::string& path, Bytes& descriptor) override
    {
        boost::mutex::scoped_lock lock(m_state->mutex);
        const Interface* interface = find(path);
        if (!interface || interface->access == ACCESS_NODE_REFUSED)
            return NODE_REFUSED;
        if (interface->access == ACCESS_NO_DESCRIPTOR)
            return DESCRIPTOR_UNREADABLE;
        descriptor = interface->descriptor;
        return DESCRIPTOR_READ;
    }

    HidDevicePtr open(const std::string& path) override
    {
        boost::mutex::scoped_lock lock(m_state->mutex);
        const Interface* interface = find(path);
        if (!interface || interface->access != ACCESS_GRANTED)
            return HidDevicePtr();
        return HidDevicePtr(new Device(m_state));
    }

private:
    struct DeviceBuffer {
        std::deque<Bytes> reports;
        bool gone = false;
    };

    struct State {
        mutable boost::mutex mutex;
        mutable boost::condition_variable changed;
        std::vector<Interface> interfaces;
        std::list<DeviceBuffer*> devices;
        std::vector<Bytes> written;
        WriteReply writeReply = WRITE_ACCEPTED;
        int readCalls = 0;
        int readers = 0;
    };
    typedef std::shared_ptr<State> StatePtr;

    class Device : public HidDevice {
    public:
        explicit Device(const StatePtr& state) : m_state(state) { m_state->devices.push_back(&m_buffer); }
        ~Device() override
        {
            boost::mutex::scoped_lock lock(m_state->mutex);
            m_state->devices.remove(&m_buffer);
        }

        int readReport(uint8_t* buffer, size_t size, int timeoutMs) override
        {
            // hidraw's wait is no interruption point; neither is this one.
            boost::this_thread::disable_interruption noInterruption;
            boost::mutex::scoped_lock lock(m_state->mutex);
            ++m_state->readCalls;
            ++m_state->readers;
            m_state->changed.notify_all();
            m_state->changed.wait_for(lock, boost::chrono::milliseconds(timeoutMs), [this] {
                return m_buffer.gone || !m_buffer.reports.empty();
            });
            --m_state->readers;
            if (m_buffer.gone)
                return -1;
            if (m_buffer.reports.empty())
                return 0;
            const Bytes report = m_buffer.reports.front();
            m_buffer.reports.pop_front();
            const size_t n = std::min(size, report.size());
            std::copy(report.begin(), report.begin() + static_cast<long>(n), buffer);
            return static_cast<int>(n);
        }

        int writeReport(const uint8_t* data, size_t size) override
        {
            boost::mutex::scoped_lock lock(m_state->mutex);
            if (m_buffer.gone || m_state->writeReply == WRITE_REFUSED)
                return -1;
            const size_t taken = m_state->writeReply == WRITE_SHORT ? size - 1 : size;
            m_state->written.emplace_back(data, data + taken);
            return static_cast<int>(taken);
        }

    private:
        StatePtr m_state;
        DeviceBuffer m_buffer;
    };

    static std::string pathOf(size_t index) { return "/dev/hidraw-sim" + std::to_string(index); }

    const Interface* find(const std::string& path) const
    {
        for (size_t i = 0; i < m_state->interfaces.size(); ++i) {
            if (pathOf(i) == path)
                return &m_state->interfaces[i];
        }
        return nullptr;
    }

    StatePtr m_state = std::make_shared<State>();
};

}  // namespace HID
}  // namespace Corvane
