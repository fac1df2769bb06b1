/*
 * Checks the index that finds marks by the box around them. Marks are inserted one by one, find
 * returns a new list of those whose envelope meets the query box, and reset empties the index. The
 * envelope is taken at insertion, so after moving a mark the caller has to reset and insert again.
 * A plain search over 900 marks serves as the reference for larger trees.
 */
#include "support/PelBuilders.h"

#include "common/pel/SpatialIndex.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Corvane::PEL;
using namespace Corvane;
using namespace Corvane::TEST;

namespace {

// Copies the list so that two results compare by their marks and order, not by list pointer.
std::vector<MarkPtr> asVector(const MarkSeqPtr& marks)
{
    return std::vector<MarkPtr>(marks->begin(), marks->end());
}

}  // namespace

TEST(SpatialIndex, EmptyIndexGivesANewEmptyList)
{
    SpatialIndex index;
    MarkSeqPtr found = index.find(box(0, 0, 100, 100));
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->empty());

    index.insert(markOf(stroke({{1, 1}, {2, 2}})));
    // After a reset the index must behave like one that was never filled.
    index.reset();
    found = index.find(box(0, 0, 100, 100));
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->empty());
}

TEST(SpatialIndex, BoxesThatTouchAreFound)
{
    const MarkPtr mark = markOf(stroke({{10, 10}, {20, 20}}));
    SpatialIndex index;
    index.insert(mark);
    struct Case {
        BoundingBox query;
        bool found;
    };
    // Edges count as inside: a query starting at x = 20 touches the mark ending there, while one
    // starting at 21 misses it.
    const Case cases[] = {
        {box(20, 20, 30, 30), true}, {box(0, 0, 10, 10), true},  {box(0, 0, 100, 100), true},
        {box(12, 12, 13, 13), true}, {box(20, 0, 30, 10), true}, {box(21, 0, 30, 30), false},
        {box(0, 21, 30, 30), false}, {box(0, 0, 9, 100), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found ? 1u : 0u, index.find(c.query)->size()) << str(c.query);
}

TEST(SpatialIndex, KeysAreTheEnvelopesAtInsertion)
{
    const MarkPtr mark = markOf(stroke({{10, 10}, {20, 20}}));
    SpatialIndex index;
    index.insert(mark);
    mark->translate(100, 0);
    // The moved mark still answers at its old place and not at its new one.
    EXPECT_EQ(1u, index.find(box(10, 10, 20, 20))->size());
    EXPECT_TRUE(index.find(box(110, 10, 120, 20))->empty());

    index.reset();
    index.insert(mark);
    EXPECT_TRUE(index.find(box(10, 10, 20, 20))->empty());
    EXPECT_EQ(1u, index.find(box(110, 10, 120, 20))->size());
}

TEST(SpatialIndex, MarkWithoutPointsIsNeverFound)
{
    SpatialIndex index;
    index.insert(std::make_shared<Mark>(1));
    const MarkPtr real = markOf(stroke({{0, 0}}));
    index.insert(real);
    // The query spans the whole 32-bit range. The minimum is written as a subtraction because
    // 2147483648 does not fit an int.
    const MarkSeqPtr found =
        index.find(box(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647));
    ASSERT_EQ(1u, found->size());
    EXPECT_EQ(real, found->front());
}

TEST(SpatialIndex, HoldsItsMarksUntilReset)
{
    MarkPtr mark = markOf(stroke({{1, 1}, {2, 2}}));
    SpatialIndex index;
    index.insert(mark);
    // A weak pointer watches the mark without keeping it alive, so after mark.reset() the index
    // alone holds it.
    std::weak_ptr<Mark> watch = mark;
    mark.reset();
    EXPECT_FALSE(watch.expired());
    index.reset();
    EXPECT_TRUE(watch.expired());
}

// Enough marks for several levels of nodes: every mark whose envelope meets
// the box comes back exactly once, whatever the box.
TEST(SpatialIndex, ManyMarksAreEachFoundOnce)
{
    std::vector<MarkPtr> marks;
    SpatialIndex index;
    for (int32_t row = 0; row < 30; ++row) {
        for (int32_t col = 0; col < 30; ++col) {
            // Marks are 50 by 80 on a grid of 70 by 100, which leaves gaps of 20 between them.
            const int32_t x = col * 70;
            const int32_t y = row * 100;
            marks.push_back(markOf(stroke({{x, y}, {x + 50, y + 80}})));
            index.insert(marks.back());
        }
    }
    // The box from (50, 80) to (70, 100) touches the corners of four marks, and the one from (51,
    // 81) to (69, 99) fits in the gap and finds none. The last has no width, yet crosses the 30
    // marks of the column from x = 980 to 1030.
    const BoundingBox queries[] = {box(0, 0, 2120, 2999),   box(500, 500, 900, 1300),
                                   box(50, 80, 70, 100),    box(51, 81, 69, 99),
                                   box(-100, -100, -1, -1), box(1000, 0, 1000, 2999)};
    for (const BoundingBox& query : queries) {
        BoundingBox q = query;
        std::set<MarkPtr> expected;
        for (const MarkPtr& mark : marks) {
            const BoundingBox e = mark->getEnvelope();
            // Strict comparisons make touching boxes count as meeting, as in the index.
            const bool disjoint = e.max_corner().x() < q.min_corner().x() ||
                                  q.max_corner().x() < e.min_corner().x() ||
                                  e.max_corner().y() < q.min_corner().y() ||
                                  q.max_corner().y() < e.min_corner().y();
            if (!disjoint)
                expected.insert(mark);
        }
        const std::vector<MarkPtr> found = asVector(index.find(query));
        // Sizes are compared first because the set below would hide a mark returned twice.
        EXPECT_EQ(expected.size(), found.size()) << str(query);
        EXPECT_EQ(expected, std::set<MarkPtr>(found.begin(), found.end())) << str(query);
        // The same query twice: two lists, the same marks in the same order.
        const MarkSeqPtr first = index.find(query);
        const MarkSeqPtr second = index.find(query);
        EXPECT_NE(first, second);
        EXPECT_EQ(asVector(first), asVector(second)) << str(query);
    }
}
