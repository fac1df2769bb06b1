/*
 * Pins down the document a session is written as. Expected trees are given in a compact form, with
 * attributes in square brackets, children in parentheses and text in single quotes, so layout does
 * not matter to them. Some tests save through the manager and examine the file, others build the
 * tree straight from a session in memory. The last ones load a saved file again to see which
 * characters survive, and check that saving fails when the XML library is shut down.
 */
#include "support/SessionFixture.h"

#include "common/pel/Folder.h"
#include "common/pel/Pen.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "host/PaperMgr.h"

#include <gtest/gtest.h>

using namespace Corvane;
using namespace Corvane::TEST;

namespace {

class SessionWriterTest : public SessionTest {
protected:
    // Works from the session alone, without the manager or a file, so it also serves sessions the
    // manager does not hold.
    static std::string treeOf(const PEL::SessionPtr& s) { return documentTree(s); }

    // The cast picks one overload of to_string whatever type time_t is on the platform.
    static std::string time(std::time_t t) { return std::to_string(static_cast<long long>(t)); }
};

TEST_F(SessionWriterTest, SavedFileHoldsTheSessionAsWritten)
{
    connect();
    status(C_BLUE_PEN, 200, 180, 0x80000001);
    stroke(C_BLUE_PEN, 0, {PEL::Point(10, 20), PEL::Point(30, 40)});
    // Sheets are counted from 0 here: the twenty A sheets take 0 to 19 and B 1 takes 20, so 21 is
    // B 2, as the expected text shows.
    stroke(C_BLUE_PEN, 21, {PEL::Point(-3, 2999)});
    ASSERT_TRUE(mgr()->saveSession(path("notes.pelx")));

    // Dates and event times depend on the clock, so they are taken from the live session and
    // inserted into the expected text.
    const PEL::PenPtr pen = session()->getPens()->at(C_BLUE_PEN);
    const std::string date = session()->getMetadata()->at("META-DATE")->getContent();
    const std::string a1 = time(sheet("A 1")->getLastEventTime());
    const std::string b2 = time(sheet("B 2")->getLastEventTime());
    const std::string notes = "metadata[content=" + date + ",key=META-NOTES]";
    // Flags and colours are written as unsigned decimals: 0x80000001 becomes 2147483649, and the
    // ink 4278190335 is 0xFF0000FF. The pen's last point is the end of the second stroke, and
    // META-TITLE does not follow the name of the saved file.
    const std::string expected =
        "session[updated=true]("
        "metadata[content=,key=META-ATTENDEES]metadata[content=,key=META-AUTHOR]"
        "metadata[content=,key=META-COMPANY]metadata[content=" +
        date +
        ",key=META-DATE]"
        "metadata[content=Halvern Inkora1.pelx,key=META-TITLE]"
        "pen[id=5,last-event=" +
        time(pen->getLastEventTime()) +
        "]("
        "pen-config(colour'9'device'4660'version(hardware'2'software'5'))"
        "pen-state(rssi'200'qol'180'flags'2147483649')"
        "pen-last-mark(up'true'point(x'-3'y'2999')))"
        "folder[id=default](metadata[content=My Folder,key=name]"
        "worksheet[id=A 1,last-event=" +
        a1 + "](" + notes +
        "mark[pen-id=5](colour'4278190335'points(point(x'10'y'20')point(x'30'y'40'))))"
        "worksheet[id=B 2,last-event=" +
        b2 + "](" + notes + "mark[pen-id=5](colour'4278190335'points(point(x'-3'y'2999'))))))";
    EXPECT_EQ(canonText(readFile(path("notes.pelx"))), expected);
}

TEST_F(SessionWriterTest, SavedFileIsPrettyPrintedUtf8)
{
    ASSERT_TRUE(mgr()->saveSession(path("notes.pelx")));
    const std::string text = readFile(path("notes.pelx"));
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u) << text;
    EXPECT_NE(text.find(">\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("DOCTYPE"), std::string::npos);
}

TEST_F(SessionWriterTest, EmptySessionIsTheRootAlone)
{
    // With no entries in its maps, the session writes no container elements, just the root and its
    // flag.
    EXPECT_EQ(treeOf(std::make_shared<PEL::Session>("empty")), "session[updated=false]");
}

TEST_F(SessionWriterTest, NewSessionInTheMapsOwnOrder)
{
    // A session nobody has written in still holds its standard metadata and one folder, and its
    // flag is false.
    const std::string date = session()->getMetadata()->at("META-DATE")->getContent();
    EXPECT_EQ(treeOf(session()),
              "session[updated=false](metadata[content=,key=META-ATTENDEES]"
              "metadata[content=,key=META-AUTHOR]metadata[content=,key=META-COMPANY]"
              "metadata[content=" +
                  date +
                  ",key=META-DATE]"
                  "metadata[content=Halvern Inkora1.pelx,key=META-TITLE]"
                  "folder[id=default](metadata[content=My Folder,key=name]))");
}

// Orders, widths and defaults: pens by number, sheets by byte order, a pen
// that never wrote, a sheet without marks, negative points, black ink.
TEST_F(SessionWriterTest, OrdersWidthsAndDefaults)
{
    auto s = std::make_shared<PEL::Session>("edge");
    s->setUpdated(true);
    (*s->getMetadata())["K"] = std::make_shared<PEL::MetadataItem>("K", "");
    (*s->getPens())[10] = std::make_shared<PEL::Pen>(10);
    (*s->getPens())[9] = std::make_shared<PEL::Pen>(9);
    auto folder = std::make_shared<PEL::Folder>("f");
    (*s->getFolders())["f"] = folder;
    // Byte order compares '1' with '2' at the third character, so A 10 is expected before A 2.
    auto a2 = std::make_shared<PEL::Worksheet>("A 2");
    auto a10 = std::make_shared<PEL::Worksheet>("A 10");
    a10->setLastEventTime(1234567890);
    // This is 2^64 - 2, one below the pen id the reader refuses, so it needs the full unsigned
    // width.
    auto mark = std::make_shared<PEL::Mark>(18446744073709551614ULL);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    mark->addPoint(PEL::Point(-1, -2147483647 - 1));
    a2->addMark(mark);
    (*folder->getWorksheets())["A 2"] = a2;
    (*folder->getWorksheets())["A 10"] = a10;
    // A pen without data is written with its fields at all ones: 65535 for 16 bits, 255 for 8 and
    // 4294967295 for 32. Its point is -1, -1 and it counts as up.
    const std::string neverWrote =
        "(pen-config(colour'65535'device'65535'version(hardware'65535'software'65535'))"
        "pen-state(rssi'255'qol'255'flags'4294967295')"
        "pen-last-mark(up'true'point(x'-1'y'-1')))";
    EXPECT_EQ(treeOf(s),
              "session[updated=true](metadata[content=,key=K]"
              "pen[id=9,last-event=0]" +
                  neverWrote + "pen[id=10,last-event=0]" + neverWrote +
                  "folder[id=f](worksheet[id=A 10,last-event=1234567890]"
                  "worksheet[id=A 2,last-event=0](mark[pen-id=18446744073709551614]("
                  "colour'4278190080'points(point(x'-1'y'-2147483648'))))))");
}

TEST_F(SessionWriterTest, MarkupAndLineBreaksInTextReadBack)
{
    // An XML parser turns raw line breaks and tabs in an attribute into blanks, so they survive
    // only if written as character references. The bytes at the end are UTF-8 for letters outside
    // ASCII.
    const std::string content =
        "a < b & \"c\" > 'd'\nsecond line\r\n\ttab, Gr\xc3\xbc\xc3\x9f \xe2\x82\xac";
    session()->getMetadata()->at("META-AUTHOR")->setContent(content);
    ASSERT_TRUE(mgr()->saveSession(path("notes.pelx")));
    ASSERT_TRUE(mgr()->loadSession(path("notes.pelx")));
    EXPECT_EQ(session()->getMetadata()->at("META-AUTHOR")->getContent(), content);
}

TEST_F(SessionWriterTest, CharactersXmlCannotHoldAreDroppedSoSavingGoesOn)
{
    // The literal is split because \x01e would be read as a single escape. Of the seven bytes, 01
    // and 1b are not allowed in XML 1.0 and ff cannot occur in UTF-8; dropping these three leaves
    // "Anne".
    session()
        ->getMetadata()
        ->at("META-AUTHOR")
        ->setContent(std::string("Ann\x01"
                                 "e\x1b\xff",
                                 7));
    ASSERT_TRUE(mgr()->saveSession(path("notes.pelx")));
    ASSERT_TRUE(mgr()->loadSession(path("notes.pelx")));
    EXPECT_EQ(session()->getMetadata()->at("META-AUTHOR")->getContent(), "Anne");
}

TEST_F(SessionWriterTest, WithoutTheXmlLibraryThereIsNoDocument)
{
    // Shutting the library down makes building the document fail, and the check on the file shows
    // that no empty one is left behind.
    HOST::XmlParser::terminateLibrary();
    EXPECT_FALSE(mgr()->saveSession(path("notes.pelx")));
    EXPECT_FALSE(std::filesystem::exists(path("notes.pelx")));
    // The library is shared by the whole process, so it has to run again for the tests that
    // follow. The EXPECT checks above do not return, so this line is reached even when they fail.
    ASSERT_TRUE(HOST::XmlParser::initializeLibrary());
}

}  // namespace
