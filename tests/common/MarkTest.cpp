/*
 * Checks a mark on its own: its points, envelope, transforms, hit tests and copies, and its use
 * from two threads. Expectations compare the printed form of points or corners, so "(1, 2)(3, 4)"
 * fixes both the values and their order. Two ways to read while another thread writes are covered:
 * walking the list from sharePoints() without a lock, and holding m_mutex for as long as the
 * reference from getPoints() is in use.
 */
#include "support/PelBuilders.h"

#include "common/pel/Mark.h"

#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace Corvane::PEL;
using namespace Corvane;
using namespace Corvane::TEST;

TEST(Mark, StartsBlackEmptyAndUnselected)
{
    Mark mark(42);
    EXPECT_EQ(42u, mark.getPenId());
    EXPECT_EQ(0xFF000000u, mark.getColour());
    EXPECT_FALSE(mark.isSelected());
    EXPECT_TRUE(mark.getPoints().empty());
    // The empty envelope is inverted: its minimum corner holds the largest int32_t, its maximum
    // corner the smallest. Taking minimum and maximum with a first point then yields that point
    // for both corners.
    EXPECT_EQ("(2147483647, 2147483647)-(-2147483648, -2147483648)", str(mark.getEnvelope()));
}

TEST(Mark, EnvelopeFollowsAddedPoints)
{
    Mark mark(1);
    mark.addPoint(Point(3, 4));
    EXPECT_EQ("(3, 4)-(3, 4)", str(mark.getEnvelope()));
    mark.addPoint(Point(-1, 10));
    // Each corner mixes both points: -1 and 10 come from the second, 4 and 3 from the first.
    EXPECT_EQ("(-1, 4)-(3, 10)", str(mark.getEnvelope()));
    // A repeated point is kept: the model manager drops repeats itself.
    mark.addPoint(Point(-1, 10));
    EXPECT_EQ(3u, mark.getPoints().size());
    // Replacing the points must also shrink the envelope; one that only ever widened would still
    // reach from (-1, 4) to (7, 10).
    mark.setPoints(stroke({{7, 7}}));
    EXPECT_EQ("(7, 7)-(7, 7)", str(mark.getEnvelope()));
}

TEST(Mark, TransformsApplyToEveryPointAndRefreshTheEnvelope)
{
    struct Case {
        const char* what;
        PointSeq in;
        std::function<void(Mark&)> transform;
        const char* out;
    };
    // Results are cut towards zero, not rounded down: scaling (3, -3) by 0.5 gives 1.5 and -1.5,
    // stored as (1, -1). reflectX(10) mirrors y only, 2 * 10 - 7 = 13, and reflectY(10) mirrors x
    // only, 2 * 10 - 5 = 15.
    const Case cases[] = {
        {"translate", stroke({{1, 2}, {3, 4}}), [](Mark& m) { m.translate(10, -10); },
         "(11, -8)(13, -6)"},
        {"scale int", stroke({{1, 2}, {-3, 4}}), [](Mark& m) { m.scale(2, 3); }, "(2, 6)(-6, 12)"},
        {"scale double", stroke({{3, -3}, {5, 5}}), [](Mark& m) { m.scale(0.5, 0.5); },
         "(1, -1)(2, 2)"},
        {"rotate about centre", stroke({{10, 10}, {5, 5}}),
         [](Mark& m) { m.rotate(M_PI, Point(5, 5)); }, "(0, 0)(5, 5)"},
        // tan(pi/4) is just below 1: 9.99...98 truncates to 9.
        {"shear", stroke({{0, 10}, {10, 0}}), [](Mark& m) { m.shear(M_PI_4); }, "(9, 10)(10, 0)"},
        {"reflectX", stroke({{5, 7}}), [](Mark& m) { m.reflectX(10); }, "(5, 13)"},
        {"reflectY", stroke({{5, 7}}), [](Mark& m) { m.reflectY(10); }, "(15, 7)"},
        {"reflectX twice", stroke({{5, 7}, {-2, 9}}),
         [](Mark& m) {
             // Mirroring twice must lose nothing: about 3, y goes from 7 to -1 and back to 7, and
             // from 9 to -3 and back to 9.
             m.reflectX(3);
             m.reflectX(3);
         },
         "(5, 7)(-2, 9)"},
        {"translate by nothing", stroke({{1, 2}}), [](Mark& m) { m.translate(0, 0); }, "(1, 2)"},
        {"scale by one", stroke({{1, 2}}),
         [](Mark& m) {
             // Integer and floating arguments are both tried, as the two cases above show that
             // each has its own results to keep.
             m.scale(1, 1);
             m.scale(1.0, 1.0);
         },
         "(1, 2)"},
        {"no angle", stroke({{1, 2}}),
         [](Mark& m) {
             m.rotate(0.0, Point(9, 9));
             m.shear(0.0);
         },
         "(1, 2)"},
        {"empty mark", PointSeq(),
         [](Mark& m) {
             // With no points the envelope must stay inverted. Moving its stored corners along
             // would overflow at 2147483647 + 1.
             m.reflectX(4);
             m.translate(1, 1);
         },
         ""},
    };
    for (const Case& c : cases) {
        Mark mark(1);
        mark.setPoints(c.in);
        // The result is dropped on purpose: a mark that remembers its envelope has now worked it
        // out for the old points, so a transform that fails to refresh it shows up below.
        mark.getEnvelope();
        c.transform(mark);
        EXPECT_EQ(c.out, str(mark.getPoints())) << c.what;
        EXPECT_EQ(str(envelopeOf(mark.getPoints())), str(mark.getEnvelope())) << c.what;
    }
}

