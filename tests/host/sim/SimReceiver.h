#pragma once

// A pen receiver (the dongle) in memory, behind the receiver's platform seam:
// once installed, every USB_HID opened in this process talks to it. It plays
// the dongle's side of the conversation:
//
//   auto dongle = Corvane::TEST::SimReceiver::install();
//   dongle->addPen({0x1001, 9});             // a paired pen with blue ink
//   dongle->plug();
//   ... the host opens it and greets it; it answers with its announcement,
//   ... then the configuration and state report of every paired pen
//   dongle->play(SimReceiver::stroke(0x1001, {{10, 10}, {20, 12}}, 'A', 1));
//   dongle->outputs();                       // every output report received
//   dongle->unplug();  dongle->plug();
//   Corvane::TEST::SimReceiver::uninstall();
//
// Pen commands act as on a dongle: an unpaired pen stops reporting, identify is
// recorded, sleep clears the pen's awake flag and reset sets it again (each
// followed by a state report), clear unpairs every pen and an enquiry reports
// every paired pen again. Reports sent while no device is open are lost.

#include "common/hid/LINUX/HidPlatform.h"
#include "common/proto/DongleOLEH.h"
#include "common/proto/DonglePenConfig.h"
#include "common/proto/DonglePenState.h"
#include "common/proto/InputReport.h"
#include "common/proto/PenCoordinate.h"
#include "common/proto/PenUp.h"
#include "common/util/Packet.h"

#include <boost/chrono.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane {
namespace TEST {

class SimReceiver : public HID::HidPlatform, public std::enable_shared_from_this<SimReceiver> {
public:
    typedef std::vector<uint8_t> Bytes;

    // Report id of the receiver's input reports; output reports carry 2.
    static constexpr uint8_t C_INPUT_REPORT_ID = 1;
    static constexpr size_t C_INPUT_REPORT_SZ = 64;
    static constexpr size_t C_OUTPUT_REPORT_SZ = 57;
    // Pen state flag of an awake pen.
    static constexpr uint32_t C_AWAKE = 0x80000000u;

    struct Pen {
        PROTO::PenId id;
        PROTO::ColourId colour;
        PROTO::DeviceId device = 0x0102;
        uint8_t rssi = 0x40;
        uint8_t qol = 0x05;
        uint32_t flags = C_AWAKE;
        bool paired = true;
    };

    // One report of a script: a pen position, or a pen-up when up is set.
    struct Sample {
        PROTO::PenId pen;
        bool up;
        int32_t x;
        int32_t y;
    };
    typedef std::vector<Sample> Script;

    static std::shared_ptr<SimReceiver> install()
    {
        auto receiver = std::make_shared<SimReceiver>();
        HID::HidPlatform::install(receiver);
        return receiver;
    }
    static void uninstall() { HID::HidPlatform::install(HID::HidPlatformPtr()); }

    // ---- the printed paper: raw pen coordinates of a point on a sheet ----
    static int32_t sheetX(char pad, int number, int32_t x)
    {
        static const std::map<char, int> firstIndex = {{'A', 0}, {'B', 20}, {'C', 80}, {'D', 140}};
        const int index = firstIndex.at(pad) + number - 1;
        return 0x17800020 + index * 8192 + x;
    }
    static int32_t sheetY(int32_t y) { return 0x15800020 + y; }

    // A stroke on sheet pad/number: positions at the given sheet points,
    // then the pen-up.
    static Script stroke(PROTO::PenId pen, const std::vector<std::pair<int32_t, int32_t>>& points,
                         char pad, int number)
    {
        Script script;
        for (const auto& p : points)
            script.push_back({pen, false, sheetX(pad, number, p.first), sheetY(p.second)});
        script.push_back({pen, true, 0, 0});
        return script;
    }

    // ---- report builders ----
    static Bytes inputReport(const PROTO::Message& message)
    {
        UTIL::PacketPtr encoding = std::make_shared<UTIL::Packet>();
        message.encode(encoding);
        Bytes report(1, C_INPUT_REPORT_ID);
        report.insert(report.end(), encoding->data(), encoding->data() + encoding->size());
        report.resize(C_INPUT_REPORT_SZ, 0);
        return report;
    }
    static Bytes positionReport(PROTO::PenId pen, int32_t x, int32_t y)
    {
        PROTO::InputReportPtr raw = std::make_shared<PROTO::InputReport>();
        uint8_t* d = raw->getInputReportData()->m_bytes;
        const uint32_t xs = static_cast<uint32_t>(x) << 3;
        const uint32_t ys = static_cast<uint32_t>(y) << 3;
        for (int i = 0; i < 4; ++i) {
            d[1 + i] = static_cast<uint8_t>(xs >> (8 * i));
            d[5 + i] = static_cast<uint8_t>(ys >> (8 * i));
        }
        return inputReport(PROTO::PenCoordinate(pen, raw));
    }
    static Bytes penUpReport(PROTO::PenId pen)
    {
        return inputReport(PROTO::PenUp(pen, std::make_shared<PROTO::InputReport>()));
    }
    static Bytes sampleReport(const Sample& sample)
    {
        return sample.up ? penUpReport(sample.pen) : positionReport(sample.pen, sample.x, sample.y);
    }
    // The announcement: hardware version 0x0201, second word 0x0403, dongle
    // id A1..A6, dongle code 0x11223344.
    static Bytes announcementReport()
    {
        static const uint8_t bytes[] = {0x01, 0x25, 0x00, 0x30, 0x00, 'O', 'L', 'E', 'H', 0x01,
                                        0x02, 0x03, 0x04, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6,
                                        0x00, 0x00, 0x44, 0x33, 0x22, 0x11};
        Bytes report(1, C_INPUT_REPORT_ID);
        report.insert(report.end(), bytes, bytes + sizeof bytes);
        report.resize(C_INPUT_REPORT_SZ, 0);  // the twelve unread bytes and padding
        return report;
    }

