#pragma once

// The pen receiver (the dongle) as the host meets it: a SimulatedReceiver that
// also plays the dongle's side of the conversation.
//
//   auto dongle = Corvane::TEST::SimulatedDongle::install();
//   dongle->addPen({0x1001, 9});             // a paired pen with blue ink
//   dongle->plug();
//   ... the host opens it and greets it; it answers with its announcement,
//   ... then the configuration and state report of every paired pen
//   dongle->play(SimulatedDongle::stroke(0x1001, {{10, 10}, {20, 12}}, 'A', 1));
//   dongle->outputs(0x20);                   // every greeting received
//   dongle->unplug();  dongle->plug();
//   Corvane::TEST::SimulatedDongle::uninstall();
//
// Pen commands act as on a dongle: an unpaired pen stops reporting, identify is
// recorded, sleep clears the pen's awake flag and reset sets it again (each
// followed by a state report), clear unpairs every pen and an enquiry reports
// every paired pen again.

#include "common/proto/DonglePenConfig.h"
#include "common/proto/DonglePenState.h"
#include "common/proto/InputReport.h"
#include "common/proto/PenCoordinate.h"
#include "common/proto/PenUp.h"
#include "common/util/Packet.h"
#include "support/PaperCoordinates.h"
#include "support/SimulatedReceiver.h"

#include <map>
#include <utility>

namespace Corvane {
namespace TEST {

class SimulatedDongle : public SimulatedReceiver {
public:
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

    static std::shared_ptr<SimulatedDongle> install()
    {
        return SimulatedReceiver::install<SimulatedDongle>();
    }

    // ---- the printed paper: raw pen coordinates of a point on a sheet ----
    static int32_t sheetX(char pad, int number, int32_t x)
    {
        static const std::map<char, int> firstIndex = {{'A', 0}, {'B', 20}, {'C', 80}, {'D', 140}};
        return TEST::sheetX(firstIndex.at(pad) + number - 1) + x;
    }
    static int32_t sheetY(int32_t y) { return C_SHEET_Y + y; }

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
        return inputReport(encoding->data(), encoding->size());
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
    // id A1..A6, dongle code 0x11223344; the twelve unread bytes stay zero.
    static Bytes announcementReport()
    {
        static const uint8_t bytes[] = {0x01, 0x25, 0x00, 0x30, 0x00, 'O',  'L',  'E',  'H',
                                        0x01, 0x02, 0x03, 0x04, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5,
                                        0xA6, 0x00, 0x00, 0x44, 0x33, 0x22, 0x11};
        return inputReport(bytes, sizeof bytes);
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

    // Sends the script's reports of paired pens, reportsPerSecond of them a
    // second (0: as fast as they go), on the calling thread.
    void play(const Script& script, double reportsPerSecond = 0)
    {
        const auto start = boost::chrono::steady_clock::now();
        for (size_t i = 0; i < script.size(); ++i) {
            if (reportsPerSecond > 0)
                boost::this_thread::sleep_until(
                    start +
                    boost::chrono::microseconds(static_cast<int64_t>(i * 1e6 / reportsPerSecond)));
            boost::mutex::scoped_lock lock(m_mutex);
            const auto pen = m_pens.find(script[i].pen);
            if (pen == m_pens.end() || pen->second.paired)
                queue(sampleReport(script[i]));
        }
    }

    // ---- what the host did ----
    using SimulatedReceiver::outputs;
    // The output reports of one message type (report byte 4).
    std::vector<Bytes> outputs(uint8_t type) const
    {
        std::vector<Bytes> found;
        for (const Bytes& report : outputs()) {
            if (isOfType(report, type))
                found.push_back(report);
        }
        return found;
    }
    // When each output report of that type arrived, in steady-clock seconds.
    std::vector<double> outputTimes(uint8_t type) const
    {
        return arrivalsOf([type](const Bytes& report) { return isOfType(report, type); });
    }
    std::vector<PROTO::PenId> identified() const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        return m_identified;
    }
    bool waitForOutputs(uint8_t type, size_t count,
                        boost::chrono::milliseconds timeout = boost::chrono::seconds(10)) const
    {
        return waitFor([&] { return outputs(type).size() >= count; }, timeout);
    }

protected:
    // Under m_mutex: the dongle's answer to one output report.
    void answer(const Bytes& report) override
    {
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
        } else if (report.size() >= 14 &&
                   (type == 0x21 || type == 0x22 || type == 0x24 || type == 0x25)) {
            penCommand(type, penIdOf(report));
        }
    }

private:
    static Bytes inputReport(const uint8_t* message, size_t size)
    {
        Bytes report(C_INPUT_REPORT_SZ, 0);
        report[0] = C_INPUT_REPORT_ID;
        std::copy(message, message + std::min(size, C_INPUT_REPORT_SZ - 1), report.begin() + 1);
        return report;
    }

    static bool isOfType(const Bytes& report, uint8_t type)
    {
        return report.size() > 4 && report[4] == type;
    }

    static PROTO::PenId penIdOf(const Bytes& report)
    {
        PROTO::PenId id = 0;
        for (int i = 0; i < 8; ++i)
            id |= static_cast<PROTO::PenId>(report[6 + i]) << (8 * i);
        return id;
    }

    void reportState(const Pen& pen)
    {
        queue(inputReport(PROTO::DonglePenState(pen.id, pen.rssi, pen.qol, pen.flags)));
    }
    void reportPen(const Pen& pen)
    {
        queue(inputReport(PROTO::DonglePenConfig(pen.id, pen.colour, pen.device, 1, 2)));
        reportState(pen);
    }
    void reportPairedPens()
    {
        for (const auto& entry : m_pens) {
            if (entry.second.paired)
                reportPen(entry.second);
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
            reportState(pen);
            break;
        case 0x22:  // unpair
            pen.paired = false;
            break;
        case 0x24:  // sleep
            pen.flags &= ~C_AWAKE;
            reportState(pen);
            break;
        case 0x25:  // identify
            m_identified.push_back(id);
            break;
        default:
            break;
        }
    }

    bool m_answersGreeting = true;
    std::map<PROTO::PenId, Pen> m_pens;
    std::vector<PROTO::PenId> m_identified;
};

}  // namespace TEST
}  // namespace Corvane
