/*
 * Tests the five-byte header, the Message that holds it by pointer and the four category classes
 * built on Message. The header is checked first, alone, for encoding, decoding, printing and
 * logging; the later tests check that messages pass decode on to it, share it when copied and
 * print it. A wrong size is reported by a false result and one error line with the old fields
 * kept, whereas an empty packet pointer ends the program.
 */
#include "support/ProtoText.h"

#include "common/proto/DebugEvent.h"
#include "common/proto/DongleEvent.h"
#include "common/proto/Header.h"
#include "common/proto/HostEvent.h"
#include "common/proto/HostIdentifyPen.h"
#include "common/proto/LinkEvent.h"
#include "common/proto/Message.h"

#include <gtest/gtest.h>

using namespace Corvane::PROTO;
using namespace Corvane;
using namespace Corvane::TEST;

TEST(ProtoHeader, DefaultEncodesVersionOneAndLengthFive)
{
    Header header;
    PacketPtr packet;
    header.encode(packet);
    EXPECT_EQ("01 05 00 00 00", textOf(*packet));
    // Printed as version, header length, total length, type and flags. The header length is not
    // among the encoded bytes.
    EXPECT_EQ("Corvane::PROTO::Header( 0x1, 0x5, 0x5, 0x0, 0x0 )", printed(header));
}

TEST(ProtoHeader, DecodeTakesEveryFieldAsReceived)
{
    Header header;
    // 34 12 is a length of 0x1234, low byte first. It is taken although the packet has five bytes,
    // so decode does not compare the two.
    ASSERT_TRUE(header.decode(packetOf("02 34 12 41 01")));
    EXPECT_EQ(2, header.getVersion());
    EXPECT_EQ(0x1234, header.getTotalLength());
    EXPECT_EQ(0x41, header.getMsgType());
    EXPECT_EQ(1, header.getFlags());
    EXPECT_EQ(5, header.getHeaderLength());
    EXPECT_EQ("Corvane::PROTO::Header( 0x2, 0x5, 0x1234, 0x41, 0x1 )", printed(header));
}

TEST(ProtoHeader, DecodeRefusesAnyOtherSizeAndKeepsItsFields)
{
    // No bytes at all, one too few and one too many.
    for (const char* bytes : {"", "02 34 12 41", "02 34 12 41 01 00"}) {
        SCOPED_TRACE(bytes);
        LogCapture log;
        // Type 0x25 differs from the default 0 and from the 0x41 in the packets, so both a reset
        // and a partial decode would show.
        Header header(0x25, 0);
        EXPECT_FALSE(header.decode(packetOf(bytes)));
        EXPECT_EQ("Corvane::PROTO::Header( 0x1, 0x5, 0x5, 0x25, 0x0 )", printed(header));
        ASSERT_EQ(1u, log.at("ERROR").size());
        EXPECT_NE(std::string::npos, log.at("ERROR")[0].find("Header::decode"));
    }
}

TEST(ProtoHeader, EncodeReplacesThePacketAndLeavesTheOldOneAlone)
{
    PacketPtr packet = std::make_shared<Packet>(10, 0xAA);
    // A second reference keeps the first packet alive after encode has pointed packet at a new
    // one, so its ten bytes can still be compared.
    const PacketPtr old = packet;
    Message message(0x25, 0);
    // Encoding writes the length as set, 0x0d, though the resulting packet has five bytes: Message
    // adds no payload.
    message.getHeader()->setTotalLength(13);
    message.encode(packet);
    EXPECT_EQ("01 0d 00 25 00", textOf(*packet));
    EXPECT_NE(old, packet);
    EXPECT_EQ(repeat("aa", 10), textOf(*old));
}

TEST(ProtoHeader, LogsValuesAndResultsInHexadecimal)
{
    LogCapture log;
    Header header(0x25, 0);
    header.setTotalLength(13);
    // Called for its log line alone; the result is not used.
    header.getMsgType();
    EXPECT_TRUE(log.has("Header::Header( 0x25, 0x0 )"));
    EXPECT_TRUE(log.has("Header::setTotalLength( 0xd )"));
    EXPECT_TRUE(log.has("Header::getMsgType( ) - returns 0x25"));
}

