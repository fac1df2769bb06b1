/*
 * Pins the integer geometry of points, boxes and strokes to exact results, rounding and overflow
 * included. Transforms change their argument in place; the integer ones wrap at 32 bits, while
 * those with real factors truncate toward zero and saturate. Boxes are handled through their two
 * corners, strokes through their segments, and distances stay squared. Points and boxes are
 * compared as text through str, which keeps failures readable.
 */
#include "support/PelBuilders.h"

#include "common/pel/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Corvane::PEL;
using namespace Corvane;
using namespace Corvane::TEST;

namespace {

const int32_t kMax = std::numeric_limits<int32_t>::max();
const int32_t kMin = std::numeric_limits<int32_t>::min();

// One in-place transform: a copy of in goes through transform and must then print like out.
struct PointCase {
    const char* what;
    Point in;
    std::function<void(Point&)> transform;
    Point out;
};

}  // namespace

TEST(PelGeometry, PointTransformsTruncateTowardZeroAndWrap)
{
    // Halves show the truncation: -7 * 1.5 = -10.5 becomes -10, and shearing (10, -5) by 0.5 gives
    // 7.5 and so 7. Rotation adds the centre back before it truncates: about the far centre x is
    // -166.57 + 1000 = 833.43, so 833, where truncating first would give 834. In integers
    // 0x40000000 * 2 wraps to the minimum, and the minimum negated stays the minimum.
    const PointCase cases[] = {
        {"reflectX", Point(5, 7), [](Point& p) { reflectX(p, 10); }, Point(5, 13)},
        {"reflectY", Point(5, 7), [](Point& p) { reflectY(p, 10); }, Point(15, 7)},
        {"translate", Point(1, 2), [](Point& p) { translate(p, 3, -4); }, Point(4, -2)},
        {"scale int", Point(3, -4), [](Point& p) { scale(p, 2, 3); }, Point(6, -12)},
        {"scale half", Point(3, -3), [](Point& p) { scale(p, 0.5, 0.5); }, Point(1, -1)},
        {"scale negative", Point(-7, 7), [](Point& p) { scale(p, 1.5, -1.5); }, Point(-10, -10)},
        {"shear", Point(10, 5), [](Point& p) { shear2(p, 0.5); }, Point(12, 5)},
        {"shear negative y", Point(10, -5), [](Point& p) { shear2(p, 0.5); }, Point(7, -5)},
        {"rotate 90", Point(10, 0),
         [](Point& p) { rotate2(p, std::cos(M_PI_2), std::sin(M_PI_2), Point(0, 0)); },
         Point(0, 10)},
        {"rotate 45", Point(10, 10),
         [](Point& p) { rotate2(p, std::cos(M_PI_4), std::sin(M_PI_4), Point(0, 0)); },
         Point(0, 14)},
        // sin(pi) is not exactly 0: -9.99...98 truncates to -9.
        {"rotate 180", Point(10, 10),
         [](Point& p) { rotate2(p, std::cos(M_PI), std::sin(M_PI), Point(0, 0)); }, Point(-10, -9)},
        {"rotate 180 about centre", Point(10, 10),
         [](Point& p) { rotate2(p, std::cos(M_PI), std::sin(M_PI), Point(5, 5)); }, Point(0, 0)},
        {"rotate about far centre", Point(100, 200),
         [](Point& p) { rotate2(p, std::cos(0.5), std::sin(0.5), Point(1000, 1500)); },
         Point(833, -72)},
        {"translate wraps", Point(kMax, kMin), [](Point& p) { translate(p, 1, -1); },
         Point(kMin, kMax)},
        {"scale int wraps", Point(0x40000000, 3), [](Point& p) { scale(p, 2, 1); }, Point(kMin, 3)},
        {"reflect wraps", Point(0, kMin), [](Point& p) { reflectX(p, 0); }, Point(0, kMin)},
        {"scale beyond range", Point(2000000000, -2000000000), [](Point& p) { scale(p, 2.0, 2.0); },
         Point(kMax, kMin)},
    };
    for (const PointCase& c : cases) {
        Point p = c.in;
        c.transform(p);
        EXPECT_EQ(str(c.out), str(p)) << c.what;
    }
}

