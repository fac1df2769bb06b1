/*
 * Decodes and encodes the dongle's reports and the two link messages, comparing getters, whole hex
 * texts and printed forms. The sample packets give neighbouring fields different bytes, so a wrong
 * offset or byte order shows in a getter, and the round trip covers bytes that no getter returns.
 * Default objects show what a report holds before any decode. The closing table puts all six
 * classes through sizes one off, which must leave the object as it was, and then through the exact
 * size.
 */
#include "support/ProtoText.h"

#include "common/proto/DongleOLEH.h"
#include "common/proto/DonglePenConfig.h"
#include "common/proto/DonglePenNewFull.h"
#include "common/proto/DonglePenState.h"
#include "common/proto/LinkConnect.h"
#include "common/proto/LinkDisconnect.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Corvane::PROTO;
using namespace Corvane;
using namespace Corvane::TEST;

namespace {

// 37 bytes, the 0x25 of the length: header 5, tag 4, two versions of 2, dongle id 6, an unread
// word 55 66, code 4 and 12 unread bytes.
const std::string C_OLEH_BYTES =
    "01 25 00 30 00 4f 4c 45 48 01 02 03 04 a1 a2 a3 a4 a5 a6 55 66 44 33 22 11 "
    "b0 b1 b2 b3 b4 b5 b6 b7 b8 b9 ba bb";
// 20 bytes, 0x14: header 5, pen id 8, one each for RSSI and QOL, flags 4 and one for the reason.
const std::string C_STATE_BYTES = "01 14 00 32 00 08 07 06 05 04 03 02 01 40 05 00 00 00 80 03";

}  // namespace

TEST(ProtoDongleOLEH, DecodesTheAnnouncementAndEncodesItBack)
{
    DongleOLEH oleh;
    ASSERT_TRUE(oleh.decode(packetOf(C_OLEH_BYTES)));
    // Low byte first: 01 02 gives 0x0201, and the code's 44 33 22 11 gives 0x11223344. The dongle
    // id is an array and keeps the order of the packet.
    EXPECT_EQ(0x0201, oleh.getHwVersion());
    EXPECT_EQ(0x0403, oleh.getSwVersion());
    EXPECT_EQ((DongleOLEH::DongleId{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6}), oleh.getDongleId());
    EXPECT_EQ(0x11223344u, oleh.getDongleCode());
    // The word and the twelve bytes nothing reads survive a round trip.
    EXPECT_EQ(C_OLEH_BYTES, encodedText(oleh));
}

TEST(ProtoDongleOLEH, OtherLettersDecodeAlikeAndEncodeAsOLEH)
{
    std::string bytes = C_OLEH_BYTES;
    // Five header pairs of three characters put the tag at 15; its four pairs and three spaces are
    // 11 characters long.
    bytes.replace(15, 11, "58 59 5a 5b");
    DongleOLEH oleh;
    ASSERT_TRUE(oleh.decode(packetOf(bytes)));
    EXPECT_EQ(0x11223344u, oleh.getDongleCode());
    EXPECT_EQ(C_OLEH_BYTES, encodedText(oleh));
}

TEST(ProtoDongleOLEH, DefaultHoldsZeros)
{
    const DongleOLEH oleh;
    // Header and tag take 9 bytes, so 28 zeros fill up the 37. The tag is there without any
    // decode.
    EXPECT_EQ("01 25 00 30 00 4f 4c 45 48 " + repeat("00", 28), encodedText(oleh));
    EXPECT_EQ(0, oleh.getHwVersion());
    EXPECT_EQ(DongleOLEH::DongleId{}, oleh.getDongleId());
}

TEST(ProtoDongleOLEH, CopyAnswersAsItsSource)
{
    DongleOLEH source;
    ASSERT_TRUE(source.decode(packetOf(C_OLEH_BYTES)));
    const DongleOLEH copied(source);
    DongleOLEH assigned;
    assigned = source;
    // One set of checks for both ways of copying. The full text also compares the unread bytes,
    // which a copy could lose without any getter showing it.
    for (const DongleOLEH* copy : std::vector<const DongleOLEH*>{&copied, &assigned}) {
        EXPECT_EQ(source.getDongleId(), copy->getDongleId());
        EXPECT_EQ(source.getDongleCode(), copy->getDongleCode());
        EXPECT_EQ(C_OLEH_BYTES, encodedText(*copy));
    }
}

