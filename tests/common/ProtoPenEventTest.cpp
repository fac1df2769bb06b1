/*
 * Pins down the byte layout of pen events and how they decode, encode, print and log. An event is
 * a 5-byte header, an 8-byte pen id and a 21-byte report, 34 bytes (0x22) in all, with numbers
 * stored low byte first. The getters take coordinates and counters out of the report, so the tests
 * feed in either a report from reportOf or a whole message from penEventBytes. Events hold their
 * report by shared pointer, which lets two of them see the same bytes.
 */
#include "support/ProtoText.h"

#include "common/proto/InputReport.h"
#include "common/proto/PenCoordinate.h"
#include "common/proto/PenEvent.h"
#include "common/proto/PenUp.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Corvane::PROTO;
using namespace Corvane;
using namespace Corvane::TEST;

namespace {

InputReportPtr reportOf(std::initializer_list<uint8_t> leading)
{
    InputReportPtr report = std::make_shared<InputReport>();
    // The copy checks no length, so pass at most 21 bytes. Bytes not given keep the zeros of a new
    // report.
    std::copy(leading.begin(), leading.end(), report->getInputReportData()->m_bytes);
    return report;
}

// A whole pen event of the given type: pen id 0x1122334455667788 and a
// report whose bytes count up from 0x60.
std::string penEventBytes(const std::string& type)
{
    std::string text = "01 22 00 " + type + " 01 88 77 66 55 44 33 22 11";
    for (unsigned i = 0; i < C_PROTO_INPUT_REPORT_SZ; ++i)
        text += " " + Corvane::UTIL::HexString::str(static_cast<unsigned char>(0x60 + i));
    return text;
}

}  // namespace

TEST(ProtoPenCoordinate, CoordinatesAreTheWordWithoutItsLowThreeBits)
{
    struct Row {
        uint8_t b1, b2, b3, b4;
        int32_t expected;
    };
    // Low byte first: 10 27 00 00 is 0x2710 = 10000, and 10000 / 8 = 1250. The 0x80 row needs an
    // unsigned shift; a signed one would give a negative number.
    const Row rows[] = {
        {0x08, 0x00, 0x00, 0x00, 1},          {0x07, 0x00, 0x00, 0x00, 0},
        {0x00, 0x01, 0x00, 0x00, 32},         {0x00, 0x00, 0x00, 0x80, 0x10000000},
        {0xFF, 0xFF, 0xFF, 0xFF, 0x1FFFFFFF}, {0xF8, 0xFF, 0xFF, 0xFF, 0x1FFFFFFF},
        {0x10, 0x27, 0x00, 0x00, 1250},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expected);
        // X lies in report bytes 1 to 4 and Y in bytes 5 to 8. The zero expected on the other axis
        // shows that neither reads into its neighbour.
        const PenCoordinate onX(1, reportOf({0, r.b1, r.b2, r.b3, r.b4}));
        const PenCoordinate onY(1, reportOf({0, 0, 0, 0, 0, r.b1, r.b2, r.b3, r.b4}));
        EXPECT_EQ(r.expected, onX.getX());
        EXPECT_EQ(0, onX.getY());
        EXPECT_EQ(r.expected, onY.getY());
        EXPECT_EQ(0, onY.getX());
    }
}

TEST(ProtoPenEvent, DefaultsEncodeInvalidPenAndZeroReport)
{
    const std::string tail = repeat("ff", 8) + " " + repeat("00", 21);
    EXPECT_EQ("01 22 00 41 01 " + tail, encodedText(PenCoordinate()));
    EXPECT_EQ("01 22 00 42 01 " + tail, encodedText(PenUp()));
    // The base event has type 0 and flags 0, yet the same length of 0x22.
    EXPECT_EQ("01 22 00 00 00 " + tail, encodedText(PenEvent()));
}

TEST(ProtoPenEvent, ValueConstructorEncodesPenIdAndReportUnchanged)
{
    InputReportPtr report = std::make_shared<InputReport>();
    PacketPtr full = packetOf(penEventBytes("41"));
    // Offset 13 skips the header (5) and the pen id (8), leaving the 21 report bytes.
    ASSERT_TRUE(report->decode(std::make_shared<Packet>(*full, 13, 21)));
    EXPECT_EQ(penEventBytes("41"), encodedText(PenCoordinate(0x1122334455667788ull, report)));
    EXPECT_EQ(penEventBytes("42"), encodedText(PenUp(0x1122334455667788ull, report)));
}

TEST(ProtoPenEvent, DecodeStoresTheHeaderAsReceived)
{
    // Version 7, total length 5, flags 0.
    std::string bytes = penEventBytes("41");
    // Those 14 characters are the five header bytes. The stated length of 5 contradicts the 34
    // bytes present, yet decoding succeeds and encoding gives the same header back.
    bytes.replace(0, 14, "07 05 00 41 00");
    PenCoordinate coordinate;
    ASSERT_TRUE(coordinate.decode(packetOf(bytes)));
    const HeaderPtr header = coordinate.getHeader();
    EXPECT_EQ(7, header->getVersion());
    EXPECT_EQ(5, header->getTotalLength());
    EXPECT_EQ(0x41, header->getMsgType());
    EXPECT_EQ(0, header->getFlags());
    EXPECT_EQ(0x1122334455667788ull, coordinate.getPenId());
    EXPECT_EQ(bytes, encodedText(coordinate));
}