    // ---- the dongle ----
    void addPen(const Pen& pen)
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_pens[pen.id] = pen;
    }
    Pen pen(PROTO::PenId id) const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        return m_pens.at(id);
    }
    // A dongle that ignores the greeting never announces itself.
    void setAnswersGreeting(bool answers)
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_answersGreeting = answers;
    }
    void setRefusesWrites(bool refuses)
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_refusesWrites = refuses;
    }

    // ---- the USB side ----
    void plug()
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_plugged = true;
        m_changed.notify_all();
    }
    // Gone from enumeration; open devices fail their reads and writes.
    void unplug()
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_plugged = false;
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
    // Sends the script's reports of paired pens, reportsPerSecond of them a
    // second (0: as fast as they go), on the calling thread.
    void play(const Script& script, double reportsPerSecond = 0)
    {
        const auto start = boost::chrono::steady_clock::now();
        for (size_t i = 0; i < script.size(); ++i) {
            if (reportsPerSecond > 0)
                boost::this_thread::sleep_until(
                    start + boost::chrono::microseconds(static_cast<int64_t>(i * 1e6 / reportsPerSecond)));
            boost::mutex::scoped_lock lock(m_mutex);
            const auto pen = m_pens.find(script[i].pen);
            if (pen == m_pens.end() || pen->second.paired)
                queue(sampleReport(script[i]));
        }
    }

    // ---- what the host did ----
    std::vector<Bytes> outputs() const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        return m_outputs;
    }
    // The output reports of one message type (report byte 4).
    std::vector<Bytes> outputs(uint8_t type) const
    {
        std::vector<Bytes> found;
        for (const Bytes& report : outputs()) {
            if (report.size() > 4 && report[4] == type)
                found.push_back(report);
        }
        return found;
    }
    // When each output report of that type arrived, in steady-clock seconds.
    std::vector<double> outputTimes(uint8_t type) const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        std::vector<double> times;
        for (size_t i = 0; i < m_outputs.size(); ++i) {
            if (m_outputs[i].size() > 4 && m_outputs[i][4] == type)
                times.push_back(m_outputTimes[i]);
        }
        return times;
    }
    std::vector<PROTO::PenId> identified() const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        return m_identified;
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
    bool waitForOutputs(uint8_t type, size_t count,
                        boost::chrono::milliseconds timeout = boost::chrono::seconds(10)) const
    {
        return waitFor([&] { return outputs(type).size() >= count; }, timeout);
    }

    // ---- HidPlatform ----
    std::vector<std::string> enumerate(unsigned int vendorId, unsigned int productId) override
    {
        boost::mutex::scoped_lock lock(m_mutex);
        if (!m_plugged || vendorId != 0x047D || productId != 0x1156)
            return {};
        return {C_PATH};
    }
    DescriptorResult readDescriptor(const std::string& path, Bytes& descriptor) override
    {
        boost::mutex::scoped_lock lock(m_mutex);
        if (!m_plugged || path != C_PATH)
            return NODE_REFUSED;
        // Vendor page; report 1 a 63-byte input, report 2 a 56-byte output:
        // 64 and 57 bytes with the report id.
        descriptor = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x01, 0x09, 0x01,
                      0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x3F, 0x81, 0x02,
                      0x85, 0x02, 0x09, 0x02, 0x75, 0x08, 0x95, 0x38, 0x91, 0x02, 0xC0};
        return DESCRIPTOR_READ;
    }
    HID::HidDevicePtr open(const std::string& path) override
    {
        boost::mutex::scoped_lock lock(m_mutex);
        if (!m_plugged || path != C_PATH)
            return HID::HidDevicePtr();
        m_changed.notify_all();
        return HID::HidDevicePtr(new Device(shared_from_this()));
    }

    // Like the node folder's watch: a wait ends when the receiver is plugged in.
    void waitForArrival(int timeoutMs) override
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_changed.wait_for(lock, boost::chrono::milliseconds(timeoutMs), [this] { return m_plugged; });
    }

