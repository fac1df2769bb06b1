/*
 * Checks the XML parser built on Xerces in both its forms: parse calls return a document or null,
 * and stream calls pass elements and text to a handler and return whether the whole input was
 * accepted. Both must refuse the same faulty inputs and leave an error text. The fixture
 * initialises the library before a test and terminates it afterwards; the tests outside the
 * fixture control that state themselves. The last test covers the conversion between UTF-8 and the
 * library's strings.
 */
#include "host/XmlParser.h"
#include "host/XmlText.h"

#include <gtest/gtest.h>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/AttributeList.hpp>
#include <xercesc/sax/HandlerBase.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using Corvane::HOST::XmlParser;
using Corvane::HOST::XmlText;

namespace {

class XmlParserTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(XmlParser::initializeLibrary()); }
    // Parsers are local to the test bodies, so they are destroyed before the library goes.
    void TearDown() override { XmlParser::terminateLibrary(); }

    // The document belongs to the parser: callers must not delete it, nor use it after the parser
    // is gone.
    static const xercesc::DOMDocument* parseText(XmlParser& parser, const std::string& text)
    {
        return parser.parseMemory(text.data(), text.size(), "test");
    }

    std::string writeFile(const std::string& name, const std::string& text)
    {
        const std::string path = ::testing::TempDir() + name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a parser opens the path.
        std::ofstream(path) << text;
        return path;
    }

    // Needs a document with a root element, so callers assert that the pointer is not null first.
    static std::string rootName(const xercesc::DOMDocument* doc)
    {
        return XmlText::narrow(doc->getDocumentElement()->getTagName());
    }
};

TEST_F(XmlParserTest, AcceptsWellFormedDocuments)
{
    XmlParser parser;
    const auto* doc =
        parseText(parser, "<?xml version=\"1.0\"?><session updated=\"true\"><a/></session>");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(rootName(doc), "session");
    EXPECT_EQ(parser.lastError(), "");
}

// Counts what the streaming parser hands over.
struct Counter : xercesc::HandlerBase {
    // Nothing resets these members, so a counter used for several streams holds their sum.
    int elements = 0;
    std::string text;
    void startElement(const XMLCh* const, xercesc::AttributeList&) override { ++elements; }
    void characters(const XMLCh* const chars, const XMLSize_t length) override
    {
        // The length decides where the text ends, so exactly that many characters are copied into
        // a terminated string. Appending matters because a parser may deliver one text in several
        // pieces.
        text += XmlText::narrow(std::u16string(chars, length).c_str());
    }
};

bool streamText(XmlParser& parser, Counter& counter, const std::string& text)
{
    // The source refers to the text's bytes without copying them, so the text must outlive the
    // streaming call.
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                      "test");
    return parser.streamSource(source, counter);
}

TEST_F(XmlParserTest, StreamsWellFormedDocuments)
{
    XmlParser parser;
    Counter counter;
    EXPECT_TRUE(streamText(parser, counter, "<session><a>x&amp;y</a><b/></session>"));
    EXPECT_EQ(counter.elements, 3);
    // The predefined entity still becomes its character, although entities declared in a document
    // are refused.
    EXPECT_EQ(counter.text, "x&y");
    EXPECT_EQ(parser.lastError(), "");
}

struct Refused {
    const char* what;
    const char* text;
};

// Each of these must give no document at all, never the part parsed before
// the fault.
const Refused kRefused[] = {
    {"truncated", "<session><folder id=\"default\"><worksheet id=\"A 1\">"},
    {"unclosed tag", "<session><folder></session>"},
    {"garbage", "this is not xml"},
    {"empty", ""},
    {"two roots", "<a/><b/>"},
    {"undefined entity", "<session>&secret;</session>"},
    {"internal entity", "<!DOCTYPE s [<!ENTITY e \"boom\">]><s>&e;</s>"},
    {"entity expansion", "<!DOCTYPE s [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><s>&b;</s>"},
    {"external entity", "<!DOCTYPE s [<!ENTITY x SYSTEM \"/etc/passwd\">]><s>&x;</s>"},
    {"external dtd", "<!DOCTYPE s SYSTEM \"http://127.0.0.1:9/s.dtd\"><s/>"},
    {"bare doctype", "<!DOCTYPE session><session/>"},
    {"invalid character", "<session>\x01</session>"},
};

TEST_F(XmlParserTest, RefusesFaultyAndHostileDocuments)
{
    for (const Refused& c : kRefused) {
        // A new parser for each case keeps one case's error text from satisfying the check of the
        // next.
        XmlParser parser;
        EXPECT_EQ(parseText(parser, c.text), nullptr) << c.what;
        EXPECT_NE(parser.lastError(), "") << c.what;
        Counter counter;
        EXPECT_FALSE(streamText(parser, counter, c.text)) << c.what;
        EXPECT_NE(parser.lastError(), "") << c.what;
        // Streaming may have handed over events before the fault, so a false result alone is not
        // enough. Neither the declared entity's value nor a line of the system file may have
        // reached the handler.
        EXPECT_EQ(counter.text.find("boom"), std::string::npos) << c.what;
        EXPECT_EQ(counter.text.find("root:"), std::string::npos) << c.what;
    }
}

TEST_F(XmlParserTest, DoesNotProcessIncludes)
{
    // The target really exists, so the empty text below means that the include was left alone, not
    // that it failed to open. Had it been processed, the text would be "hidden".
    const std::string secret = writeFile("xml-include-secret.xml", "<secret>hidden</secret>");
    XmlParser parser;
    const std::string text =
        "<s xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"" + secret + "\"/></s>";
    const auto* doc = parseText(parser, text);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(XmlText::narrow(doc->getDocumentElement()->getTextContent()), "");
}

