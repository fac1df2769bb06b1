/*
 * Checks the bytes of the debug and host commands, most of it through one table. A row holds
 * factories and the hex text expected from a default object and from one built with a pen id; the
 * loops encode the objects, decode the texts and try them a byte too short or too long. Texts are
 * hex pairs parted by spaces, turned into packets by packetOf and back by encodedText. What the
 * table cannot express, such as foreign headers, the greeting's tag, shared headers and log lines,
 * is tested singly after the loops.
 */
#include "support/ProtoText.h"

#include "common/proto/DebugClearPairedPens.h"
#include "common/proto/DebugInitiateEnquiry.h"
#include "common/proto/HostDisconnectPen.h"
#include "common/proto/HostEnterDFU_Mode.h"
#include "common/proto/HostHELO.h"
#include "common/proto/HostIdentifyPen.h"
#include "common/proto/HostPresent.h"
#include "common/proto/HostResetPenState.h"
#include "common/proto/HostUnpairPen.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Corvane::PROTO;
using namespace Corvane;
using namespace Corvane::TEST;

namespace {

// Eight different bytes, so a swapped or lost one shows: the lowest, 0xEF, goes out first and 0x01
// last.
const PenId C_PEN = 0x0123456789ABCDEFull;
const std::string C_PEN_BYTES = "ef cd ab 89 67 45 23 01";

struct Command {
    const char* name;
    std::function<MessagePtr()> makeDefault;
    std::function<MessagePtr()> makeWithPen;  // the default again for commands without one
    std::string defaultBytes;
    std::string penBytes;
};

// Rows keep factories instead of objects, so each check starts from a fresh message that no
// earlier decode has changed.
template <class T>
std::function<MessagePtr()> maker()
{
    return [] { return std::make_shared<T>(); };
}

template <class T>
std::function<MessagePtr()> penMaker()
{
    return [] { return std::make_shared<T>(C_PEN); };
}

// Fills the pen half with the same maker and text, so the loops need no branch for commands
// without an id.
template <class T>
Command headerOnly(const char* name, const std::string& bytes)
{
    return {name, maker<T>(), maker<T>(), bytes, bytes};
}

// A default object carries an id of eight 0xFF bytes. Header and id make 5 + 8 = 13 bytes, the 0d
// 00 in the heads below.
template <class T>
Command penCommand(const char* name, const std::string& head)
{
    return {name, maker<T>(), penMaker<T>(), head + " " + repeat("ff", 8),
            head + " " + C_PEN_BYTES};
}

const std::vector<Command>& commands()
{
    // Built at the first call, from within a running test, when C_PEN_BYTES has long been
    // constructed.
    static const std::vector<Command> table = {
        headerOnly<DebugClearPairedPens>("DebugClearPairedPens", "01 05 00 0c 00"),
        headerOnly<DebugInitiateEnquiry>("DebugInitiateEnquiry", "01 05 00 0f 00"),
        headerOnly<HostHELO>("HostHELO", "01 09 00 20 00 48 45 4c 4f"),
        penCommand<HostResetPenState>("HostResetPenState", "01 0d 00 21 00"),
        penCommand<HostUnpairPen>("HostUnpairPen", "01 0d 00 22 00"),
        headerOnly<HostEnterDFU_Mode>("HostEnterDFU_Mode", "01 05 00 23 00"),
        penCommand<HostDisconnectPen>("HostDisconnectPen", "01 0d 00 24 00"),
        penCommand<HostIdentifyPen>("HostIdentifyPen", "01 0d 00 25 00"),
        headerOnly<HostPresent>("HostPresent", "01 05 00 26 00"),
    };
    return table;
}

// The bytes with the last one dropped, and with one more.
std::vector<std::string> offByOne(const std::string& bytes)
{
    // A pair takes three characters with its space: "01 05 00 0c 00" has 14, and the first 11 are
    // "01 05 00 0c". The text needs two pairs or more, as the subtraction wraps for a single one.
    return {bytes.substr(0, bytes.size() - 3), bytes + " 00"};
}

}  // namespace

TEST(ProtoCommand, EncodesTheBytesTheDongleExpects)
{
    for (const Command& c : commands()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.defaultBytes, encodedText(*c.makeDefault()));
        EXPECT_EQ(c.penBytes, encodedText(*c.makeWithPen()));
    }
}

