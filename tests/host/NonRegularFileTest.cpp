// Paths that name something other than a regular file: reading them could
// wait forever under the model lock, so they are refused before any read.

#include "SessionTestSupport.h"

#include "support/SilentFifo.h"

#include <gtest/gtest.h>

using namespace SessionTestSupport;
using namespace Corvane;

namespace {

class NonRegularFileTest : public SessionTest {};

}  // namespace

TEST_F(NonRegularFileTest, LoadAndImportRefuseAPipeWithoutWaitingForAWriter)
{
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> read;
    };
    const Case cases[] = {
        {"load", [](const std::string& at) { return mgr()->loadSession(at); }},
        {"import", [](const std::string& at) { return mgr()->importSession(at); }},
    };
    const TEST::SilentFifo fifo(path("pipe.pelx"));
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
