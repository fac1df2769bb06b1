/*
 * Tests MessageFactory::newInstance, which picks a class by the packet's type code and lets that
 * class decode the packet. A table of the buildable types gives each code its class name, exact
 * size and a class check; the tests run it against all 256 codes and against sizes from 0 to 64
 * bytes. Packets come from messageOf, and results are compared by encoding them again and by the
 * captured log lines. A refusal gives an empty pointer and an error line, while an empty packet
 * pointer stops the program.
 */
#include "support/ProtoText.h"

#include "common/proto/DebugClearPairedPens.h"
#include "common/proto/DebugInitiateEnquiry.h"
#include "common/proto/DongleOLEH.h"
#include "common/proto/DonglePenConfig.h"
#include "common/proto/DonglePenNewFull.h"
#include "common/proto/DonglePenState.h"
#include "common/proto/HostDisconnectPen.h"
#include "common/proto/HostEnterDFU_Mode.h"
#include "common/proto/HostHELO.h"
#include "common/proto/HostIdentifyPen.h"
#include "common/proto/HostResetPenState.h"
#include "common/proto/HostUnpairPen.h"
#include "common/proto/LinkConnect.h"
#include "common/proto/LinkDisconnect.h"
#include "common/proto/MessageFactory.h"
#include "common/proto/PenCoordinate.h"
#include "common/proto/PenUp.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Corvane::PROTO;
using namespace Corvane;
using namespace Corvane::TEST;

