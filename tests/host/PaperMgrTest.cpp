/*
 * Checks the lookup of sheets by raw pen position and by name, each against a table of cases.
 * Printed sheets form one row of 200 columns, each 8192 units wide: 20 for pad A, then 60 each for
 * B, C and D. Names starting with V belong to pad 4 and have no place in that row. Each sheet
 * found by position is looked up again by its name, so the two ways must agree. The counter for
 * virtual ids is shared by the process, so its test needs to be the first to draw one.
 */
#include "host/PaperMgr.h"

#include <gtest/gtest.h>

#include <climits>

using Corvane::HOST::PaperMgr;
using Corvane::PEL::PaperInfoPtr;

namespace {

// Left edge of the first column, 100 units before the origin of its sheet. A position slightly
// left of an origin therefore still belongs to that sheet.
const int C_BASE = 0x177FFFBC;
const int C_ORIGIN_X = 0x17800020;
const int C_ORIGIN_Y = 0x15800020;

// Where the name is null, index and padId are not looked at. Every x in the table fits the int it
// is cast to for the lookup.
struct PositionCase {
    long long x;
    const char* name;  // nullptr: no sheet
    // Counts columns from 0 across all pads, while the number in the name starts again at 1 in
    // each: index 79 is "B 60" and index 80 is "C 1".
    int index;
    int padId;
};

// Around the edges of every pad and of the whole address space.
const PositionCase C_POSITIONS[] = {
    {C_BASE - 8192, nullptr, 0, 0},
    {C_BASE - 8191, "A 1", 0, 0},  // truncation toward zero, not flooring
    {C_BASE - 1, "A 1", 0, 0},
    {C_BASE, "A 1", 0, 0},
    {C_ORIGIN_X, "A 1", 0, 0},
    {C_BASE + 8191, "A 1", 0, 0},
    {C_BASE + 8192, "A 2", 1, 0},
    {C_BASE + 20 * 8192 - 1, "A 20", 19, 0},
    {C_BASE + 20 * 8192, "B 1", 20, 1},
    {C_BASE + 80 * 8192 - 1, "B 60", 79, 1},
    {C_BASE + 80 * 8192, "C 1", 80, 2},
    {C_BASE + 140 * 8192 - 1, "C 60", 139, 2},
    {C_BASE + 140 * 8192, "D 1", 140, 3},
    {C_BASE + 200 * 8192 - 1, "D 60", 199, 3},
    {C_BASE + 200 * 8192, nullptr, 0, 0},
    {0, nullptr, 0, 0},
    {INT_MIN, nullptr, 0, 0},
    {INT_MAX, nullptr, 0, 0},
};

// A failed ASSERT leaves only this helper, before the null pointer is used; the caller goes on
// with its next case.
void expectPrintedSheet(const PaperInfoPtr& paper, const char* name, int index, int padId)
{
    ASSERT_TRUE(paper) << name;
    EXPECT_EQ(name, paper->getName());
    EXPECT_EQ(padId, paper->getPadId()) << name;
    EXPECT_EQ(Corvane::PEL::C_PAPERID_A1, paper->getPaperId()) << name;
    // For "A 20", index 19, the origin lies 19 * 8192 = 155648 units right of the first one.
    EXPECT_EQ(C_ORIGIN_X + index * 8192, paper->getOrigin().x()) << name;
    EXPECT_EQ(C_ORIGIN_Y, paper->getOrigin().y()) << name;
    EXPECT_EQ(2121, paper->getWidth()) << name;
    EXPECT_EQ(3000, paper->getHeight()) << name;
}

}  // namespace

TEST(PaperMgr, PositionFindsTheSheetAroundEveryPadEdge)
{
    const auto paperMgr = PaperMgr::getInstance();
    for (const PositionCase& c : C_POSITIONS) {
        const PaperInfoPtr paper = paperMgr->findPaperInfo(static_cast<int>(c.x), 0);
        if (c.name == nullptr) {
            EXPECT_FALSE(paper) << "x = " << c.x;
            continue;
        }
        expectPrintedSheet(paper, c.name, c.index, c.padId);
        // The name leads back to the same sheet.
        expectPrintedSheet(paperMgr->findPaperInfo(paper->getName()), c.name, c.index, c.padId);
    }
}

