// Files that could hold the model lock far longer than any session file:
// paths that name something other than a regular file (reading them could
// wait forever), and files with more text in one piece than any session has.

#include "support/SessionFixture.h"

#include "host/AttributeBound.h"
#include "host/FileInputSource.h"
#include "support/SilentFifo.h"

#include <gtest/gtest.h>

using namespace Corvane;
using namespace Corvane::TEST;

namespace {

class StallingFileTest : public SessionTest {};

}  // namespace

TEST_F(StallingFileTest, LoadAndImportRefuseAPipeWithoutWaitingForAWriter)
{
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> read;
    };
    const Case cases[] = {
        {"load", [](const std::string& at) { return mgr()->loadSession(at); }},
        {"import", [](const std::string& at) { return mgr()->importSession(at); }},
    };
    const SilentFifo fifo(path("pipe.pelx"));
    session()->setUpdated(true);
    const PEL::SessionPtr before = session();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool read = true;
        EXPECT_TRUE(fifo.returnsWhileSilent([&] { read = c.read(fifo.path()); }));
        EXPECT_FALSE(read);
        EXPECT_EQ(session(), before);
        EXPECT_TRUE(session()->isUpdated());
        EXPECT_EQ(session()->getFolders()->size(), 1u);
    }
    EXPECT_TRUE(logHas("Assertion failed: doc != 0"));
}

// A real file's longest stretch without markup is a metadata note's start
// tag; one far beyond it is not read on, which bounds what the parser holds.
TEST_F(StallingFileTest, StretchWithoutMarkupBeyondItsBoundEndsTheRead)
{
    const std::size_t bound = HOST::FileInputSource::C_MAX_TEXT_RUN;
    const struct {
        const char* name;
        std::size_t run;
        bool loads;
    } cases[] = {
        {"at the bound", bound, true},
        {"beyond it", bound + 1, false},
        {"far beyond it", 4 * bound, false},
    };
    // The stretch is what lies between two "<": 'x a="', the value, '"/>'.
    const std::string head = "<session><x a=\"";
    const std::string tail = "\"/></session>";
    int refusals = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t value = c.run - 8;
        writeFile(path("long.pelx"), head + std::string(value, 'n') + tail);
        const int errors = errorLines();
        EXPECT_EQ(c.loads, mgr()->loadSession(path("long.pelx")));
        refusals += c.loads ? 0 : 1;
        EXPECT_EQ(refusals, logCount("without markup"));
        EXPECT_EQ(errors + (c.loads ? 0 : 1), errorLines());  // the reader's "doc != 0"
    }
}

// No element of a session file has more than a few attributes. One with more
// than the bound ends the read before the XML library holds them: it would
// compare each with every one before it, for minutes at 200,000 (2.6 MB).
TEST_F(StallingFileTest, ElementWithMoreAttributesThanItsBoundEndsTheRead)
{
    const std::size_t bound = HOST::AttributeBound::C_MAX_ATTRIBUTES;
    const struct {
        const char* name;
        std::size_t attributes;
        bool loads;
    } cases[] = {
        {"at the bound", bound, true},
        {"beyond it", bound + 1, false},
        {"200,000", 200000, false},
    };
    int refusals = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "<session";
        for (std::size_t i = 0; i < c.attributes; ++i)
            text += " a" + std::to_string(i) + "=\"1\"";
        writeFile(path("wide.pelx"), text + "/>");
        const int errors = errorLines();
        EXPECT_EQ(c.loads, mgr()->loadSession(path("wide.pelx")));
        refusals += c.loads ? 0 : 1;
        EXPECT_EQ(refusals, logCount("more than 64 attributes"));
        EXPECT_EQ(errors + (c.loads ? 0 : 1), errorLines());  // the reader's "doc != 0"
    }
}
