#include "host/AttributeBound.h"

#include <gtest/gtest.h>

#include <string>

using Corvane::HOST::AttributeBound;

namespace {

const std::size_t kMax = AttributeBound::C_MAX_ATTRIBUTES;

// n attributes " a0=\"1\" a1=\"1\" ...", each value as given.
std::string attributes(std::size_t n, const std::string& value = "1", const std::string& name = "a")
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += " " + name + std::to_string(i) + "=\"" + value + "\"";
    return text;
}

// What the bound says of the whole text fed in the chunks that split it at
// the given positions.
bool within(const std::string& text, std::size_t first, std::size_t second)
{
    AttributeBound bound;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    bool ok = bound.feed(bytes, first);
    ok = bound.feed(bytes + first, second - first) && ok;
    return bound.feed(bytes + second, text.size() - second) && ok;
}

struct Case {
    const char* what;
    std::string text;
    bool within;
};

// Only "=" of a start tag outside its values count; every other place where
// a "=" or a "<" can stand in a well-formed text leaves the count alone.
TEST(AttributeBoundTest, CountsTheAttributesOfEachStartTagOnly)
{
    const std::string many = std::string(kMax + 1, '=');
    const Case cases[] = {
        {"as many as the bound", "<s" + attributes(kMax) + "/>", true},
        {"one more", "<s" + attributes(kMax + 1) + "/>", false},
        {"one more, then another tag", "<s" + attributes(kMax + 1) + "/><t/>", false},
        {"one more on a later tag", "<s a='1'><t" + attributes(kMax + 1) + "></t></s>", false},
        {"the bound on every tag", "<s" + attributes(kMax) + "><t" + attributes(kMax) + "/></s>",
         true},
        {"quotes of either kind",
         "<s" + attributes(kMax / 2) + " b='1'" + attributes(kMax / 2, "1", "c") + "/>", false},
        {"a \">\" in a value ends no tag", "<s b=\">\" c='>'" + attributes(kMax - 1) + "/>", false},
        {"\"=\" and the other quote in values",
         "<s" + attributes(kMax - 1, many + "'") + " b='" + many + "\"'/>", true},
        {"\"=\" in text", "<s>" + many + "</s><t>" + many + "</t>", true},
        {"a comment", "<s><!-- <a> <t" + attributes(kMax + 1) + "> -- ' --></s>", true},
        {"a comment's end needs two dashes", "<s><!-- a -><t" + attributes(kMax + 1) + "> --></s>",
         true},
        {"a tag after a comment", "<s><!-- x --><t" + attributes(kMax + 1) + "/></s>", false},
        {"a CDATA section", "<s><![CDATA[ <a> <t" + attributes(kMax + 1) + "> ]] > ]]></s>", true},
        {"a tag after a CDATA section", "<s><![CDATA[x]]><t" + attributes(kMax + 1) + "/></s>",
         false},
        {"a processing instruction", "<?p <a> <t" + attributes(kMax + 1) + "> ? > ?><s/>", true},
        {"the XML declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><s a='1'/>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(within(c.text, 0, 0), c.within);
        // The state carries over from chunk to chunk, wherever they split,
        // also for a chunk that begins and ends within a comment.
        for (std::size_t width : {std::size_t(1), std::size_t(7), c.text.size() / 3}) {
            for (std::size_t first = 0; first <= c.text.size(); ++first) {
                const std::size_t second = std::min(c.text.size(), first + width);
                ASSERT_EQ(within(c.text, first, second), c.within)
                    << "chunks from " << first << " and " << second;
            }
        }
    }
}

TEST(AttributeBoundTest, OnceExceededStaysExceeded)
{
    AttributeBound bound;
    const std::string over = "<s" + attributes(kMax + 1);
    EXPECT_FALSE(bound.feed(reinterpret_cast<const unsigned char*>(over.data()), over.size()));
    const std::string rest = "/><t/>";
    EXPECT_FALSE(bound.feed(reinterpret_cast<const unsigned char*>(rest.data()), rest.size()));
}

}  // namespace