TEST_F(XmlParserTest, ReadsFilesAndURIs)
{
    const std::string path = writeFile("xml-parser-file.xml", "<session/>");
    XmlParser parser;
    const auto* byPath = parser.parseFile(path);
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(rootName(byPath), "session");
    const auto* byURI = parser.parseURI(path);
    ASSERT_NE(byURI, nullptr);
    // The prefix is simply joined to the path, which therefore has to be absolute.
    const auto* byFileURL = parser.parseURI("file://" + path);
    ASSERT_NE(byFileURL, nullptr);
    EXPECT_EQ(rootName(byFileURL), "session");
    Counter counter;
    EXPECT_TRUE(parser.streamURI("file://" + path, counter));
    EXPECT_TRUE(parser.streamURI(path, counter));
    // One root element from each of the two streams.
    EXPECT_EQ(counter.elements, 2);
}

// A name that is not UTF-8 names its own file, not the one without those bytes.
TEST_F(XmlParserTest, FileNamesAreTheirExactBytes)
{
    // This is the file that would be opened if the odd byte were dropped from the name. With it
    // present, such a mistake shows as the root "plain", and the missing name below would wrongly
    // succeed.
    writeFile("xml-parser-named.xml", "<plain/>");
    const std::string latin1 = writeFile("xml-parser-named\xE9.xml", "<latin/>");
    XmlParser parser;
    const auto* doc = parser.parseFile(latin1);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(rootName(doc), "latin");
    Counter counter;
    EXPECT_TRUE(parser.streamURI(latin1, counter));
    EXPECT_EQ(counter.elements, 1);
    const std::string missing = ::testing::TempDir() + "xml-parser-named\xE8.xml";
    EXPECT_EQ(parser.parseFile(missing), nullptr);
    EXPECT_FALSE(parser.streamURI(missing, counter));
}

TEST_F(XmlParserTest, MissingFileGivesNoDocument)
{
    XmlParser parser;
    EXPECT_EQ(parser.parseFile(::testing::TempDir() + "no-such-file.xml"), nullptr);
    EXPECT_EQ(parser.parseURI(::testing::TempDir() + "no-such-file.xml"), nullptr);
    Counter counter;
    EXPECT_FALSE(parser.streamURI(::testing::TempDir() + "no-such-file.xml", counter));
}

TEST_F(XmlParserTest, DocumentsLiveUntilTheParserGoes)
{
    XmlParser parser;
    const auto* first = parseText(parser, "<first/>");
    ASSERT_NE(first, nullptr);
    const auto* failed = parseText(parser, "<broken>");
    EXPECT_EQ(failed, nullptr);
    const auto* second = parseText(parser, "<second/>");
    ASSERT_NE(second, nullptr);
    // The first document is read only now, after a failed and a successful parse, to show that
    // neither released it.
    EXPECT_EQ(rootName(first), "first");
    EXPECT_EQ(rootName(second), "second");
    // The error of the broken text is gone: a successful parse clears it.
    EXPECT_EQ(parser.lastError(), "");
}

TEST(XmlParserWithoutLibrary, GivesNoDocumentInsteadOfCrashing)
{
    // Holds only if each earlier test in this process has balanced its initialisations.
    ASSERT_FALSE(XmlParser::libraryReady());
    XmlParser parser;
    // Well-formed text, so a null result comes from the library's absence and not from the input.
    const std::string text = "<session/>";
    EXPECT_EQ(parser.parseMemory(text.data(), text.size(), "test"), nullptr);
    EXPECT_EQ(parser.parseURI("/nonexistent"), nullptr);
    Counter counter;
    EXPECT_FALSE(parser.streamURI("/nonexistent", counter));
}

TEST(XmlParserLibrary, CountsInitialisations)
{
    ASSERT_TRUE(XmlParser::initializeLibrary());
    ASSERT_TRUE(XmlParser::initializeLibrary());
    // The count goes from 2 to 1 here, which keeps the library ready; the second call takes it to
    // 0 and ends it.
    XmlParser::terminateLibrary();
    EXPECT_TRUE(XmlParser::libraryReady());
    XmlParser::terminateLibrary();
    EXPECT_FALSE(XmlParser::libraryReady());
}

// The texts are std::string because one input contains a zero byte, which would end a plain C
// string.
struct TextCase {
    const char* what;
    std::string in;
    std::string kept;
};

TEST_F(XmlParserTest, TextConversionDropsWhatXmlCannotHold)
{
    // Literals are split after some hex escapes because a following "b" or "c" would be read as
    // another hex digit. An invalid sequence is dropped whole, while the text on either side
    // stays.
    const TextCase cases[] = {
        {"ascii", "A 1", "A 1"},
        {"line breaks and tabs", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"umlaut and euro", "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac", "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac"},
        {"astral", "\xf0\x9f\x96\x8a", "\xf0\x9f\x96\x8a"},
        {"control",
         std::string("a\x01"
                     "b\x1f"
                     "c",
                     5),
         "abc"},
        {"nul", std::string("a\0b", 3), "ab"},
        {"lone continuation",
         "a\x80"
         "b",
         "ab"},
        {"truncated sequence", "a\xc3", "a"},
        {"overlong",
         "a\xc0\xaf"
         "b",
         "ab"},
        {"surrogate",
         "a\xed\xa0\x80"
         "b",
         "ab"},
        {"noncharacter",
         "a\xef\xbf\xbe"
         "b",
         "ab"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(XmlText::xmlSafe(c.in), c.kept) << c.what;
        // The way through the library's string type and back must drop exactly what the direct
        // filter drops.
        EXPECT_EQ(XmlText::narrow(XmlText(c.in)), c.kept) << c.what;
    }
}

}  // namespace