TEST(Mark, CopyIsIndependentAndKeepsFlagAndColour)
{
    MarkPtr original = markOf(stroke({{1, 1}, {2, 2}}), true);
    original->setColour(0xFF00FF00);
    Mark copy(*original);
    // Both changes come after the copy was made, so the copy must still have two points and be
    // selected.
    original->addPoint(Point(3, 3));
    original->setSelected(false);
    EXPECT_EQ("(1, 1)(2, 2)", str(copy.getPoints()));
    EXPECT_TRUE(copy.isSelected());
    EXPECT_EQ(0xFF00FF00u, copy.getColour());
    EXPECT_EQ(1u, copy.getPenId());
    EXPECT_EQ("(1, 1)-(2, 2)", str(copy.getEnvelope()));
}

// Copies and sharePoints() share the points until the mark changes them: each
// change must leave a list that was handed out as it was, and a copy's change
// must not reach the mark it came from.
TEST(Mark, SharedPointsStayAsTheyWereWhateverChanges)
{
    const struct {
        const char* what;
        std::function<void(Mark&)> change;
    } changes[] = {
        {"addPoint", [](Mark& m) { m.addPoint(Point(9, 9)); }},
        {"setPoints",
         [](Mark& m) {
             m.setPoints(stroke({{7, 7}}));
         }},
        {"translate", [](Mark& m) { m.translate(1, 1); }},
        {"scale int", [](Mark& m) { m.scale(2, 2); }},
        {"scale double", [](Mark& m) { m.scale(2.0, 0.5); }},
        {"rotate", [](Mark& m) { m.rotate(M_PI, Point(0, 0)); }},
        {"shear", [](Mark& m) { m.shear(M_PI_4); }},
        {"reflectX", [](Mark& m) { m.reflectX(4); }},
        {"reflectY", [](Mark& m) { m.reflectY(4); }},
        {"assigned",
         [](Mark& m) {
             // The right-hand mark is gone at the end of this statement, so the assigned mark must
             // keep hold of the points itself.
             m = *markOf(stroke({{5, 5}}));
         }},
    };
    const std::string before = "(1, 2)(3, 4)";
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        Mark mark(1);
        mark.setPoints(stroke({{1, 2}, {3, 4}}));
        // The handed-out list and the copy are both taken before the change, so the points have
        // several holders when it happens.
        const std::shared_ptr<const PointSeq> handedOut = mark.sharePoints();
        const Mark copy(mark);
        c.change(mark);
        // Guards the table itself: a change that did nothing would let the two checks after it
        // pass without proving anything.
        EXPECT_NE(before, str(mark.getPoints()));
        EXPECT_EQ(before, str(*handedOut));
        EXPECT_EQ(before, str(copy.getPoints()));

        // Now the copy's copy changes, while the one it came from must stay. The same change must
        // also give the same points as it did on the first mark.
        Mark second(copy);
        c.change(second);
        EXPECT_EQ(before, str(copy.getPoints()));
        EXPECT_EQ(str(mark.getPoints()), str(second.getPoints()));
    }
}

// A reader on another thread walks a list it was handed, holding no lock,
// while the mark is transformed and grows: it sees the list as it was.
TEST(Mark, SharedPointsReadWithoutALockWhileTheMarkChanges)
{
    Mark mark(1);
    for (int32_t i = 0; i < 1000; ++i)
        mark.addPoint(Point(i, i));
    std::atomic<int> torn{0};
    std::vector<boost::thread> readers;
    // Every point has x - y = the moves so far, and there is one point more
    // than 1000 for each move.
    for (int32_t moves = 0; moves < 20; ++moves) {
        const std::shared_ptr<const PointSeq> points = mark.sharePoints();
        // The list and the count are captured by value: the pointer keeps this list alive after
        // the mark has moved on to another, and moves goes on counting in the loop.
        readers.emplace_back([points, moves, &torn] {
            bool whole = points->size() == static_cast<std::size_t>(1000 + moves);
            for (const Point& p : *points)
                whole = whole && p.x() - p.y() == moves;
            if (!whole)
                ++torn;
        });
        mark.translate(1, 0);
        // The new point has to fit the next round's check. After the first move the old points are
        // (i + 1, i), and (1, 0) also has the difference 1, in a list of 1001.
        mark.addPoint(Point(moves + 1, 0));
    }
    // All readers must end before torn is read, and before it goes out of scope, since they hold a
    // reference to it.
    for (boost::thread& reader : readers)
        reader.join();
    EXPECT_EQ(0, torn.load());
}

