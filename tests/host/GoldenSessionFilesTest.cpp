// Session files kept from the writer of their day, under tests/data: each must
// load to the session described here, so a change of the format that round
// trips cannot see (both sides changed together) is caught.

#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;
using namespace Corvane::TEST;

namespace {

class GoldenSessionFilesTest : public SessionTest {};

// The metadata every one of them carries, the author aside.
std::string metadata(const std::string& author)
{
    return "updated 0 meta META-ATTENDEES=META-ATTENDEES: meta META-AUTHOR=META-AUTHOR:" + author +
           " meta META-COMPANY=META-COMPANY: meta META-DATE=META-DATE:2026-12-18"
           " meta META-TITLE=META-TITLE:Halvern Inkora1.pelx\n";
}

const struct {
    const char* file;
    std::string session;
} kGolden[] = {
    {"new-session.pelx", metadata("") + "folder default default meta name=name:My Folder"},
    {"two-pens.pelx", metadata("Ann & Bob <minutes>") +
                          "pen 5 5 t1797580800 c9 d4660 h2 s5 r64 q5 f2147483648 up1 p300,300\n"
                          "pen 9 9 t1797580800 c119 d4660 h2 s5 r0 q0 f0 up1 p2121,3000\n"
                          "folder default default meta name=name:My Folder\n"
                          " sheet A 1 A 1 t1797580800 meta META-NOTES=META-NOTES:2026-12-18\n"
                          "  mark 5 c4278190335: 100,200 110,205 125,215\n"
                          "  mark 5 c4278190335: 300,300\n"
                          "  mark 9 c4294901760: 400,50 380,60\n"
                          " sheet B 2 B 2 t1797580800 meta META-NOTES=META-NOTES:2026-12-18\n"
                          "  mark 9 c4294901760: 1,2 2121,3000"},
    {"virtual-sheet.pelx",
     metadata("") + "pen 5 5 t1797580800 c9 d4660 h2 s5 r0 q0 f0 up1 p9,10\n"
                    "folder default default meta name=name:My Folder\n"
                    " sheet B 40 B 40 t1797580800 meta META-NOTES=META-NOTES:2026-12-18\n"
                    "  mark 5 c4278190335: 7,8 9,10\n"
                    " sheet V 1 V 1 t0 meta META-NOTES=META-NOTES:2026-12-18"},
};

}  // namespace

TEST_F(GoldenSessionFilesTest, LoadToTheDescribedSession)
{
    for (const auto& golden : kGolden) {
        SCOPED_TRACE(golden.file);
        ASSERT_TRUE(mgr()->loadSession(testDataPath(golden.file)));
        EXPECT_EQ(golden.session, describeSession(session()));
        EXPECT_FALSE(session()->isUpdated());
    }
}