TEST(ProtoPenEvent, CountersAreMessageBytes22To24)
{
    PenCoordinate coordinate;
    ASSERT_TRUE(coordinate.decode(packetOf(penEventBytes("41"))));
    // Message byte 22 is report byte 22 - 13 = 9, which holds 0x60 + 9 = 0x69.
    EXPECT_EQ(0x69, coordinate.getImageSeqNo());
    EXPECT_EQ(0x6A, coordinate.getPD_SeqNo());
    EXPECT_EQ(0x6B, coordinate.getFSR());
    PenUp up;
    ASSERT_TRUE(up.decode(packetOf(penEventBytes("42"))));
    EXPECT_EQ(0x6A, up.getPD_SeqNo());
    // 0xFF stays 255, not a negative number.
    const PenCoordinate high(1, reportOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(255, high.getImageSeqNo());
    EXPECT_EQ(255, high.getFSR());
}

TEST(ProtoPenEvent, SizesOneOffAreRefused)
{
    const std::string bytes = penEventBytes("41");
    // Dropping three characters removes a blank and one byte, giving 33 bytes; the other text has
    // 35.
    for (const std::string& wrong : {bytes.substr(0, bytes.size() - 3), bytes + " 00"}) {
        PenCoordinate coordinate;
        PenUp up;
        PenEvent event;
        for (Message* message : std::vector<Message*>{&coordinate, &up, &event}) {
            LogCapture log;
            EXPECT_FALSE(message->decode(packetOf(wrong)));
            EXPECT_EQ(1u, log.at("ERROR").size());
        }
        // A refused packet leaves the event with its default values.
        EXPECT_EQ(C_PENID_INVALID, coordinate.getPenId());
        EXPECT_EQ(0, coordinate.getX());
    }
}

TEST(ProtoInputReport, AcceptsExactly21Bytes)
{
    InputReport report;
    EXPECT_FALSE(report.decode(std::make_shared<Packet>(20, 0x11)));
    EXPECT_FALSE(report.decode(std::make_shared<Packet>(22, 0x11)));
    // Both refusals left the report at zero. The packet pointer starts out null and encode
    // supplies the packet.
    EXPECT_EQ(repeat("00", 21), textOf([&] {
                  PacketPtr p;
                  report.encode(p);
                  return *p;
              }()));
    EXPECT_TRUE(report.decode(std::make_shared<Packet>(21, 0x11)));
    EXPECT_EQ(0x11, report.getInputReportData()->m_bytes[20]);
}

TEST(ProtoInputReport, DecodingIntoASharedReportShowsInBothEvents)
{
    InputReportPtr report = std::make_shared<InputReport>();
    PenCoordinate first(1, report);
    const PenCoordinate second(2, report);
    ASSERT_TRUE(first.decode(packetOf(penEventBytes("41"))));
    // Decoding writes into the report the event already holds instead of replacing the pointer, so
    // the second event changes too.
    EXPECT_EQ(first.getX(), second.getX());
    EXPECT_NE(0, second.getX());

    // Copying a report shares its data block; it does not duplicate the bytes.
    const InputReport copy(*report);
    EXPECT_EQ(report->getInputReportData(), copy.getInputReportData());
}

TEST(ProtoPenEvent, Printers)
{
    // X is 0x2710 >> 3 = 0x4e2 and Y is 0x80 >> 3 = 0x10.
    const PenCoordinate coordinate(0x1234, reportOf({0, 0x10, 0x27, 0, 0, 0x80, 0, 0, 0}));
    EXPECT_EQ("Corvane::PROTO::PenCoordinate( 0x1234, 0x4e2, 0x10 )", printed(coordinate));
    EXPECT_EQ("Corvane::PROTO::PenUp( 0xabc )", printed(PenUp(0xABC, reportOf({1, 2}))));
    const std::string report =
        "Corvane::PROTO::InputReport( 00 10 27 00 00 80 " + repeat("00", 15) + " )";
    EXPECT_EQ(report, printed(*coordinate.getInputReport()));
    // The static type picks the printer: seen as a PenEvent, the same object prints its report
    // instead of its coordinates.
    EXPECT_EQ("Corvane::PROTO::PenEvent( 0x1234, " + report + " )",
              printed(static_cast<const PenEvent&>(coordinate)));
}

TEST(ProtoPenEvent, GettersLogTheirResults)
{
    const PenCoordinate coordinate(1, reportOf({0, 0x10, 0x27}));
    LogCapture log;
    coordinate.getX();
    EXPECT_TRUE(log.has("PenCoordinate::getX( ) - returns 0x4e2"));
}

TEST(ProtoPenEventDeathTest, MissingReportStops)
{
    // Construction accepts a null report; the assertion comes when a getter needs it.
    const PenCoordinate coordinate(1, InputReportPtr());
    EXPECT_DEATH(coordinate.getX(), "Assertion failed");
}
