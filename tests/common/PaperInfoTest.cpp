/*
 * Checks that a default paper description has no name, no size and ids that stand for no paper,
 * and that a filled one returns its constructor arguments unchanged up to the 16-bit limits.
 */
#include "support/PelBuilders.h"

#include "common/pel/PaperInfo.h"

#include <gtest/gtest.h>

using namespace Corvane::PEL;
using namespace Corvane;
using namespace Corvane::TEST;

TEST(PaperInfo, DefaultDescribesNoPaper)
{
    PaperInfo info;
    EXPECT_EQ("", info.getName());
    EXPECT_EQ(-1, info.getPadId());
    EXPECT_EQ(0xFFFF, info.getPaperId());
    EXPECT_EQ("(-1, -1)", str(info.getOrigin()));
    EXPECT_EQ(0, info.getWidth());
    EXPECT_EQ(0, info.getHeight());
}

TEST(PaperInfo, KeepsWhatItIsGiven)
{
    const PaperInfo printed("A 1", 0, C_PAPERID_A1, Point(0x17800020, 0x15800020), 2121, 3000);
    EXPECT_EQ("A 1", printed.getName());
    EXPECT_EQ(0, printed.getPadId());
    EXPECT_EQ(1, printed.getPaperId());
    EXPECT_EQ("(394264608, 360710176)", str(printed.getOrigin()));
    EXPECT_EQ(2121, printed.getWidth());
    EXPECT_EQ(3000, printed.getHeight());

    // 0xFFFE is the highest id below the 0xFFFF that a default object reports, and 65535 must not
    // turn negative as it would in a signed 16-bit field.
    const PaperInfo largest("V 1", 4, 0xFFFE, Point(-5, 0), 65535, 65535);
    EXPECT_EQ(4, largest.getPadId());
    EXPECT_EQ(0xFFFE, largest.getPaperId());
    EXPECT_EQ(65535, largest.getWidth());
    EXPECT_EQ(65535, largest.getHeight());
}