TEST(PelGeometry, DoubleToCoordinateRule)
{
    // A plain cast of a value outside the 32-bit range is undefined in C++, so the rule sets the
    // outcome: too large gives the maximum, too small the minimum, and NaN the minimum as well.
    const std::pair<double, int32_t> cases[] = {
        {1.5, 1},
        {-1.5, -1},
        {0.999, 0},
        {-0.999, 0},
        {2147483647.9, kMax},
        {3e9, kMax},
        {-2147483648.9, kMin},
        {-3e9, kMin},
        {std::numeric_limits<double>::infinity(), kMax},
        {-std::numeric_limits<double>::infinity(), kMin},
        {std::nan(""), kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, truncToCoordinate(c.first)) << c.first;
}

TEST(PelGeometry, BoxTransforms)
{
    struct Case {
        const char* what;
        BoundingBox in;
        std::function<void(BoundingBox&)> transform;
        BoundingBox out;
    };
    // Each corner is moved as a point. Scaling (3, -3)-(7, 9) by 0.5 gives 1.5, -1.5, 3.5 and 4.5,
    // cut to 1, -1, 3 and 4. Rotation, unlike scaling, puts the corners in order again: at 90
    // degrees (10, 10) goes to (-10, 10), so -10 becomes the new minimum x.
    const Case cases[] = {
        {"translate", box(0, 0, 10, 10), [](BoundingBox& b) { translate(b, -3, 4); },
         box(-3, 4, 7, 14)},
        {"scale", box(3, -3, 7, 9), [](BoundingBox& b) { scale(b, 0.5, 0.5); }, box(1, -1, 3, 4)},
        // Not re-ordered: the minimum ends up above the maximum.
        {"scale negative", box(2, 4, 6, 8), [](BoundingBox& b) { scale(b, -1.0, 0.5); },
         box(-2, 2, -6, 4)},
        // Two corners only: the rotated square reaches x = -7 but the box stops at 0.
        {"rotate 45", box(0, 0, 10, 10), [](BoundingBox& b) { rotate(b, M_PI_4, Point(0, 0)); },
         box(0, 0, 0, 14)},
        {"rotate 90", box(0, 0, 10, 10), [](BoundingBox& b) { rotate(b, M_PI_2, Point(0, 0)); },
         box(-10, 0, 0, 10)},
    };
    for (const Case& c : cases) {
        BoundingBox b = c.in;
        c.transform(b);
        EXPECT_EQ(str(c.out), str(b)) << c.what;
    }
}

TEST(PelGeometry, InsideComparesTheFourCoordinates)
{
    struct Case {
        BoundingBox outer;
        BoundingBox inner;
        bool inside;
    };
    // Shared edges count as inside. The minimum is compared only with the outer minimum and the
    // maximum only with the outer maximum, so an inner maximum x of -2 passes although it lies
    // left of the outer box.
    const Case cases[] = {
        {box(0, 0, 10, 10), box(0, 0, 10, 10), true},
        {box(0, 0, 10, 10), box(2, 3, 4, 5), true},
        {box(0, 0, 10, 10), box(0, 0, 11, 10), false},
        {box(0, 0, 10, 10), box(-1, 0, 10, 10), false},
        {box(0, 0, 10, 10), box(0, 0, 10, 11), false},
        {box(0, 0, 10, 10), box(0, -1, 10, 10), false},
        // Inverted inner boxes pass whenever the four comparisons do.
        {box(0, 0, 10, 10), box(8, 8, 2, 2), true},
        {box(0, 0, 10, 10), box(8, 8, -2, 2), true},
        // The sheet box of a sheet without paper holds nothing.
        {box(0, 0, -1, -1), box(0, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        // The copy is printed again after the call to prove that the outer box stays unchanged.
        BoundingBox outer = c.outer;
        EXPECT_EQ(c.inside, inside(outer, c.inner)) << str(c.outer) << " " << str(c.inner);
        EXPECT_EQ(str(c.outer), str(outer));
    }
}

TEST(PelGeometry, EnvelopeOfPoints)
{
    // Without points the minimum stays at the largest coordinate and the maximum at the smallest,
    // so whatever is merged in later replaces both.
    EXPECT_EQ(str(box(kMax, kMax, kMin, kMin)), str(envelopeOf(PointSeq())));
    EXPECT_EQ(str(inverseBox()), str(envelopeOf(PointSeq())));
    EXPECT_EQ("(3, 4)-(3, 4)", str(envelopeOf(stroke({{3, 4}}))));
    EXPECT_EQ("(-1, 4)-(3, 10)", str(envelopeOf(stroke({{3, 4}, {-1, 10}}))));
    // A box is proper while its minimum does not exceed its maximum, so a single point still
    // counts.
    EXPECT_FALSE(isProper(inverseBox()));
    EXPECT_TRUE(isProper(box(3, 4, 3, 4)));
}

TEST(PelGeometry, EnlargeTakesMinimaAndMaxima)
{
    BoundingBox b = box(0, 0, 5, 5);
    enlarge(b, inverseBox());
    EXPECT_EQ("(0, 0)-(5, 5)", str(b));
    // The result can mix both boxes: the minimum x of -2 comes from the new box, the minimum y of
    // 0 from the old one.
    enlarge(b, box(-2, 3, 4, 9));
    EXPECT_EQ("(-2, 0)-(5, 9)", str(b));
    BoundingBox empty = inverseBox();
    enlarge(empty, box(1, 2, 3, 4));
    EXPECT_EQ("(1, 2)-(3, 4)", str(empty));
}

TEST(PelGeometry, StrokeAgainstBox)
{
    struct Case {
        const char* what;
        PointSeq points;
        BoundingBox b;
        bool meets;
    };
    const BoundingBox square = box(0, 0, 10, 10);
    // Only segments can meet the box, and touching is enough. A single point has no segment and so
    // does not meet, while a repeated point forms one of zero length that can. The line x + y = 0
    // touches the corner (0, 0), and x + y = -1 passes it by. Between the smallest and the largest
    // coordinate the difference no longer fits in 32 bits.
    const Case cases[] = {
        {"short of the edge", stroke({{-5, 5}, {-1, 5}}), square, false},
        {"ends on the edge", stroke({{-5, 5}, {0, 5}}), square, true},
        {"single point inside", stroke({{5, 5}}), square, false},
        {"no points", PointSeq(), square, false},
        {"repeated point inside", stroke({{5, 5}, {5, 5}}), square, true},
        {"repeated point on a corner", stroke({{10, 10}, {10, 10}}), square, true},
        {"repeated point outside", stroke({{11, 5}, {11, 5}}), square, false},
        {"crosses from outside to outside", stroke({{-5, -5}, {15, 15}}), square, true},
        {"touches a corner only", stroke({{-5, 5}, {5, -5}}), square, true},
        {"cuts a corner", stroke({{-5, 6}, {6, -5}}), square, true},
        {"passes the corner", stroke({{-6, 5}, {5, -6}}), square, false},
        {"along an edge", stroke({{-5, 10}, {20, 10}}), square, true},
        {"beyond the far side", stroke({{20, 20}, {30, 30}}), square, false},
        {"only the last segment", stroke({{20, 0}, {20, 20}, {5, 20}, {5, 5}}), square, true},
        {"degenerate box", stroke({{0, 5}, {10, 5}}), box(5, 5, 5, 5), true},
        {"far coordinates", stroke({{kMin, 5}, {kMax, 5}}), square, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.meets, intersection(c.b, c.points)) << c.what;
}

TEST(PelGeometry, HitTestAtAndAroundTheTolerance)
{
    struct Case {
        PointSeq points;
        Point p;
        bool hit;
    };
    // A tolerance of 22 means 484 in squared distance: (15, 15) lies at 450 and hits, (16, 16) at
    // 512 and misses.
    const PointSeq dot = stroke({{0, 0}});
    const PointSeq line = stroke({{0, 0}, {100, 0}});
    // This segment is 4000000000 long, past the 32-bit range, and its squared length of 1.6e19 is
    // past the signed 64-bit range too.
    const PointSeq tall = stroke({{0, -2000000000}, {0, 2000000000}});
    const Case cases[] = {
        {PointSeq(), Point(0, 0), false},
        // One point: the tolerance itself counts.
        {dot, Point(22, 0), true},
        {dot, Point(0, -22), true},
        {dot, Point(23, 0), false},
        {dot, Point(15, 15), true},
        {dot, Point(16, 16), false},
        // Segments: the tolerance itself does not count.
        {line, Point(50, 21), true},
        {line, Point(50, -21), true},
        {line, Point(50, 22), false},
        {line, Point(-21, 0), true},
        {line, Point(-22, 0), false},
        {line, Point(-23, 0), false},
        {line, Point(121, 0), true},
        {line, Point(122, 0), false},
        // The foot of the perpendicular is truncated to (4, 0), 500 away;
        // the exact projection would be 465 away and hit.
        {stroke({{0, 0}, {5, 1}}), Point(0, 22), false},
        // Products far beyond 32 bits.
        {tall, Point(21, 0), true},
        {tall, Point(22, 5), false},
        {tall, Point(-21, 1999999999), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, hits(c.p, c.points, 22.0)) << str(c.points) << " " << str(c.p);
}

TEST(PelGeometry, SquaredDistanceToStroke)
{
    struct Case {
        PointSeq points;
        Point p;
        int32_t distance;
    };
    // The result is the smallest squared distance over the segments. Past an end the end point
    // counts: (-3, 4) gives 9 + 16 = 25. No points give 0, the same as lying on the stroke, and
    // 100000 squared saturates.
    const Case cases[] = {
        {PointSeq(), Point(7, 7), 0},
        {stroke({{3, 4}}), Point(0, 0), 25},
        {stroke({{0, 0}, {100, 0}}), Point(50, 3), 9},
        {stroke({{0, 0}, {100, 0}}), Point(-3, 4), 25},
        {stroke({{0, 0}, {100, 0}}), Point(103, -4), 25},
        {stroke({{0, 0}, {5, 1}}), Point(0, 22), 500},
        {stroke({{100, 100}, {0, 0}, {100, 0}}), Point(50, 2), 4},
        {stroke({{100000, 0}}), Point(0, 0), kMax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.distance, distance(c.p, c.points)) << str(c.points) << " " << str(c.p);
}

// The square root and the square again lose the last unit of some sums; the
// rotation's angle is computed from exactly these values. Sums beyond the
// 32-bit range saturate instead of wrapping.
TEST(PelGeometry, SquaredDistanceBetweenPointsThroughTheRoot)
{
    // 46340 squared is 2147395600 and still fits, 46341 squared is 2147488281 and does not. The
    // squared root is truncated, so the exact sum 13 for (2, 3) comes back as 12.
    const struct {
        Point p;
        Point q;
        int32_t distance;
    } cases[] = {
        {Point(0, 0), Point(0, 0), 0},
        {Point(0, 0), Point(3, 4), 25},
        {Point(3, 4), Point(0, 0), 25},
        {Point(-3, -4), Point(0, 0), 25},
        {Point(0, 0), Point(1, 1), 2},
        {Point(0, 0), Point(1, 0), 1},
        // sqrt(13) squared is 12.999999999999998, sqrt(18) squared 17.999999999999996.
        {Point(0, 0), Point(2, 3), 12},
        {Point(10, 10), Point(13, 13), 17},
        {Point(0, 0), Point(2121, 3000), 2121 * 2121 + 3000 * 3000},
        {Point(0, 0), Point(46340, 0), 46340 * 46340},
        {Point(0, 0), Point(46341, 0), kMax},
        {Point(kMin, kMin), Point(kMax, kMax), kMax},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.distance, distance2(c.p, c.q)) << str(c.p) << " " << str(c.q);
}