TEST(ProtoDonglePenConfig, DefaultCarriesTheInvalidIds)
{
    const DonglePenConfig config;
    // The twelve 0xFF are the pen id's 8 bytes, the colour's 2 and the device's 2; both versions
    // start at zero. With the header that makes 21 bytes, 0x15.
    EXPECT_EQ("01 15 00 31 00 " + repeat("ff", 12) + " 00 00 00 00", encodedText(config));
    EXPECT_EQ(C_PENID_INVALID, config.getPenId());
    EXPECT_EQ(C_COLOURID_INVALID, config.getColourId());
    EXPECT_EQ(C_DEVICEID_INVALID, config.getDeviceId());
    EXPECT_EQ(0, config.getHwVersion());
    EXPECT_EQ(0, config.getSwVersion());
}

TEST(ProtoDonglePenConfig, ValuesEncodeAndDecodeBothWays)
{
    // Versions 0x12 and 0x34 leave their high bytes zero. The decode below fills them: 12 ab
    // becomes 0xAB12 and 34 cd becomes 0xCD34.
    const DonglePenConfig config(0x0102030405060708ull, 0xA1B2, 0xC3D4, 0x12, 0x34);
    const std::string bytes = "01 15 00 31 00 08 07 06 05 04 03 02 01 b2 a1 d4 c3 12 00 34 00";
    EXPECT_EQ(0x0012, config.getHwVersion());
    EXPECT_EQ(0x0034, config.getSwVersion());
    EXPECT_EQ(bytes, encodedText(config));

    DonglePenConfig decoded;
    ASSERT_TRUE(
        decoded.decode(packetOf("01 15 00 31 00 08 07 06 05 04 03 02 01 b2 a1 d4 c3 "
                                "12 ab 34 cd")));
    EXPECT_EQ(0x0102030405060708ull, decoded.getPenId());
    EXPECT_EQ(0xA1B2, decoded.getColourId());
    EXPECT_EQ(0xC3D4, decoded.getDeviceId());
    EXPECT_EQ(0xAB12, decoded.getHwVersion());
    EXPECT_EQ(0xCD34, decoded.getSwVersion());
    // Printed numbers are not padded: the id 0x0102030405060708 loses its leading zero.
    EXPECT_EQ(
        "Corvane::PROTO::DonglePenConfig( 0x102030405060708, 0xa1b2, 0xc3d4, 0xab12, 0xcd34 )",
        printed(decoded));
}

TEST(ProtoDonglePenState, DecodesEveryField)
{
    DonglePenState state;
    ASSERT_TRUE(state.decode(packetOf(C_STATE_BYTES)));
    EXPECT_EQ(0x0102030405060708ull, state.getPenId());
    EXPECT_EQ(0x40, state.getRSSI());
    EXPECT_EQ(5, state.getQOL());
    // The last of the four flag bytes is the highest, so 00 00 00 80 sets the top bit of an
    // unsigned 32-bit value.
    EXPECT_EQ(0x80000000u, state.getFlags());
    EXPECT_EQ(3, state.getDiscReason());
    EXPECT_EQ(C_STATE_BYTES, encodedText(state));

    const DonglePenState copied(state);
    DonglePenState assigned;
    assigned = state;
    // The constructor used in the next test takes no reason, so the 3 can reach a copy only by
    // being carried over from the decoded source.
    EXPECT_EQ(3, copied.getDiscReason());
    EXPECT_EQ(3, assigned.getDiscReason());
    EXPECT_EQ(C_STATE_BYTES, encodedText(assigned));
}

TEST(ProtoDonglePenState, BuiltReportsStartFromZero)
{
    const DonglePenState none;
    // Eight 0xFF for the pen id, then seven zeros: RSSI, QOL, four bytes of flags and the reason.
    EXPECT_EQ("01 14 00 32 00 " + repeat("ff", 8) + " " + repeat("00", 7), encodedText(none));

    // Four values for five fields: the reason stays zero and is the last byte of the text below.
    const DonglePenState built(0x42, 0x40, 5, 0x80000000u);
    EXPECT_EQ(0x42u, built.getPenId());
    EXPECT_EQ(0, built.getDiscReason());
    EXPECT_EQ("01 14 00 32 00 42 00 00 00 00 00 00 00 40 05 00 00 00 80 00", encodedText(built));
    // A state report prints through its category: the header only.
    EXPECT_EQ("Corvane::PROTO::DongleEvent( Corvane::PROTO::Header( 0x1, 0x5, 0x14, 0x32, 0x0 ) )",
              printed(built));
}