TEST(ProtoMessage, CopiesShareOneHeader)
{
    Message original(0x20, 0);
    Message copy(original);
    // Copying takes over the pointer, not the header, so a length set through the copy reads back
    // from the original.
    copy.getHeader()->setTotalLength(9);
    EXPECT_EQ(9, original.getHeader()->getTotalLength());

    Message assigned;
    assigned = original;
    EXPECT_EQ(original.getHeader(), assigned.getHeader());
}

TEST(ProtoMessage, PrintsOnlyTheHeaderWhateverTheClass)
{
    HostIdentifyPen identify(0x0123456789ABCDEFull);
    // The printer is chosen by the static type. Seen as a Message, the command shows no pen id;
    // its length 0xd, 5 + 8, is the only trace of one.
    const Message& message = identify;
    EXPECT_EQ("Corvane::PROTO::Message( Corvane::PROTO::Header( 0x1, 0x5, 0xd, 0x25, 0x0 ) )",
              printed(message));
}

TEST(ProtoMessage, DecodeOfAWrongSizeLeavesTheHeader)
{
    Message message(0x30, 0);
    EXPECT_FALSE(message.decode(packetOf("02 05 00 41 01 00")));
    // Still 0x30: the six bytes were refused before their type 0x41 was stored. The same bytes
    // without the last one are accepted next.
    EXPECT_EQ(0x30, message.getHeader()->getMsgType());
    EXPECT_TRUE(message.decode(packetOf("02 05 00 41 01")));
    EXPECT_EQ(0x41, message.getHeader()->getMsgType());
}

TEST(ProtoCategoryBase, EncodesFiveHeaderBytesWithFlagsZero)
{
    const DebugEvent debug(0x0C);
    const HostEvent host(0x20);
    const DongleEvent dongle(0x30);
    const LinkEvent link(0x11);
    EXPECT_EQ("01 05 00 0c 00", encodedText(debug));
    EXPECT_EQ("01 05 00 20 00", encodedText(host));
    EXPECT_EQ("01 05 00 30 00", encodedText(dongle));
    EXPECT_EQ("01 05 00 11 00", encodedText(link));
    // Without an argument the type is zero, as in a default header.
    EXPECT_EQ("01 05 00 00 00", encodedText(LinkEvent()));
}

TEST(ProtoCategoryBase, PrintersShowTheHeader)
{
    EXPECT_EQ("Corvane::PROTO::DebugEvent( Corvane::PROTO::Header( 0x1, 0x5, 0x5, 0xc, 0x0 ) )",
              printed(DebugEvent(0x0C)));
    EXPECT_EQ("Corvane::PROTO::DongleEvent( Corvane::PROTO::Header( 0x1, 0x5, 0x5, 0x30, 0x0 ) )",
              printed(DongleEvent(0x30)));
    EXPECT_EQ("Corvane::PROTO::LinkEvent( Corvane::PROTO::Header( 0x1, 0x5, 0x5, 0x10, 0x0 ) )",
              printed(LinkEvent(0x10)));
}

TEST(ProtoCategoryBase, DecodeAcceptsFiveBytesOnly)
{
    DebugEvent debug;
    HostEvent host;
    DongleEvent dongle;
    LinkEvent link;
    // Called through the base pointer, so that each class's own decode runs. Both refusals come
    // first, while the type is still 0 and a stored 0x20 would show.
    for (Message* event : std::vector<Message*>{&debug, &host, &dongle, &link}) {
        EXPECT_FALSE(event->decode(packetOf("01 09 00 20 00 48 45 4c 4f")));
        EXPECT_FALSE(event->decode(packetOf("01 05 00 20")));
        EXPECT_EQ(0, event->getHeader()->getMsgType());
        // Version 7 and a type foreign to some of the four classes are accepted; five bytes are
        // enough.
        EXPECT_TRUE(event->decode(packetOf("07 05 00 20 00")));
        EXPECT_EQ(0x20, event->getHeader()->getMsgType());
        EXPECT_EQ(7, event->getHeader()->getVersion());
    }
}

TEST(ProtoMessageDeathTest, EmptyPacketHandedToDecodeStops)
{
    Message message;
    // Unlike a wrong size, which gives false, an empty pointer counts as an error of the caller
    // and stops at an assertion.
    EXPECT_DEATH(message.decode(PacketPtr()), "Assertion failed: packet");
}