private:
    static constexpr const char* C_PATH = "/dev/hidraw-corvane-sim";

    struct DeviceBuffer {
        std::deque<Bytes> reports;
        bool gone = false;
    };

    class Device : public HID::HidDevice {
    public:
        // Holds the receiver: a device may outlive the test's own pointer.
        explicit Device(const std::shared_ptr<SimReceiver>& receiver)
            : m_owner(receiver), m_receiver(*receiver)
        {
            m_receiver.m_devices.push_back(&m_buffer);
        }
        ~Device() override
        {
            boost::mutex::scoped_lock lock(m_receiver.m_mutex);
            m_receiver.m_devices.remove(&m_buffer);
            m_receiver.m_changed.notify_all();
        }
        int readReport(uint8_t* buffer, size_t size, int timeoutMs) override
        {
            // hidraw's wait is no interruption point; neither is this one.
            boost::this_thread::disable_interruption noInterruption;
            boost::mutex::scoped_lock lock(m_receiver.m_mutex);
            m_receiver.m_changed.wait_for(lock, boost::chrono::milliseconds(timeoutMs), [this] {
                return m_buffer.gone || !m_buffer.reports.empty();
            });
            if (m_buffer.gone)
                return -1;
            if (m_buffer.reports.empty())
                return 0;
            const Bytes report = std::move(m_buffer.reports.front());
            m_buffer.reports.pop_front();
            const size_t n = std::min(size, report.size());
            std::copy(report.begin(), report.begin() + static_cast<long>(n), buffer);
            return static_cast<int>(n);
        }
        int writeReport(const uint8_t* data, size_t size) override
        {
            boost::mutex::scoped_lock lock(m_receiver.m_mutex);
            if (m_buffer.gone || m_receiver.m_refusesWrites) {
                ++m_receiver.m_refusedWrites;
                m_receiver.m_changed.notify_all();
                return -1;
            }
            m_receiver.received(Bytes(data, data + size));
            return static_cast<int>(size);
        }

    private:
        std::shared_ptr<SimReceiver> m_owner;
        SimReceiver& m_receiver;
        DeviceBuffer m_buffer;
    };

    // Under m_mutex: the report reaches every open device.
    void queue(const Bytes& report)
    {
        for (DeviceBuffer* device : m_devices)
            device->reports.push_back(report);
        m_changed.notify_all();
    }

    void reportPen(const Pen& pen)
    {
        queue(inputReport(PROTO::DonglePenConfig(pen.id, pen.colour, pen.device, 1, 2)));
        queue(inputReport(PROTO::DonglePenState(pen.id, pen.rssi, pen.qol, pen.flags)));
    }
    void reportPairedPens()
    {
        for (const auto& entry : m_pens) {
            if (entry.second.paired)
                reportPen(entry.second);
        }
    }

    static PROTO::PenId penIdOf(const Bytes& report)
    {
        PROTO::PenId id = 0;
        for (int i = 0; i < 8; ++i)
            id |= static_cast<PROTO::PenId>(report[6 + i]) << (8 * i);
        return id;
    }

    // Under m_mutex: the dongle's answer to one output report.
    void received(const Bytes& report)
    {
        m_outputs.push_back(report);
        m_outputTimes.push_back(boost::chrono::duration_cast<boost::chrono::duration<double>>(
                                    boost::chrono::steady_clock::now().time_since_epoch())
                                    .count());
        m_changed.notify_all();
        if (report.size() < 6)
            return;
        const uint8_t type = report[4];
        if (type == 0x20 && m_answersGreeting) {  // HELO
            queue(announcementReport());
            reportPairedPens();
        } else if (type == 0x0C) {  // clear paired pens
            for (auto& entry : m_pens)
                entry.second.paired = false;
        } else if (type == 0x0F) {  // enquiry
            reportPairedPens();
        } else if (report.size() >= 14 && (type == 0x21 || type == 0x22 || type == 0x24 || type == 0x25)) {
            penCommand(type, penIdOf(report));
        }
    }

    void penCommand(uint8_t type, PROTO::PenId id)
    {
        const auto found = m_pens.find(id);
        if (found == m_pens.end())
            return;
        Pen& pen = found->second;
        switch (type) {
        case 0x21:  // reset: awake, alarms off
            pen.flags = C_AWAKE;
            queue(inputReport(PROTO::DonglePenState(pen.id, pen.rssi, pen.qol, pen.flags)));
            break;
        case 0x22:  // unpair
            pen.paired = false;
            break;
        case 0x24:  // sleep
            pen.flags &= ~C_AWAKE;
            queue(inputReport(PROTO::DonglePenState(pen.id, pen.rssi, pen.qol, pen.flags)));
            break;
        case 0x25:  // identify
            m_identified.push_back(id);
            break;
        default:
            break;
        }
    }

    mutable boost::mutex m_mutex;
    mutable boost::condition_variable m_changed;
    bool m_plugged = false;
    bool m_answersGreeting = true;
    bool m_refusesWrites = false;
    int m_refusedWrites = 0;
    std::map<PROTO::PenId, Pen> m_pens;
    std::list<DeviceBuffer*> m_devices;
    std::vector<Bytes> m_outputs;
    std::vector<double> m_outputTimes;
    std::vector<PROTO::PenId> m_identified;
};

}  // namespace TEST
}  // namespace Corvane