namespace {

struct Built {
    const char* name;
    unsigned size;
    std::function<bool(const Message&)> isOfClass;
};

// The cast gives null for an object of any unrelated class. The lambda captures nothing, and T is
// fixed when the row is made.
template <class T>
Built built(const char* name, unsigned size)
{
    return {name, size, [](const Message& m) { return dynamic_cast<const T*>(&m) != nullptr; }};
}

// Keyed by type code. A code without a row is expected to be refused, among them 0x26, the one
// HostPresent carries.
const std::map<unsigned, Built>& buildable()
{
    static const std::map<unsigned, Built> table = {
        {0x0C, built<DebugClearPairedPens>("DebugClearPairedPens", 5)},
        {0x0F, built<DebugInitiateEnquiry>("DebugInitiateEnquiry", 5)},
        {0x10, built<LinkConnect>("LinkConnect", 5)},
        {0x11, built<LinkDisconnect>("LinkDisconnect", 5)},
        {0x20, built<HostHELO>("HostHELO", 9)},
        {0x21, built<HostResetPenState>("HostResetPenState", 13)},
        {0x22, built<HostUnpairPen>("HostUnpairPen", 13)},
        {0x23, built<HostEnterDFU_Mode>("HostEnterDFU_Mode", 5)},
        {0x24, built<HostDisconnectPen>("HostDisconnectPen", 13)},
        {0x25, built<HostIdentifyPen>("HostIdentifyPen", 13)},
        {0x30, built<DongleOLEH>("DongleOLEH", 37)},
        {0x31, built<DonglePenConfig>("DonglePenConfig", 21)},
        {0x32, built<DonglePenState>("DonglePenState", 20)},
        {0x33, built<DonglePenNewFull>("DonglePenNewFull", 15)},
        {0x41, built<PenCoordinate>("PenCoordinate", 34)},
        {0x42, built<PenUp>("PenUp", 34)},
    };
    return table;
}

// A message of `size` bytes: a header of the given type whose total length
// says `size`, then a counting payload.
PacketPtr messageOf(unsigned type, unsigned size)
{
    // Sizes have to stay below 256, because the high byte of the length is written as 0.
    std::vector<uint8_t> bytes(size);
    // The payload counts up from 0x80 with its position: for 13 bytes, positions 5 to 12 hold 0x85
    // to 0x8c. A byte moved or dropped by a decode would show.
    for (unsigned i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(0x80 + i);
    const uint8_t head[] = {1, static_cast<uint8_t>(size), 0, static_cast<uint8_t>(type), 0};
    // Limited to the size, so a packet of 0 to 4 bytes gets a cut header instead of a write past
    // its end.
    std::copy(head, head + std::min<unsigned>(size, 5), bytes.begin());
    return std::make_shared<Packet>(bytes.data(), bytes.size());
}

// The greeting and the announcement write their fixed tag (bytes 5 to 8)
// whatever was received; the rest comes back as it came.
std::string withoutTag(unsigned code, std::string text)
{
    // In the hex text the tag starts after five pairs of three characters, at 15, and is 11 long.
    // The same word replaces it on both sides of a comparison.
    if (code == 0x20 || code == 0x30)
        text.replace(15, 11, "tag");
    return text;
}

// No padding and no prefix, as in the factory's line: code 5 gives "5" and 12 gives "c".
std::string hexCode(unsigned code)
{
    std::ostringstream os;
    os << std::hex << code;
    return os.str();
}

}  // namespace

TEST(ProtoMessageFactory, EveryTypeCodeIsBuiltOrRefusedWithItsLine)
{
    for (unsigned code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const auto row = buildable().find(code);
        // Unknown codes get a bare header, long enough to pass the size check, so the refusal is
        // due to the type.
        const unsigned size = row == buildable().end() ? 5 : row->second.size;
        LogCapture log;
        const PacketPtr packet = messageOf(code, size);
        const MessagePtr message = MessageFactory::newInstance(packet);
        if (row == buildable().end()) {
            EXPECT_FALSE(message);
            // Comparing whole vectors also fixes the number of lines: one error, and nothing about
            // a construction.
            EXPECT_EQ(std::vector<std::string>{"MessageFactory::newInstance() - unsupported "
                                               "message type ( 0x" +
                                               hexCode(code) + " )"},
                      log.at("ERROR"));
            EXPECT_TRUE(log.at("DEBUG4").empty());
            continue;
        }
        ASSERT_TRUE(message);
        EXPECT_TRUE(row->second.isOfClass(*message));
        EXPECT_EQ(code, message->getHeader()->getMsgType());
        // Encoding must return the received bytes, so each class has to keep the payload bytes it
        // gives no meaning to.
        EXPECT_EQ(withoutTag(code, textOf(*packet)), withoutTag(code, encodedText(*message)));
        EXPECT_TRUE(log.at("ERROR").empty());
        EXPECT_EQ(std::vector<std::string>{std::string("MessageFactory::newInstance() - "
                                                       "Constructing PROTO::") +
                                           row->second.name + " instance"},
                  log.at("DEBUG4"));
    }
}

TEST(ProtoMessageFactory, SizesOneOffAreRefusedByTheClassDecode)
{
    for (const auto& row : buildable()) {
        for (unsigned size : {row.second.size - 1, row.second.size + 1}) {
            // For the five-byte types one less is 4, which the factory refuses itself before any
            // class sees the packet; the next test covers that.
            if (size < C_PROTO_HEADER_SZ)
                continue;
            SCOPED_TRACE(std::string(row.second.name) + " " + std::to_string(size));
            LogCapture log;
            EXPECT_FALSE(MessageFactory::newInstance(messageOf(row.first, size)));
            const std::vector<std::string> errors = log.at("ERROR");
            ASSERT_EQ(1u, errors.size());
            // The line names the class and not the factory, so the type was recognised and the
            // class's own decode refused the size.
            EXPECT_NE(std::string::npos, errors[0].find(std::string(row.second.name) + "::decode"));
        }
    }
}

TEST(ProtoMessageFactory, ShortPacketsAreRefusedWithOneLine)
{
    for (unsigned size = 0; size < C_PROTO_HEADER_SZ; ++size) {
        SCOPED_TRACE(size);
        LogCapture log;
        // With four bytes the type 0x41 is already in the packet, yet the missing flags byte alone
        // makes it too short. The line gives the size in decimal.
        EXPECT_FALSE(MessageFactory::newInstance(messageOf(0x41, size)));
        const std::vector<std::string> errors = log.at("ERROR");
        ASSERT_EQ(1u, errors.size());
        EXPECT_NE(std::string::npos, errors[0].find("MessageFactory::newInstance"));
        EXPECT_NE(std::string::npos, errors[0].find(std::to_string(size) + " bytes"));
    }
}

TEST(ProtoMessageFactory, KnownTypesOfAnyOtherSizeGiveNothing)
{
    // Every length a HID report can carry, for every type the factory builds.
    for (const auto& row : buildable()) {
        // 16 types times 65 sizes. The comparison works both ways: the right size must give an
        // object and the other 64 must not.
        for (unsigned size = 0; size <= 64; ++size) {
            const MessagePtr message = MessageFactory::newInstance(messageOf(row.first, size));
            EXPECT_EQ(size == row.second.size, message != nullptr) << row.second.name << size;
        }
    }
}

TEST(ProtoMessageFactory, PenEventsComeWithTheirFields)
{
    // 34 bytes, 0x22: header 5, pen id 8, twelve written out and nine zeros. X is 10 27 00 00, or
    // 10000, and Y is 8; the getters are expected to give an eighth of each, 1250 and 1.
    const PacketPtr packet =
        packetOf("01 22 00 41 01 08 07 06 05 04 03 02 01 00 10 27 00 00 08 00 00 00 09 0a 0b " +
                 repeat("00", 9));
    const MessagePtr message = MessageFactory::newInstance(packet);
    // The factory returns the base pointer; the cast gives an empty one if another class was
    // built, and the assertion then ends the test before it is used.
    const PenCoordinatePtr coordinate = std::dynamic_pointer_cast<PenCoordinate>(message);
    ASSERT_TRUE(coordinate);
    EXPECT_EQ(0x0102030405060708ull, coordinate->getPenId());
    EXPECT_EQ(1250, coordinate->getX());
    EXPECT_EQ(1, coordinate->getY());
    EXPECT_EQ(9, coordinate->getImageSeqNo());
    EXPECT_EQ(0x0B, coordinate->getFSR());
}

TEST(ProtoMessageFactory, HeaderIsKeptAsReceived)
{
    PacketPtr packet = messageOf(0x30, 37);
    std::vector<uint8_t> bytes(packet->data(), packet->data() + packet->size());
    // Version 2 and a length of 5 in a packet of 37 bytes. It is still built, as the packet's real
    // size counts, and both values stay in the header as received.
    bytes[0] = 2;
    bytes[1] = 5;
    packet = std::make_shared<Packet>(bytes.data(), bytes.size());
    const MessagePtr message = MessageFactory::newInstance(packet);
    ASSERT_TRUE(std::dynamic_pointer_cast<DongleOLEH>(message));
    EXPECT_EQ(2, message->getHeader()->getVersion());
    EXPECT_EQ(5, message->getHeader()->getTotalLength());
    // Checks that building the message has left the bytes of the packet unchanged.
    EXPECT_EQ(textOf(Packet(bytes.data(), bytes.size())), textOf(*packet));
}

TEST(ProtoMessageFactory, EachCallBuildsANewObject)
{
    const PacketPtr packet = packetOf("01 09 00 20 00 48 45 4c 4f");
    const MessagePtr first = MessageFactory::newInstance(packet);
    const MessagePtr second = MessageFactory::newInstance(packet);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Separate headers matter because copies of a message share theirs: changing one result must
    // not reach into the other.
    EXPECT_NE(first->getHeader(), second->getHeader());
}

TEST(ProtoMessageFactory, TracesEntryAndResult)
{
    LogCapture log;
    const MessagePtr message = MessageFactory::newInstance(packetOf("01 05 00 10 00"));
    std::ostringstream address;
    // The trace gives the address of the new object, so the expected text can be made only after
    // the call, while message still holds that object.
    address << std::hex << reinterpret_cast<uintptr_t>(message.get());
    EXPECT_TRUE(log.has("MessageFactory::newInstance( const Corvane::UTIL::PacketPtr& )"));
    EXPECT_TRUE(log.has("MessageFactory::newInstance( ) - returns 0x" + address.str()));
}

TEST(ProtoMessageFactoryDeathTest, EmptyPacketPointerStops)
{
    // No error line and empty result here, as there is for a short packet: an empty pointer ends
    // the program at the assertion.
    EXPECT_DEATH(MessageFactory::newInstance(PacketPtr()), "Assertion failed: packet");
}