TEST(ProtoDonglePenNewFull, EncodesDecodesAndPrints)
{
    // Ten 0xFF are the 8 bytes of the pen id and the 2 of the device id; with the header that is
    // 15, 0x0f.
    EXPECT_EQ("01 0f 00 33 00 " + repeat("ff", 10), encodedText(DonglePenNewFull()));
    const DonglePenNewFull report(0x1234, 0xBEEF);
    const std::string bytes = "01 0f 00 33 00 34 12 00 00 00 00 00 00 ef be";
    EXPECT_EQ(bytes, encodedText(report));
    DonglePenNewFull decoded;
    ASSERT_TRUE(decoded.decode(packetOf(bytes)));
    EXPECT_EQ(0x1234u, decoded.getPenId());
    EXPECT_EQ(0xBEEF, decoded.getDeviceId());
    EXPECT_EQ("Corvane::PROTO::DonglePenNewFull( 0x1234, 0xbeef )", printed(decoded));
}

TEST(ProtoLinkMessage, TypeComesFromTheDecodedHeader)
{
    LinkConnect connect;
    // A default link message has type 0, not one of its own. It gets its type from a decoded
    // header or, as below, from the constructor.
    EXPECT_EQ(0, connect.getHeader()->getMsgType());
    ASSERT_TRUE(connect.decode(packetOf("01 05 00 10 00")));
    EXPECT_EQ(0x10, connect.getHeader()->getMsgType());
    EXPECT_EQ("Corvane::PROTO::LinkConnect( Corvane::PROTO::Header( 0x1, 0x5, 0x5, 0x10, 0x0 ) )",
              printed(connect));

    const LinkDisconnect disconnect(0x11);
    EXPECT_EQ("01 05 00 11 00", encodedText(disconnect));
    EXPECT_EQ(
        "Corvane::PROTO::LinkDisconnect( Corvane::PROTO::Header( 0x1, 0x5, 0x5, 0x11, 0x0 ) )",
        printed(disconnect));
}

TEST(ProtoDongleReport, SizesOneOffAreRefused)
{
    struct Row {
        const char* name;
        std::function<MessagePtr()> make;
        unsigned size;
    };
    // The sizes are whole packets, header included.
    const Row rows[] = {
        {"DongleOLEH", [] { return std::make_shared<DongleOLEH>(); }, 37},
        {"DonglePenConfig", [] { return std::make_shared<DonglePenConfig>(); }, 21},
        {"DonglePenState", [] { return std::make_shared<DonglePenState>(); }, 20},
        {"DonglePenNewFull", [] { return std::make_shared<DonglePenNewFull>(); }, 15},
        {"LinkConnect", [] { return std::make_shared<LinkConnect>(); }, 5},
        {"LinkDisconnect", [] { return std::make_shared<LinkDisconnect>(); }, 5},
    };
    for (const Row& row : rows) {
        for (unsigned size : {row.size - 1, row.size + 1}) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(size));
            LogCapture log;
            MessagePtr message = row.make();
            // Taken before the decode, as the reference for what a refused packet must leave
            // untouched.
            const std::string before = encodedText(*message);
            // Filled with 0x07, which would show in the text if even one field were taken over.
            EXPECT_FALSE(message->decode(std::make_shared<Packet>(size, 0x07)));
            EXPECT_EQ(before, encodedText(*message));
            const std::vector<std::string> errors = log.at("ERROR");
            ASSERT_EQ(1u, errors.size());
            EXPECT_NE(std::string::npos, errors[0].find(std::string(row.name) + "::decode"));
        }
        MessagePtr message = row.make();
        // The same filler passes at the exact size although it claims type 0x07 and length 0x0707,
        // so the packet's real size decides and not what its header says.
        EXPECT_TRUE(message->decode(std::make_shared<Packet>(row.size, 0x07)));
    }
}
