#pragma once

#include "common/pel/Geometry.h"

#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <cstddef>
#include <vector>

namespace Corvane {
namespace HCI {

// How ink is stroked on every sheet picture, at the scale of the painter it is
// given (its world transform maps sheet units to device pixels):
// - a mark: its polyline 4 sheet units wide, round caps and joins, in its own
//   colour; one point is a round dot 4 across;
// - a selected mark: the same polyline dashed 5 on, 5 off, in grey;
// - never thinner than one device pixel: where 4 sheet units are less than a
//   pixel, the polyline is a 1-pixel line in the full colour, without
//   antialiasing (dashes at least 2 pixels long); where they are a pixel or
//   more, nothing differs from the above.
// Points closer than half a pixel to the last one drawn are left out, which
// looks the same. Given an area (setArea), only the runs of segments that
// meet it are stroked, so a tile costs what lies in it. Dashes are at least 3
// pixels on and off, each drawn as a line of its own: Qt's dashing of one
// very long path is very slow.
//
// One InkPainter serves one painter on one thread; it keeps a scratch buffer.
class InkPainter {
public:
    static constexpr qreal C_MARK_WIDTH = 4;

    // The painter's transform is read here: set it first.
    explicit InkPainter(QPainter& painter);

    // Strokes only what meets this area (sheet units); none: everything.
    void setArea(const QRectF& area);

    void strokeMark(const PEL::Point* points, std::size_t count, PEL::Colour colour);
    void strokeSelected(const PEL::Point* points, std::size_t count);

    // Device pixels per sheet unit of a transform (also when it turns).
    static qreal deviceScale(const QTransform& transform);
    // True when a 4-unit line is thinner than a pixel at that scale.
    static bool isThin(qreal deviceScale);
    static QColor colourOf(PEL::Colour colour);
    static QColor selectedGrey();

private:
    void stroke(const PEL::Point* points, std::size_t count, const QPen& pen);
    // The polyline in dashes `on` long, `off` apart (sheet units), each
    // drawn as a line with the pen.
    void dashes(const PEL::Point* points, std::size_t count, const QPen& pen, qreal on, qreal off);
    void dot(const PEL::Point& point, const QColor& colour);
    // A mark of one point is drawn as its dot, and false; a mark of none is
    // nothing, and false; else true with its points to draw in m_scratch.
    bool polylineOf(const PEL::Point* points, std::size_t count, const QColor& colour);
    // The points kept for drawing, as floats, into m_scratch.
    void simplify(const PEL::Point* points, std::size_t count);
    bool meets(const QPointF& a, const QPointF& b) const;

    QPainter& m_painter;
    qreal m_scale;
    bool m_thin;
    QRectF m_area;
    std::vector<QPointF> m_scratch;
    std::vector<QLineF> m_lines;
};

}  // namespace HCI
}  // namespace Corvane
