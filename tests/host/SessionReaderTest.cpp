/*
 * Checks how a stored session document becomes an object model again, mostly by assembling XML
 * from small builders and reading it. The builders nest: a sheet defaults to one valid mark and a
 * pen to its three valid parts, so a case replaces just the piece it wants to vary. One test saves
 * a live session and compares the copy read from the file. Two tables then hold documents that
 * must be refused, loaded through the session manager, and documents that must be accepted, read
 * straight from text. Error lines are counted around the reads, since a refusal has to log exactly
 * one and an acceptance none.
 */
#include "support/SessionFixture.h"

#include "common/pel/Folder.h"
#include "common/pel/Pen.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "host/PaperMgr.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Corvane;
using namespace Corvane::TEST;

namespace {

// A complete config. The hardware and software numbers count only inside the version element; the
// case "hardware beside version" moves one of them out and is refused.
const std::string kPenConfig =
    "<pen-config><colour>7</colour><device>4660</device>"
    "<version><hardware>2</hardware><software>5</software></version></pen-config>";
// The rssi of 200 also serves as a marker: the duplicate pen in the lenient table carries 1, so
// the value read back tells which of the two was kept.
const std::string kPenState =
    "<pen-state><rssi>200</rssi><qol>180</qol><flags>1</flags></pen-state>";
const std::string kLastMark =
    "<pen-last-mark><up>false</up><point><x>3</x><y>4</y></point></pen-last-mark>";
// One point is the shortest list a mark may have, since an empty points element is refused.
const std::string kPoints = "<points><point><x>1</x><y>2</y></point></points>";

// The id is text rather than a number, so a case can pass 18446744073709551615 or a string of 65
// characters. A body given by the caller replaces all three default parts, so it has to supply
// every part that is not meant to be missing.
std::string penXml(const std::string& id,
                   const std::string& body = kPenConfig + kPenState + kLastMark)
{
    return "<pen id=\"" + id + "\" last-event=\"7\">" + body + "</pen>";
}

// A body given here replaces colour and points together. The default colour 4278190080 is
// 0xFF000000 written in decimal.
std::string markXml(const std::string& penId = "5",
                    const std::string& body = "<colour>4278190080</colour>" + kPoints)
{
    return "<mark pen-id=\"" + penId + "\">" + body + "</mark>";
}

// An empty body gives a sheet without marks, which lets the case with two sheets of one id tell
// the first from the second.
std::string sheetXml(const std::string& id, const std::string& body = markXml())
{
    return "<worksheet id=\"" + id + "\" last-event=\"100\">" + body + "</worksheet>";
}

// The id is fixed because onlySheet looks for the folder "default".
std::string folderXml(const std::string& body)
{
    return "<folder id=\"default\">" + body + "</folder>";
}

// The flag is written as true each time, so cases about an absent or odd flag spell out their root
// element themselves.
std::string sessionXml(const std::string& body, const std::string& root = "session")
{
    return "<" + root + " updated=\"true\">" + body + "</" + root + ">";
}

// Both texts go into the attributes unescaped, so callers must not pass quotes, ampersands or
// opening angle brackets.
std::string metadataXml(const std::string& key, const std::string& content)
{
    return "<metadata key=\"" + key + "\" content=\"" + content + "\"/>";
}

// Elements nested depth deep below the document element.
std::string nested(int depth)
{
    // Each pass wraps the text so far once more, so nested(2) gives n inside n. The document
    // element adds a level of its own: nested(63) reaches level 64 and is accepted, nested(64)
    // reaches 65 and is refused.
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml = "<n>" + xml + "</n>";
    return xml;
}

// 1 << 20 is 1048576, the byte limit named in the log line. Text of exactly this size is accepted,
// one byte more is refused.
const std::size_t kMiB = 1u << 20;

// Here read takes the text directly, with no file and no change to the manager's session; a null
// result means the document was refused.
class SessionReaderTest : public SessionTest {
protected:
    static PEL::SessionPtr read(const std::string& xml) { return readText(xml); }
};

// Fills a session with values that are easily lost on the way, saves it, and compares the copy as
// a whole. The checks after that cover what the document does not carry and the reader has to fill
// in.
TEST_F(SessionReaderTest, WrittenSessionReadsBackValueForValue)
{
    connect();
    status(C_BLUE_PEN, 200, 180, 0x80000001);
    // The negative x makes sure that signs survive as well.
    stroke(C_BLUE_PEN, 0, {PEL::Point(10, 20), PEL::Point(30, 40), PEL::Point(-5, 3100)});
    stroke(C_RED_PEN, 0, {PEL::Point(1, 1)});
    stroke(C_RED_PEN, 199, {PEL::Point(7, 8), PEL::Point(9, 10)});
    apply(TEST::positionOnSheet(C_BLUE_PEN, 9, 50, 60));  // left open
    // Quotes, angle brackets and the ampersand have to be escaped in an attribute and come back
    // unchanged.
    session()->getMetadata()->at("META-AUTHOR")->setContent("Ann \"B\" <&>");
    const PEL::FolderPtr folder = defaultFolder();
    // This sheet is put into the folder by hand instead of through addSheet, so its paper info is
    // looked up and set here too.
    auto v1 = std::make_shared<PEL::Worksheet>("V 1");
    v1->setPaperInfo(HOST::PaperMgr::getInstance()->findPaperInfo("V 1"));
    (*folder->getWorksheets())["V 1"] = v1;
    // A folder with no sheets has to be written and read back as well.
    session()->getFolders()->insert({"other", std::make_shared<PEL::Folder>("other")});
    // Selection is not part of the document; the last loop of this test expects it to be gone in
    // the copy.
    sheet("A 1")->getMarks()->front()->setSelected(true);

    const PEL::SessionPtr original = session();
    ASSERT_TRUE(mgr()->saveSession(path("round.pelx")));
    const PEL::SessionPtr copy = readText(readFile(path("round.pelx")), "copy name");
    ASSERT_TRUE(copy);

    original->setUpdated(true);  // the file holds the flag as it was while saving
    EXPECT_EQ(describeSession(copy), describeSession(original));
    // The second argument of readText becomes the path name of the copy, which still counts as a
    // default one.
    EXPECT_EQ(copy->getPathname(), "copy name");
    EXPECT_TRUE(copy->isDefaultPathname());
    // The pen element has no place for these three values, so each pen that is read starts with
    // 0xFF, "?" and no mark. That holds for the blue pen too, although its stroke was open while
    // saving.
    for (const auto& e : *copy->getPens()) {
        EXPECT_EQ(e.second->getPenState()->getDiscReason(), 0xFF);
        EXPECT_EQ(e.second->getPenLastMark()->getWorksheetId(), "?");
        EXPECT_FALSE(e.second->getPenLastMark()->getMark());
    }
    for (const auto& w : *copy->getFolders()->at("default")->getWorksheets()) {
        // The worksheet element names no paper. The reader has to find it in the paper table by
        // the sheet id, so the copy is compared with a fresh lookup.
        const auto paper = w.second->getPaperInfo();
        const auto table = HOST::PaperMgr::getInstance()->findPaperInfo(w.first);
        EXPECT_EQ(paper->getName(), table->getName());
        EXPECT_EQ(paper->getPadId(), table->getPadId());
        EXPECT_EQ(paper->getOrigin().x(), table->getOrigin().x());
        EXPECT_EQ(paper->getWidth(), 2121);
        for (const PEL::MarkPtr& m : *w.second->getMarks())
            EXPECT_FALSE(m->isSelected());
    }
}

// One document that must be turned down. The label what appears only in failure messages, while
// logged has to be found in the log after the attempt.
struct Refusal {
    const char* what;
    std::string xml;
    const char* logged;  // part of the one error line
};

// Loads each document from a file through the manager and checks four things: the result is false,
// one error line is added, it names the broken rule, and the current session stays in place.
TEST_F(SessionReaderTest, BrokenDocumentsAreRefusedWithOneLineAndTheSessionKept)
{
    // Everything but the doubled state is valid, so the count of pen-state is the only rule this
    // pen breaks.
    const std::string twoStates = kPenConfig + kPenState + kPenState + kLastMark;
    // The rule for required children is a count of exactly one: the log reports 0 for a missing
    // child and 2 for a repeated one. Duplicates are checked even though the first one wins, so a
    // broken second pen of the same id still refuses the document. Sheet ids must match the paper
    // table: A 21 and B 61 lie one past the accepted A 20 and B 60, and "a 1" and "A1" differ in
    // case and blank. The last cases go one step beyond the limits for depth, number length and
    // text size.
    const Refusal cases[] = {
        {"point with two x",
         sessionXml(folderXml(sheetXml(
             "A 1",
             markXml(
                 "5",
                 "<colour>1</colour><points><point><x>1</x><x>2</x><y>2</y></point></points>")))),
         "\"x\": 2 found"},
        {"point without y",
         sessionXml(penXml(
             "5", kPenConfig + kPenState +
                      "<pen-last-mark><up>true</up><point><x>3</x></point></pen-last-mark>")),
         "\"y\": 0 found"},
        {"mark without colour", sessionXml(folderXml(sheetXml("A 1", markXml("5", kPoints)))),
         "\"colour\": 0 found"},
        {"mark with two points",
         sessionXml(
             folderXml(sheetXml("A 1", markXml("5", "<colour>1</colour>" + kPoints + kPoints)))),
         "\"points\": 2 found"},
        {"mark with empty points",
         sessionXml(folderXml(sheetXml("A 1", markXml("5", "<colour>1</colour><points/>")))),
         "holds no \"point\""},
        {"mark with invalid pen",
         sessionXml(folderXml(sheetXml("A 1", markXml("18446744073709551615")))), "invalid pen id"},
        {"pen with two states", sessionXml(penXml("5", twoStates)), "\"pen-state\": 2 found"},
        {"pen without config", sessionXml(penXml("5", kPenState + kLastMark)),
         "\"pen-config\": 0 found"},
        {"hardware beside version",
         sessionXml(penXml("5",
                           "<pen-config><colour>7</colour><device>1</device><hardware>2</hardware>"
                           "<version><software>5</software></version></pen-config>" +
                               kPenState + kLastMark)),
         "\"hardware\": 0 found"},
        {"state without qol",
         sessionXml(penXml(
             "5",
             kPenConfig + "<pen-state><rssi>1</rssi><flags>1</flags></pen-state>" + kLastMark)),
         "\"qol\": 0 found"},
        {"last mark without up",
         sessionXml(
             penXml("5", kPenConfig + kPenState +
                             "<pen-last-mark><point><x>3</x><y>4</y></point></pen-last-mark>")),
         "\"up\": 0 found"},
        {"invalid pen id", sessionXml(penXml("18446744073709551615")), "invalid pen id"},
        {"second pen of an id broken",
         sessionXml(penXml("5") + penXml("5", kPenConfig + kLastMark)), "\"pen-state\": 0 found"},
        {"metadata without key", sessionXml("<metadata content=\"x\"/>"), "without \"key\""},
        {"metadata with empty key", sessionXml("<metadata key=\"\" content=\"x\"/>"),
         "without \"key\""},
        {"later duplicate key broken",
         sessionXml("<metadata key=\"K\" content=\"1\"/>"
                    "<metadata key=\"K\" content=\"2\"/><metadata content=\"3\"/>"),
         "without \"key\""},
        {"folder without id", sessionXml("<folder/>"), "without \"id\""},
        {"worksheet without id", sessionXml(folderXml("<worksheet/>")), "without \"id\""},
        {"worksheet A 21", sessionXml(folderXml(sheetXml("A 21"))), "\"A 21\""},
        {"worksheet B 61", sessionXml(folderXml(sheetXml("B 61"))), "\"B 61\""},
        {"worksheet E 1", sessionXml(folderXml(sheetXml("E 1"))), "\"E 1\""},
        {"worksheet a 1", sessionXml(folderXml(sheetXml("a 1"))), "\"a 1\""},
        {"worksheet V 0", sessionXml(folderXml(sheetXml("V 0"))), "\"V 0\""},
        {"worksheet A1", sessionXml(folderXml(sheetXml("A1"))), "\"A1\""},
        {"broken sheet in a later folder",
         sessionXml(folderXml(sheetXml("A 1")) + "<folder id=\"z\">" + sheetXml("Q 1") +
                    "</folder>"),
         "\"Q 1\""},
        {"nested 65 deep", sessionXml(nested(64)), "nested deeper than 64"},
        {"number of 65 characters",
         sessionXml(folderXml(sheetXml(
             "A 1", markXml("5", "<colour>" + std::string(64, '0') + "1</colour>" + kPoints)))),
         "longer than 64"},
        {"pen id of 65 characters", sessionXml(penXml(std::string(64, '0') + "5")),
         "longer than 64"},
        {"metadata content beyond 1 MiB", sessionXml(metadataXml("K", std::string(kMiB + 1, 'n'))),
         "beyond 1048576 bytes"},
        {"metadata key beyond 1 MiB", sessionXml(metadataXml(std::string(kMiB + 1, 'k'), "")),
         "beyond 1048576 bytes"},
    };
    // Kept as a pointer, so the comparison in the loop also fails if a refusal installs a
    // different session with equal content.
    const PEL::SessionPtr before = session();
    const std::string pathName = before->getPathname();
    for (const Refusal& c : cases) {
        writeFile(path("broken.pelx"), c.xml);
        // Counted anew for each case, because the log grows over the loop and each refusal may add
        // just one line.
        const int errors = errorLines();
        EXPECT_FALSE(mgr()->loadSession(path("broken.pelx"))) << c.what;
        EXPECT_EQ(errorLines(), errors + 1) << c.what;
        EXPECT_TRUE(logHas(c.logged)) << c.what << ": " << c.logged;
        EXPECT_EQ(session(), before) << c.what;
        EXPECT_EQ(session()->getPathname(), pathName) << c.what;
    }
}

// Four ways to fail in the parser: no text at all, an unclosed root, mismatched tags, and a
// document type declaration. The last is well-formed XML and is refused all the same.
TEST_F(SessionReaderTest, TextThatDoesNotParseIsNoDocument)
{
    for (const char* text : {"", "<session>", "<session><folder id=\"default\"></session>",
                             "<!DOCTYPE session><session/>"}) {
        const int errors = errorLines();
        EXPECT_FALSE(read(text)) << text;
        EXPECT_EQ(errorLines(), errors + 1) << text;
    }
    EXPECT_TRUE(logHas("Assertion failed: doc != 0"));
}

// Reading stops at the first broken rule: what follows is not even parsed.
TEST_F(SessionReaderTest, ReadingStopsAtTheFirstRefusal)
{
    // This text has two faults: a folder without an id and, after it, a tag that is cut off.
    // Parsing everything first would run into the second and log the missing document, so the
    // single line about the id shows that checking goes along with parsing.
    EXPECT_FALSE(read("<session><folder/><folder"));
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(logHas("\"folder\" without \"id\""));
    EXPECT_FALSE(logHas("doc != 0"));
}

// One document that must be read. The function check receives the resulting session, which the
// loop has already found to be non-null.
struct Accepted {
    const char* what;
    std::string xml;
    std::function<void(const PEL::SessionPtr&)> check;
};

// Needs a folder "default" with at least one sheet in it: at throws when the folder is missing,
// and the size check reports a mismatch without returning, so begin is dereferenced either way.
PEL::WorksheetPtr onlySheet(const PEL::SessionPtr& s)
{
    const auto sheets = s->getFolders()->at("default")->getWorksheets();
    EXPECT_EQ(sheets->size(), 1u);
    return sheets->begin()->second;
}

// Covers what the reader tolerates: missing optional parts, unknown content, duplicates, odd
// numbers and values exactly at the limits. None of it may leave an error line.
TEST_F(SessionReaderTest, LenientWhereTheModelNeedsNothing)
{
    const auto noPens = [](const PEL::SessionPtr& s) { EXPECT_TRUE(s->getPens()->empty()); };
    const auto notUpdated = [](const PEL::SessionPtr& s) { EXPECT_FALSE(s->isUpdated()); };
    const auto penNotUp = [](const PEL::SessionPtr& s) {
        EXPECT_FALSE(s->getPens()->at(5)->getPenLastMark()->getUp());
    };
    // Builds a pen that is valid apart from the text of up, which is inserted exactly as given,
    // blanks included.
    const auto lastMarkWith = [](const std::string& up) {
        return penXml("5", kPenConfig + kPenState + "<pen-last-mark><up>" + up +
                               "</up><point><x>3</x><y>4</y></point></pen-last-mark>");
    };
    // Elements are looked for only at their own level, so a pen in a folder or a mark outside a
    // sheet is passed over like an unknown element. For the updated flag only the exact text true
    // counts, so TRUE and 1 read as false. The largest time, 18446744073709551615, has all 64 bits
    // set and comes back as -1 in the signed time.
    const Accepted cases[] = {
        {"empty root", "<session/>",
         [](const PEL::SessionPtr& s) {
             // Nothing in the root is required. An absent flag reads as false, and absent elements
             // give empty maps rather than null ones.
             EXPECT_FALSE(s->isUpdated());
             EXPECT_TRUE(s->getMetadata()->empty());
             EXPECT_TRUE(s->getPens()->empty());
             EXPECT_TRUE(s->getFolders()->empty());
         }},
        {"other root name", sessionXml(penXml("5"), "notes"),
         [](const PEL::SessionPtr& s) {
             // The name of the root element is not checked; its attribute and children are read as
             // usual.
             EXPECT_TRUE(s->isUpdated());
             EXPECT_EQ(s->getPens()->size(), 1u);
         }},
        {"pen inside a folder unseen", sessionXml(folderXml(penXml("5"))), noPens},
        {"mark under a folder unseen", sessionXml(folderXml(markXml())),
         [](const PEL::SessionPtr& s) {
             EXPECT_TRUE(s->getFolders()->at("default")->getWorksheets()->empty());
         }},
        {"unknown elements and attributes",
         sessionXml(
             "<extra a=\"1\"><pen/></extra>" +
             folderXml(sheetXml("A 1", "<note/>" + markXml("5", "<colour x=\"y\">1</colour>" +
                                                                    kPoints + "<more/>")))),
         [](const PEL::SessionPtr& s) { EXPECT_EQ(onlySheet(s)->getMarks()->size(), 1u); }},
        {"updated absent", "<session/>", notUpdated},
        {"updated TRUE", "<session updated=\"TRUE\"/>", notUpdated},
        {"updated 1", "<session updated=\"1\"/>", notUpdated},
        {"up True", sessionXml(lastMarkWith("True")), penNotUp},
        {"up with a blank", sessionXml(lastMarkWith(" true")), penNotUp},
        {"up true", sessionXml(lastMarkWith("true")),
         [](const PEL::SessionPtr& s) {
             EXPECT_TRUE(s->getPens()->at(5)->getPenLastMark()->getUp());
         }},
        {"a dot", sessionXml(folderXml(sheetXml("A 1"))),
         [](const PEL::SessionPtr& s) {
             EXPECT_EQ(onlySheet(s)->getMarks()->front()->getPoints().size(), 1u);
         }},
        {"two pens of one id",
         sessionXml(
             penXml("5") +
             penXml("5", kPenConfig +
                             "<pen-state><rssi>1</rssi><qol>1</qol><flags>1</flags></pen-state>" +
                             kLastMark)),
         [](const PEL::SessionPtr& s) {
             // The first pen of an id wins: it has an rssi of 200, the second one has 1.
             EXPECT_EQ(s->getPens()->at(5)->getPenState()->getRSSI(), 200);
         }},
        {"two items of one key",
         sessionXml("<metadata key=\"META-TITLE\" content=\"first\"/>"
                    "<metadata key=\"META-TITLE\" content=\"second\"/>"),
         [](const PEL::SessionPtr& s) {
             EXPECT_EQ(s->getMetadata()->at("META-TITLE")->getContent(), "first");
         }},
        {"two sheets of one id", sessionXml(folderXml(sheetXml("A 1") + sheetXml("A 1", ""))),
         [](const PEL::SessionPtr& s) { EXPECT_EQ(onlySheet(s)->getMarks()->size(), 1u); }},
        {"metadata without content", sessionXml("<metadata key=\"K\"/>"),
         [](const PEL::SessionPtr& s) { EXPECT_EQ(s->getMetadata()->at("K")->getContent(), ""); }},
        {"A 01 keeps its id", sessionXml(folderXml(sheetXml("A 01"))),
         [](const PEL::SessionPtr& s) {
             // The sheet keeps its id as the file spells it, while the lookup takes "A 01" for the
             // table entry "A 1". Id and paper name can therefore differ.
             EXPECT_EQ(onlySheet(s)->getId(), "A 01");
             EXPECT_EQ(onlySheet(s)->getPaperInfo()->getName(), "A 1");
         }},
        {"nested 64 deep", sessionXml(nested(63) + penXml("5")),
         [](const PEL::SessionPtr& s) { EXPECT_EQ(s->getPens()->size(), 1u); }},
        {"number of 64 characters",
         sessionXml(folderXml(sheetXml(
             "A 1", markXml("5", "<colour>" + std::string(63, '0') + "9</colour>" + kPoints)))),
         [](const PEL::SessionPtr& s) {
             // 63 zeros and the 9 make 64 characters, the longest number allowed. The limit is on
             // length, not on value.
             EXPECT_EQ(onlySheet(s)->getMarks()->front()->getColour(), 9u);
         }},
        {"metadata content of 1 MiB", sessionXml(metadataXml("K", std::string(kMiB, 'n'))),
         [](const PEL::SessionPtr& s) {
             EXPECT_EQ(s->getMetadata()->at("K")->getContent().size(), kMiB);
         }},
        {"largest time",
         sessionXml(folderXml("<worksheet id=\"A 1\" last-event=\"18446744073709551615\"/>")),
         [](const PEL::SessionPtr& s) { EXPECT_EQ(onlySheet(s)->getLastEventTime(), -1); }},
        {"colours", sessionXml(penXml("5") + folderXml(sheetXml("A 1"))),
         [](const PEL::SessionPtr& s) {
             // The two colours are different kinds of number: a mark holds a 32-bit value,
             // 0xFF000000 here, and a pen config a small one.
             EXPECT_EQ(onlySheet(s)->getMarks()->front()->getColour(), 0xFF000000u);
             EXPECT_EQ(s->getPens()->at(5)->getPenConfig()->getColour(), 7);
         }},
        {"pen of a mark unknown, off-sheet points",
         sessionXml(folderXml(sheetXml(
             "A 1", markXml("77",
                            "<colour>1</colour><points><point><x>-9000</x><y>99999</y></point>"
                            "</points>")))),
         [](const PEL::SessionPtr& s) {
             // A mark may name a pen the session does not list, and points are neither clipped nor
             // refused for lying off the sheet.
             EXPECT_EQ(onlySheet(s)->getMarks()->front()->getPenId(), 77u);
             EXPECT_EQ(onlySheet(s)->getMarks()->front()->getPoints()[0].x(), -9000);
         }},
        {"numbers as the decimal reader takes them",
         sessionXml(penXml(
             "5",
             "<pen-config><colour>x</colour><device>99999999</device><version><hardware>"
             "</hardware><software>-1</software></version></pen-config><pen-state><rssi>300"
             "</rssi><qol> 7</qol><flags>12abc</flags></pen-state><pen-last-mark><up>true</up>"
             "<point><x>+8</x><y>0009</y></point></pen-last-mark>")),
         [](const PEL::SessionPtr& s) {
             const PEL::PenPtr pen = s->getPens()->at(5);
             const auto c = pen->getPenConfig();
             // Text without a digit gives 0. A pen that never wrote holds 65535 here, so the 0 was
             // really stored.
             EXPECT_EQ(c->getColour(), 0);
             // 99999999 is too large for this field and becomes 0 instead of being cut to its low
             // bits; the -1 for the software version ends as 0 as well.
             EXPECT_EQ(c->getDevice(), 0);
             EXPECT_EQ(c->getHwVersion(), 0);
             EXPECT_EQ(c->getSwVersion(), 0);
             // Unlike the device number, rssi keeps its low eight bits: 300 becomes 44.
             EXPECT_EQ(pen->getPenState()->getRSSI(), 300 % 256);
             // Leading blanks are skipped, and below, 12abc stops at the first character that is
             // no digit and gives 12.
             EXPECT_EQ(pen->getPenState()->getQOL(), 7);
             EXPECT_EQ(pen->getPenState()->getFlags(), 12u);
             EXPECT_EQ(pen->getPenLastMark()->getP().x(), 8);
             // Leading zeros do not switch to octal, where 0009 would give 0.
             EXPECT_EQ(pen->getPenLastMark()->getP().y(), 9);
         }},
        {"text split by markup",
         sessionXml(
             penXml("5", kPenConfig + kPenState +
                             "<pen-last-mark><up>tr<!-- c -->ue</up><point><x>3</x><y>4</y></point>"
                             "</pen-last-mark>")),
         [](const PEL::SessionPtr& s) {
             // The comment splits the text into "tr" and "ue"; the pieces have to be joined before
             // they are compared with true.
             EXPECT_TRUE(s->getPens()->at(5)->getPenLastMark()->getUp());
         }},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.what);
        const PEL::SessionPtr s = read(c.xml);
        // Ends the whole test at the first null session, since the checks dereference it. The
        // trace above names the case, also for failures inside check.
        ASSERT_TRUE(s);
        c.check(s);
    }
    EXPECT_EQ(errorLines(), 0);
}

// Takes sheets from both ends of the A and V ranges and the high B and D numbers, as a counterpart
// to the names just outside that the refusal table holds.
TEST_F(SessionReaderTest, SheetNamesOfThePaperTableAreAccepted)
{
    for (const char* id : {"A 1", "A 20", "B 60", "D 60", "V 1", "V 250"}) {
        const PEL::SessionPtr s = read(sessionXml(folderXml(sheetXml(id))));
        ASSERT_TRUE(s) << id;
        EXPECT_EQ(onlySheet(s)->getId(), id);
    }
}

}  // namespace
