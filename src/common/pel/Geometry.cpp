#include "common/pel/Geometry.h"

// The containment test's header includes a deprecated Boost header of its own.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/algorithms/covered_by.hpp>
#include <boost/geometry/algorithms/envelope.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Corvane {
namespace PEL {

namespace {

// Differences of two coordinates need 33 bits and their products 66, so the
// hit tests compute in 128 bits: exact for every coordinate, never overflowing.
typedef __int128 Wide;

// Sheet arithmetic wraps at 32 bits; unsigned arithmetic does so without
// undefined behaviour, and the conversion back is modular.
inline int32_t wrapped(uint32_t value)
{
    return static_cast<int32_t>(value);
}

inline int32_t addWrapping(int32_t a, int32_t b)
{
    return wrapped(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t subWrapping(int32_t a, int32_t b)
{
    return wrapped(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int32_t mulWrapping(int32_t a, int32_t b)
{
    return wrapped(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

inline int64_t difference(int32_t a, int32_t b)
{
    return static_cast<int64_t>(a) - static_cast<int64_t>(b);
}

inline Wide square(int64_t v)
{
    return static_cast<Wide>(v) * v;
}

inline Wide squaredBetween(const Point& p, const Point& q)
{
    return square(difference(p.x(), q.x())) + square(difference(p.y(), q.y()));
}

// The squared distance from p to the segment (a, b), measured to the foot of
// the perpendicular truncated toward a, not to the exact projection.
Wide squaredToSegment(const Point& p, const Point& a, const Point& b)
{
    const int64_t vx = difference(b.x(), a.x());
    const int64_t vy = difference(b.y(), a.y());
    const int64_t wx = difference(p.x(), a.x());
    const int64_t wy = difference(p.y(), a.y());
    const Wide c1 = static_cast<Wide>(wx) * vx + static_cast<Wide>(wy) * vy;
    if (c1 <= 0)
        return squaredBetween(p, a);
    const Wide c2 = static_cast<Wide>(vx) * vx + static_cast<Wide>(vy) * vy;
    if (c2 <= c1)
        return squaredBetween(p, b);
    const double k = static_cast<double>(c1) / static_cast<double>(c2);
    // 0 < k < 1, so the foot lies between a and b and its offsets fit easily.
    const int64_t fx = a.x() + static_cast<int64_t>(static_cast<double>(vx) * k);
    const int64_t fy = a.y() + static_cast<int64_t>(static_cast<double>(vy) * k);
    return square(p.x() - fx) + square(p.y() - fy);
}

// True when, on one axis, p lies more than t beyond both end points on the
// same side: the segment cannot be within the tolerance.
inline bool beyondBoth(int32_t p, int32_t a, int32_t b, double t)
{
    const double dp = p, da = a, db = b;
    return (da - t > dp && db - t > dp) || (dp > da + t && dp > db + t);
}

bool beyondEdges(int32_t p, int32_t lo, int32_t hi, double t)
{
    const double dp = p;
    return static_cast<double>(lo) - t > dp || dp > static_cast<double>(hi) + t;
}

bool segmentHits(const Point& p, const Point& a, const Point& b, double t)
{
    if (beyondBoth(p.x(), a.x(), b.x(), t) || beyondBoth(p.y(), a.y(), b.y(), t))
        return false;
    return t * t > static_cast<double>(squaredToSegment(p, a, b));
}

bool singlePointHits(const Point& p, const Point& q, double t)
{
    const double dx = static_cast<double>(std::llabs(difference(q.x(), p.x())));
    const double dy = static_cast<double>(std::llabs(difference(q.y(), p.y())));
    if (dx > t || dy > t)
        return false;
    return dx * dx + dy * dy <= t * t;
}

// One step of Liang-Barsky clipping: narrows [t0, t1] by one edge of the box;
// false when the segment lies wholly outside that edge.
bool clipEdge(double p, double q, double& t0, double& t1)
{
    if (p < 0) {
        const double r = q / p;
        if (r > t1)
            return false;
        if (r > t0)
            t0 = r;
    } else if (p > 0) {
        const double r = q / p;
        if (r < t0)
            return false;
        if (r < t1)
            t1 = r;
    } else if (q < 0) {
        return false;
    }
    return true;
}

bool segmentMeetsBox(const BoundingBox& box, const Point& a, const Point& b)
{
    const double dx = static_cast<double>(difference(b.x(), a.x()));
    const double dy = static_cast<double>(difference(b.y(), a.y()));
    const Point& lo = box.min_corner();
    const Point& hi = box.max_corner();
    double t0 = 0.0;
    double t1 = 1.0;
    return clipEdge(-dx, static_cast<double>(difference(a.x(), lo.x())), t0, t1) &&
           clipEdge(dx, static_cast<double>(difference(hi.x(), a.x())), t0, t1) &&
           clipEdge(-dy, static_cast<double>(difference(a.y(), lo.y())), t0, t1) &&
           clipEdge(dy, static_cast<double>(difference(hi.y(), a.y())), t0, t1);
}

}  // namespace

BoundingBox inverseBox()
{
    const int32_t hi = std::numeric_limits<int32_t>::max();
    const int32_t lo = std::numeric_limits<int32_t>::min();
    return BoundingBox(Point(hi, hi), Point(lo, lo));
}

BoundingBox envelopeOf(const PointSeq& points)
{
    BoundingBox box;
    boost::geometry::envelope(points, box);
    return box;
}

bool isProper(const BoundingBox& box)
{
    return box.min_corner().x() <= box.max_corner().x() &&
           box.min_corner().y() <= box.max_corner().y();
}

// Corner by corner rather than the library's expand, which would take an
// inverse box's corners as points and grow to the whole plane.
void enlarge(BoundingBox& box, const BoundingBox& other)
{
    Point& lo = box.min_corner();
    Point& hi = box.max_corner();
    lo.x(std::min(lo.x(), other.min_corner().x()));
    lo.y(std::min(lo.y(), other.min_corner().y()));
    hi.x(std::max(hi.x(), other.max_corner().x()));
    hi.y(std::max(hi.y(), other.max_corner().y()));
}

int32_t truncToCoordinate(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<int32_t>::min();
    if (value >= 2147483648.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483649.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

void reflectX(Point& p, int32_t a)
{
    p.y(subWrapping(mulWrapping(2, a), p.y()));
}

void reflectY(Point& p, int32_t a)
{
    p.x(subWrapping(mulWrapping(2, a), p.x()));
}

void translate(Point& p, int32_t dx, int32_t dy)
{
    p.x(addWrapping(p.x(), dx));
    p.y(addWrapping(p.y(), dy));
}

void scale(Point& p, int32_t sx, int32_t sy)
{
    p.x(mulWrapping(p.x(), sx));
    p.y(mulWrapping(p.y(), sy));
}

void scale(Point& p, double sx, double sy)
{
    p.x(truncToCoordinate(p.x() * sx));
    p.y(truncToCoordinate(p.y() * sy));
}

void shear2(Point& p, double t)
{
    p.x(truncToCoordinate(p.x() + p.y() * t));
}

void rotate2(Point& p, double c, double s, const Point& centre)
{
    const double x = p.x();
    const double y = p.y();
    const double cx = centre.x();
    const double cy = centre.y();
    p.x(truncToCoordinate(((x * c - y * s) + cx * (1 - c)) + cy * s));
    p.y(truncToCoordinate(((x * s + y * c) + cy * (1 - c)) - cx * s));
}

bool inside(BoundingBox& outer, const BoundingBox& inner)
{
    return boost::geometry::covered_by(inner, outer);
}

void translate(BoundingBox& box, int32_t dx, int32_t dy)
{
    translate(box.min_corner(), dx, dy);
    translate(box.max_corner(), dx, dy);
}

void scale(BoundingBox& box, double sx, double sy)
{
    scale(box.min_corner(), sx, sy);
    scale(box.max_corner(), sx, sy);
}

void rotate(BoundingBox& box, double angle, const Point& centre)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    Point a = box.min_corner();
    Point b = box.max_corner();
    rotate2(a, c, s, centre);
    rotate2(b, c, s, centre);
    box.min_corner() = Point(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    box.max_corner() = Point(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
}

bool intersection(const BoundingBox& box, const PointSeq& points)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (segmentMeetsBox(box, points[i - 1], points[i]))
            return true;
    }
    return false;
}

int32_t distance(const Point& p, const PointSeq& points)
{
    if (points.empty())
        return 0;
    Wide best = points.size() == 1 ? squaredBetween(p, points[0])
                                   : squaredToSegment(p, points[0], points[1]);
    for (std::size_t i = 2; i < points.size(); ++i)
        best = std::min(best, squaredToSegment(p, points[i - 1], points[i]));
    const Wide limit = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::min(best, limit));
}

int32_t distance2(const Point& p, const Point& q)
{
    const double root = std::sqrt(static_cast<double>(squaredBetween(p, q)));
    return truncToCoordinate(root * root);
}

bool beyondBox(const Point& p, const BoundingBox& box, double t)
{
    return beyondEdges(p.x(), box.min_corner().x(), box.max_corner().x(), t) ||
           beyondEdges(p.y(), box.min_corner().y(), box.max_corner().y(), t);
}

bool hits(const Point& p, const PointSeq& points, double tolerance)
{
    if (points.empty())
        return false;
    if (points.size() == 1)
        return singlePointHits(p, points[0], tolerance);
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (segmentHits(p, points[i - 1], points[i], tolerance))
            return true;
    }
    return false;
}

}  // namespace PEL
}  // namespace Corvane