TEST(PaperMgr, PositionIgnoresY)
{
    const auto paperMgr = PaperMgr::getInstance();
    // The third value is far beyond the sheet's height of 3000, and the last two are the limits of
    // int; the column alone decides.
    for (int y : {0, -5, C_ORIGIN_Y + 100000, INT_MIN, INT_MAX})
        expectPrintedSheet(paperMgr->findPaperInfo(C_BASE + 8192, y), "A 2", 1, 0);
}

TEST(PaperMgr, NameFindsPrintedAndVirtualSheets)
{
    struct NameCase {
        const char* asked;
        // The name the sheet reports, which may differ from the one asked for: "A 07" comes back
        // as "A 7".
        const char* name;  // nullptr: no sheet
        int padId;
    };
    const NameCase cases[] = {
        {"A 1", "A 1", 0},
        {"A 20", "A 20", 0},
        {"A 21", nullptr, 0},
        {"A 0", nullptr, 0},
        {"B 60", "B 60", 1},
        {"B 61", nullptr, 0},
        {"C 1", "C 1", 2},
        {"D 1", "D 1", 3},
        {"D 61", nullptr, 0},
        {"A 07", "A 7", 0},
        {"AX12", "A 12", 0},      // the second character is not looked at
        {"C 5 extra", "C 5", 2},  // digits up to the first other character
        {"A +3", "A 3", 0},
        {"A  4", "A 4", 0},  // leading blanks
        {"A1", nullptr, 0},
        {"V", nullptr, 0},
        {"", nullptr, 0},
        {"a 1", nullptr, 0},
        {"E 1", nullptr, 0},
        {"V 1", "V 1", 4},
        {"V 250", "V 250", 4},
        {"V 2147483647", "V 2147483647", 4},
        {"V 0", nullptr, 0},
        {"V -3", nullptr, 0},
        {"V x", nullptr, 0},
        // Too large for 32 bits, or for the C library's long: no sheet, not wrap-around.
        {"V 2147483648", nullptr, 0},
        {"A 4294967297", nullptr, 0},
        {"V 99999999999999999999999", nullptr, 0},
    };
    const auto paperMgr = PaperMgr::getInstance();
    for (const NameCase& c : cases) {
        // The explicit string selects the lookup by name.
        const PaperInfoPtr paper = paperMgr->findPaperInfo(std::string(c.asked));
        if (c.name == nullptr) {
            EXPECT_FALSE(paper) << '"' << c.asked << '"';
            continue;
        }
        ASSERT_TRUE(paper) << '"' << c.asked << '"';
        EXPECT_EQ(c.name, paper->getName());
        EXPECT_EQ(c.padId, paper->getPadId()) << c.asked;
        EXPECT_EQ(2121, paper->getWidth()) << c.asked;
        EXPECT_EQ(3000, paper->getHeight()) << c.asked;
        EXPECT_EQ(Corvane::PEL::C_PAPERID_A1, paper->getPaperId()) << c.asked;
        // Virtual sheets have no column to derive an origin from, so theirs is zero.
        if (c.padId == 4) {
            EXPECT_EQ(0, paper->getOrigin().x());
            EXPECT_EQ(0, paper->getOrigin().y());
        }
    }
}

TEST(PaperMgr, VirtualIdsCountFromOneForTheProcess)
{
    EXPECT_EQ("V 1", PaperMgr::getNextVirtualId());
    EXPECT_EQ("V 2", PaperMgr::getNextVirtualId());
    // The counter holds the next number to give out, hence 3 after two ids.
    EXPECT_EQ(3u, PaperMgr::s_vId.load());
}

TEST(PaperMgr, GetInstanceReturnsTheOneInstance)
{
    EXPECT_EQ(PaperMgr::getInstance().get(), PaperMgr::getInstance().get());
}

TEST(PaperMgr, PointInequalityComparesBothCoordinates)
{
    using Corvane::PEL::Point;
    // Called by its qualified name because the operator is declared in HOST while Point belongs to
    // PEL, so argument-dependent lookup would not find it.
    EXPECT_FALSE(Corvane::HOST::operator!=(Point(3, 4), Point(3, 4)));
    EXPECT_TRUE(Corvane::HOST::operator!=(Point(3, 4), Point(3, 5)));
    EXPECT_TRUE(Corvane::HOST::operator!=(Point(2, 4), Point(3, 4)));
    // A comparison made by subtracting the coordinates would overflow here.
    EXPECT_TRUE(Corvane::HOST::operator!=(Point(INT_MIN, 0), Point(INT_MAX, 0)));
}