TEST(ProtoCommand, DecodesItsOwnBytesBack)
{
    for (const Command& c : commands()) {
        SCOPED_TRACE(c.name);
        // Starts from the default, whose id is all 0xFF, so the pen id in the text encoded below
        // can only come from the packet.
        MessagePtr decoded = c.makeDefault();
        ASSERT_TRUE(decoded->decode(packetOf(c.penBytes)));
        EXPECT_EQ(c.penBytes, encodedText(*decoded));
    }
}

TEST(ProtoCommand, RefusesASizeOneOffAndStaysAsItWas)
{
    for (const Command& c : commands()) {
        for (const std::string& bytes : offByOne(c.penBytes)) {
            SCOPED_TRACE(std::string(c.name) + ": " + bytes);
            // A new capture for each attempt, so that the count below covers this decode alone.
            LogCapture log;
            MessagePtr command = c.makeDefault();
            EXPECT_FALSE(command->decode(packetOf(bytes)));
            // The unchanged default text shows that neither the header nor the id was taken from
            // the refused packet.
            EXPECT_EQ(c.defaultBytes, encodedText(*command));
            const std::vector<std::string> errors = log.at("ERROR");
            ASSERT_EQ(1u, errors.size());
            EXPECT_NE(std::string::npos, errors[0].find(std::string(c.name) + "::decode"));
        }
    }
}

TEST(ProtoCommand, HeaderOnlyAndPenCommandsRefuseEachOthersSizes)
{
    HostPresent present;
    EXPECT_FALSE(present.decode(packetOf("01 0d 00 25 00 " + C_PEN_BYTES)));
    HostUnpairPen unpair;
    EXPECT_FALSE(unpair.decode(packetOf("01 05 00 22 00")));
}

TEST(ProtoCommand, DecodeTakesTheHeaderAsReceived)
{
    HostIdentifyPen identify;
    // Type 0x21 is accepted by the class whose own type is 0x25 and is kept. Decode does not check
    // the type, so the caller has to choose the class by it.
    ASSERT_TRUE(identify.decode(packetOf("01 0d 00 21 00 " + C_PEN_BYTES)));
    EXPECT_EQ(0x21, identify.getHeader()->getMsgType());
    EXPECT_EQ("01 0d 00 21 00 " + C_PEN_BYTES, encodedText(identify));
}

TEST(ProtoCommand, GreetingTagIsNeitherReadNorCompared)
{
    HostHELO helo;
    // Four other bytes stand in the tag's place. They are accepted, yet encoding writes the fixed
    // tag, while version 2 is kept from the packet.
    ASSERT_TRUE(helo.decode(packetOf("02 09 00 20 00 00 11 22 33")));
    EXPECT_EQ(2, helo.getHeader()->getVersion());
    EXPECT_EQ("02 09 00 20 00 48 45 4c 4f", encodedText(helo));
}

TEST(ProtoCommand, CopiesEncodeAlikeAndShareTheHeader)
{
    const HostUnpairPen original(C_PEN);
    const HostUnpairPen copied(original);
    HostUnpairPen assigned;
    assigned = original;
    EXPECT_EQ(encodedText(original), encodedText(copied));
    EXPECT_EQ(encodedText(original), encodedText(assigned));
    // Pointers are compared here, not contents: a header changed through one of the three objects
    // changes for the others as well.
    EXPECT_EQ(original.getHeader(), copied.getHeader());
    EXPECT_EQ(original.getHeader(), assigned.getHeader());
}

TEST(ProtoCommand, EachEncodeGivesASeparatePacket)
{
    const HostIdentifyPen identify(C_PEN);
    PacketPtr first;
    PacketPtr second;
    identify.encode(first);
    identify.encode(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(*first, *second);
}

TEST(ProtoCommand, ConstructorLogsNoPenIdValue)
{
    // Has to exist before the command, since the lines looked for are written during construction.
    // The id appears as its type, the type code as a value.
    LogCapture log;
    HostIdentifyPen identify(C_PEN);
    EXPECT_TRUE(log.has("HostIdentifyPen::HostIdentifyPen( const PenId& )"));
    EXPECT_TRUE(log.has("HostEvent::HostEvent( 0x25 )"));
}
