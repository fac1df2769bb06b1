#include "support/PelBuilders.h"

#include "common/pel/SheetChanges.h"
#include "common/pel/WorkSheet.h"

#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Corvane::PEL;
using namespace Corvane::TEST;

namespace {

struct Sheet {
    Sheet() : sheet(std::make_shared<Worksheet>("A 1"))
    {
        first = markOf(stroke({{10, 10}, {20, 10}}));
        second = markOf(stroke({{30, 30}}));
        sheet->addMark(first);
        sheet->addMark(second);
    }
    WorksheetPtr sheet;
    MarkPtr first;
    MarkPtr second;
};

// Every change to a sheet or to a mark it holds moves the stamp; growth
// leaves the edit stamp and names the mark that grew.
TEST(SheetChangesTest, EveryChangeMovesTheStampAndEditsAreToldFromGrowth)
{
    const struct {
        const char* what;
        bool edit;
        std::function<void(Sheet&)> change;
    } cases[] = {
        {"a point added", false, [](Sheet& s) { s.first->addPoint(Point(40, 10)); }},
        {"a mark appended", false,
         [](Sheet& s) {
             s.sheet->addMark(markOf(stroke({{5, 5}})));
         }},
        {"points replaced", true,
         [](Sheet& s) {
             s.first->setPoints(PointSeq{Point(1, 1), Point(2, 2)});
         }},
        {"a mark moved", true, [](Sheet& s) { s.first->translate(3, 4); }},
        {"a mark turned", true, [](Sheet& s) { s.first->rotate(0.5, Point(0, 0)); }},
        {"a mark recoloured", true, [](Sheet& s) { s.first->setColour(0xFF00FF00); }},
        {"a mark selected", true, [](Sheet& s) { s.first->setSelected(true); }},
        {"the list replaced", true,
         [](Sheet& s) { s.sheet->setMarks(std::make_shared<MarkSeq>()); }},
        {"marks pasted", true,
         [](Sheet& s) {
             s.sheet->addMarks(std::make_shared<MarkSeq>(1, markOf(stroke({{7, 7}}))));
         }},
        {"the selection erased", true,
         [](Sheet& s) {
             s.second->setSelected(true);
             s.sheet->removeSelectedMarks();
         }},
        {"the paper replaced", true,
         [](Sheet& s) { s.sheet->setPaperInfo(std::make_shared<PaperInfo>()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        const SheetChanges& changes = s.sheet->getChanges();
        const uint64_t before = changes.stamp();
        const uint64_t editBefore = changes.editStamp();
        c.change(s);
        EXPECT_GT(changes.stamp(), before);
        EXPECT_EQ(c.edit, changes.editStamp() > editBefore);
        std::vector<const Mark*> grown;
        EXPECT_TRUE(changes.grownSince(before, grown));
        EXPECT_EQ(c.edit, grown.empty());
    }
}

TEST(SheetChangesTest, NothingChangedLeavesTheStamp)
{
    Sheet s;
    const uint64_t before = s.sheet->getChanges().stamp();
    s.first->setSelected(false);
    s.first->setColour(s.first->getColour());
    s.first->translate(0, 0);
    BoundingBox envelope;
    s.sheet->getEnvelope(envelope);
    EXPECT_EQ(before, s.sheet->getChanges().stamp());
}

// The marks that grew since a stamp, each once; a copy of a mark belongs to
// no sheet, and a mark taken by another sheet notes there.
TEST(SheetChangesTest, GrowthNamesEachMarkOnceAndCopiesBelongToNoSheet)
{
    Sheet s;
    const SheetChanges& changes = s.sheet->getChanges();
    const uint64_t since = changes.stamp();
    for (int i = 0; i < 5; ++i) {
        s.first->addPoint(Point(50 + i, 10));
        s.second->addPoint(Point(30, 40 + i));
    }
    std::vector<const Mark*> grown;
    ASSERT_TRUE(changes.grownSince(since, grown));
    EXPECT_EQ((std::vector<const Mark*>{s.second.get(), s.first.get()}), grown);

    const uint64_t now = changes.stamp();
    Mark copy(*s.first);
    copy.addPoint(Point(1, 1));
    EXPECT_EQ(now, changes.stamp());
    const auto other = std::make_shared<Worksheet>("B 1");
    other->setMarks(std::make_shared<MarkSeq>(1, s.first));
    const uint64_t otherBefore = other->getChanges().stamp();
    s.first->addPoint(Point(2, 2));
    EXPECT_GT(other->getChanges().stamp(), otherBefore);
    EXPECT_EQ(now, changes.stamp());
}

// Growth of more marks than the record keeps: a reader that far behind is
// told so, a reader within reach is told the marks.
TEST(SheetChangesTest, AReaderBeyondTheRecordsReachIsToldSo)
{
    Sheet s;
    const SheetChanges& changes = s.sheet->getChanges();
    const uint64_t start = changes.stamp();
    uint64_t late = 0;
    for (size_t i = 0; i <= SheetChanges::C_KEPT; ++i) {
        if (i == 2) {
            late = changes.stamp();
        }
        s.sheet->addMark(markOf(stroke({{static_cast<int32_t>(i), 0}})));
    }
    std::vector<const Mark*> grown;
    EXPECT_FALSE(changes.grownSince(start, grown));
    EXPECT_TRUE(changes.grownSince(late, grown));
    EXPECT_EQ(SheetChanges::C_KEPT - 1, grown.size());
}

// A writer thread grows a mark while another reads the record: every point
// moves the stamp, and the reader ends having seen the last one.
TEST(SheetChangesTest, AWriterAndAReaderOnTwoThreads)
{
    Sheet s;
    const SheetChanges& changes = s.sheet->getChanges();
    const uint64_t start = changes.stamp();
    boost::thread writer([&] {
        for (int i = 0; i < 2000; ++i) {
            s.first->addPoint(Point(i, i));
        }
    });
    std::vector<const Mark*> grown;
    uint64_t seen = start;
    while (seen < start + 2000) {
        const uint64_t now = changes.stamp();
        if (now != seen) {
            ASSERT_TRUE(changes.grownSince(seen, grown));
            ASSERT_EQ(1u, grown.size());
            seen = now;
        }
    }
    writer.join();
    EXPECT_EQ(start + 2000, changes.stamp());
}

}  // namespace
