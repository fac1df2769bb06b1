#pragma once

#include "common/util/Export.h"

// Only the value types of the geometry library: its algorithms stay in the
// sources that use them, so that this widely included header compiles quickly.
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include <cstdint>

namespace Corvane {
namespace PEL {

// A position in sheet units (0.3 mm), x to the right and y downward.
typedef boost::geometry::model::d2::point_xy<int32_t> Point;
// The points of one stroke in writing order.
typedef boost::geometry::model::linestring<Point> PointSeq;
// An axis-aligned box, minimum corner first; it includes its edges.
typedef boost::geometry::model::box<Point> BoundingBox;
// 0xAARRGGBB.
typedef uint32_t Colour;

// The envelope of nothing: any point combined into it gives that point's box.
CORVANE_EXPORT BoundingBox inverseBox();
// The envelope of the points; the inverse box when there are none.
CORVANE_EXPORT BoundingBox envelopeOf(const PointSeq& points);
// True when min <= max on both axes: the box encloses at least one point.
CORVANE_EXPORT bool isProper(const BoundingBox& box);
// Enlarges box to enclose other as well.
CORVANE_EXPORT void enlarge(BoundingBox& box, const BoundingBox& other);

// The one rule by which every result computed in double becomes a coordinate:
// truncation toward zero; values beyond the 32-bit range take the nearest
// limit, and NaN takes the lowest, so such a result lies off every sheet.
CORVANE_EXPORT int32_t truncToCoordinate(double value);

// Point transforms, in place. Integer arithmetic wraps at 32 bits.
CORVANE_EXPORT void reflectX(Point& p, int32_t a);
CORVANE_EXPORT void reflectY(Point& p, int32_t a);
CORVANE_EXPORT void translate(Point& p, int32_t dx, int32_t dy);
CORVANE_EXPORT void scale(Point& p, int32_t sx, int32_t sy);
CORVANE_EXPORT void scale(Point& p, double sx, double sy);
// t is the tangent of the shear angle.
CORVANE_EXPORT void shear2(Point& p, double t);
// Rotation about centre by the angle of cosine c and sine s.
CORVANE_EXPORT void rotate2(Point& p, double c, double s, const Point& centre);

// Box functions. outer is not changed.
CORVANE_EXPORT bool inside(BoundingBox& outer, const BoundingBox& inner);
CORVANE_EXPORT void translate(BoundingBox& box, int32_t dx, int32_t dy);
// The corners are scaled as they are and not re-ordered afterwards.
CORVANE_EXPORT void scale(BoundingBox& box, double sx, double sy);
// Turns the two corners only and takes their box: exact at multiples of 90
// degrees, smaller than the turned rectangle in between.
CORVANE_EXPORT void rotate(BoundingBox& box, double angle, const Point& centre);

// True when a segment of the stroke meets the box, edges included; a stroke of
// fewer than two points meets nothing.
CORVANE_EXPORT bool intersection(const BoundingBox& box, const PointSeq& points);
// The squared distance from p to the stroke; 0 for no points.
CORVANE_EXPORT int32_t distance(const Point& p, const PointSeq& points);
// The squared distance between two points, passed once through a square root
// and squared again in double, then truncated: for some sums one less than the
// exact sum (3 gives 2). The rotation's angle is computed from these values.
// A sum beyond the 32-bit range gives the largest value, as distance() does.
CORVANE_EXPORT int32_t distance2(const Point& p, const Point& q);
// True when p lies more than t outside the box on either axis, compared in
// double as the hit test compares; always for an inverse box.
CORVANE_EXPORT bool beyondBox(const Point& p, const BoundingBox& box, double t);
// The hit test of a click: a single point hits up to and including the
// tolerance, a segment only when it lies closer than the tolerance.
CORVANE_EXPORT bool hits(const Point& p, const PointSeq& points, double tolerance);

}  // namespace PEL
}  // namespace Corvane