TEST(Mark, AssignmentCopiesAndSelfAssignmentKeepsPoints)
{
    Mark target(7);
    target.addPoint(Point(9, 9));
    Mark source(8);
    source.setPoints(stroke({{1, 2}, {3, 4}}));
    source.setColour(0xFFFF0000);
    target = source;
    EXPECT_EQ(8u, target.getPenId());
    EXPECT_EQ(0xFFFF0000u, target.getColour());
    EXPECT_EQ("(1, 2)(3, 4)", str(target.getPoints()));
    EXPECT_EQ("(1, 2)-(3, 4)", str(target.getEnvelope()));

    // An assignment that emptied its target before copying would lose the points here, as source
    // and target are the same mark.
    Mark& alias = target;
    target = alias;
    EXPECT_EQ("(1, 2)(3, 4)", str(target.getPoints()));
}

TEST(Mark, HitTestsUseTheStrokeRules)
{
    MarkPtr dot = markOf(stroke({{0, 0}}));
    // The limit differs by shape: a single point is hit at a distance of exactly 22, while the
    // segment below is hit at 21 but not at 22.
    EXPECT_TRUE(dot->selected(Point(22, 0), 22));
    EXPECT_FALSE(dot->selected(Point(23, 0), 22));
    // A lone point has no segment to cross the box, so even a box around it does not intersect.
    EXPECT_FALSE(dot->intersection(box(-5, -5, 5, 5)));

    MarkPtr line = markOf(stroke({{0, 0}, {100, 0}}));
    EXPECT_TRUE(line->selected(Point(50, 21), 22));
    EXPECT_FALSE(line->selected(Point(50, 22), 22));
    EXPECT_TRUE(line->intersection(box(40, -5, 60, 5)));
    // The distance is squared: 3 above the segment gives 9.
    EXPECT_EQ(9, line->distance(Point(50, 3)));
    EXPECT_FALSE(line->isSelected());

    Mark empty(1);
    EXPECT_FALSE(empty.selected(Point(0, 0), 22));
    // The smallest int32_t is written as a subtraction because 2147483648 does not fit a 32-bit
    // int. The box starts where an empty envelope has its maximum corner, and still must not count
    // as a hit.
    EXPECT_FALSE(empty.intersection(box(-2147483647 - 1, -2147483647 - 1, 0, 0)));
}

// The mark passes over clicks far outside its envelope before walking its
// segments; that must never change an answer, least of all at the tolerance.
TEST(Mark, ClickTestAgreesWithTheStrokeHitTestEverywhere)
{
    // The last stroke has two equal points, a segment of no length.
    const PointSeq strokes[] = {stroke({{0, 0}}), stroke({{0, 0}, {100, 0}}),
                                stroke({{10, 10}, {40, 25}, {15, 60}}), stroke({{5, 5}, {5, 5}})};
    for (const PointSeq& points : strokes) {
        MarkPtr mark = markOf(points);
        // The grid reaches 40 beyond the outermost points, well past the tolerance of 22, so near
        // and far clicks both occur. It also meets the limit exactly: (0, -22) is 22 away from the
        // lone point.
        for (int32_t x = -40; x <= 140; ++x) {
            for (int32_t y = -40; y <= 100; y += 3) {
                const Point p(x, y);
                ASSERT_EQ(hits(p, points, 22.0), mark->selected(p, 22)) << str(points) << str(p);
            }
        }
    }
}

TEST(MarkDeathTest, InvalidPenIdStopsTheProgram)
{
    // The statement runs in a child process, and the text is matched as a pattern against what
    // that child writes to stderr.
    EXPECT_DEATH(Mark mark(C_PENID_INVALID),
                 "Assertion failed: penId != Corvane::PEL::C_PENID_INVALID");
}

// The worker appends while the main thread draws and measures: a reader that
// holds the mark's lock sees a whole, ordered sequence.
TEST(Mark, AppendingWhileReadingUnderTheLock)
{
    const int32_t count = 5000;
    MarkPtr mark = std::make_shared<Mark>(1);
    boost::thread writer([&] {
        for (int32_t i = 0; i < count; ++i)
            mark->addPoint(Point(i, -i));
    });
    bool ordered = true;
    std::size_t seen = 0;
    while (seen < static_cast<std::size_t>(count)) {
        // Held to the end of the loop body, since points refers into the mark. Were it released
        // before the envelope is read, the writer could append in between and the corner would no
        // longer match seen.
        boost::recursive_mutex::scoped_lock lock(mark->m_mutex);
        const PointSeq& points = mark->getPoints();
        for (std::size_t i = 0; i < points.size(); ++i)
            ordered = ordered && points[i].x() == static_cast<int32_t>(i);
        seen = points.size();
        if (seen > 0) {
            const BoundingBox envelope = mark->getEnvelope();
            // Point i has x = i, so five points must give a largest x of 4.
            ordered = ordered && envelope.max_corner().x() == static_cast<int32_t>(seen) - 1;
        }
        // Still called under the lock, which a recursive mutex lets the same thread take again.
        mark->selected(Point(5, -5), 22);
    }
    writer.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ("(0, -4999)-(4999, 0)", str(mark->getEnvelope()));
}
