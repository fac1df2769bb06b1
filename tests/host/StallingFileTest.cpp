// Files that could hold the model lock far longer than any session file:
// paths that name something other than a regular file (reading them could
// wait forever), and files with more text in one piece than any session has.

#include "support/SessionFixture.h"

#include "host/AttributeBound.h"
#include "host/FileInputSource.h"
#include "support/SilentFifo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Corvane;
using namespace Corvane::TEST;

namespace {

class StallingFileTest : public SessionTest {
protected:
    struct BoundCase {
        const char* name;
        std::size_t size;  // of what the bound counts
        bool loads;
    };

    // Loads the file that text(size) gives for each case. A refused one costs
    // one warning that names the bound and the reader's one error line.
    void expectReadEndsBeyondItsBound(const std::vector<BoundCase>& cases,
                                      const std::function<std::string(std::size_t)>& text,
                                      const std::string& warning)
    {
        int refusals = 0;
        for (const BoundCase& c : cases) {
            SCOPED_TRACE(c.name);
            writeFile(path("bounded.pelx"), text(c.size));
            const int errors = errorLines();
            EXPECT_EQ(c.loads, mgr()->loadSession(path("bounded.pelx")));
            refusals += c.loads ? 0 : 1;
            EXPECT_EQ(refusals, logCount(warning));
            EXPECT_EQ(errors + (c.loads ? 0 : 1), errorLines());  // the reader's "doc != 0"
        }
    }
};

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
    // The stretch is what lies between two "<": 'x a="', the value, '"/>'.
    expectReadEndsBeyondItsBound(
        {{"at the bound", bound, true},
         {"beyond it", bound + 1, false},
         {"far beyond it", 4 * bound, false}},
        [](std::size_t run) {
            return "<session><x a=\"" + std::string(run - 8, 'n') + "\"/></session>";
        },
        "without markup");
}

// No element of a session file has more than a few attributes. One with more
// than the bound ends the read before the XML library holds them: it would
// compare each with every one before it, for minutes at 200,000 (2.6 MB).
TEST_F(StallingFileTest, ElementWithMoreAttributesThanItsBoundEndsTheRead)
{
    const std::size_t bound = HOST::AttributeBound::C_MAX_ATTRIBUTES;
    expectReadEndsBeyondItsBound(
        {{"at the bound", bound, true},
         {"beyond it", bound + 1, false},
         {"200,000", 200000, false}},
        [](std::size_t attributes) {
            std::string text = "<session";
            for (std::size_t i = 0; i < attributes; ++i)
                text += " a" + std::to_string(i) + "=\"1\"";
            return text + "/>";
        },
        "more than 64 attributes");
}
