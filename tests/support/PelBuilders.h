/*
 * Turns geometry into strings and builds it from short literals, so that tests can compare shapes
 * as text. Boxes and sequences are spelled with the text of a single point, and pointsOf() applies
 * the sequence form to a mark.
 */
#pragma once

// Small helpers shared by the document model's tests: readable text for
// points and boxes, and quick builders of strokes and marks.

#include "common/pel/Geometry.h"
#include "common/pel/Mark.h"

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace Corvane {
namespace TEST {

using PEL::BoundingBox;
using PEL::Mark;
using PEL::MarkPtr;
using PEL::Point;
using PEL::PointSeq;

inline std::string str(const Point& p)
{
    std::ostringstream os;
    os << "(" << p.x() << ", " << p.y() << ")";
    return os.str();
}

inline std::string str(const BoundingBox& b)
{
    return str(b.min_corner()) + "-" + str(b.max_corner());
}

// No separator is put between points: (1, 2) and (3, 4) give "(1, 2)(3, 4)", and an empty sequence
// gives "".
inline std::string str(const PointSeq& points)
{
    std::string text;
    for (const Point& p : points)
        text += str(p);
    return text;
}

inline BoundingBox box(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    return BoundingBox(Point(x0, y0), Point(x1, y1));
}

inline PointSeq stroke(std::initializer_list<std::pair<int32_t, int32_t>> xy)
{
    PointSeq points;
    for (const auto& p : xy)
        points.push_back(Point(p.first, p.second));
    return points;
}

inline MarkPtr markOf(const PointSeq& points, bool selected = false)
{
    MarkPtr mark = std::make_shared<Mark>(1);
    mark->setPoints(points);
    mark->setSelected(selected);
    return mark;
}

// The mark's mutex is held until the text is built, so a thread that takes it to change the points
// cannot do so halfway.
inline std::string pointsOf(const MarkPtr& mark)
{
    boost::recursive_mutex::scoped_lock lock(mark->m_mutex);
    return str(mark->getPoints());
}

}  // namespace TEST
}  // namespace Corvane
