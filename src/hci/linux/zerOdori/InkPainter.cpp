/*
 * Draws marks through a QPainter in one of two styles: cosmetic one-pixel lines when a mark would
 * come out narrower than a pixel, otherwise lines of C_MARK_WIDTH sheet units. Scale and style are
 * taken from the painter's transform once, at construction, so a changed transform needs a new
 * InkPainter. The public strokes build a pen for stroke(), which sends a lone point to dot() and
 * thins longer input into the shared m_scratch before drawing. The pen, brush and antialiasing
 * hint it sets stay on the painter.
 */
#include "zerOdori/InkPainter.h"

#include <algorithm>
#include <cmath>

namespace Corvane {
namespace HCI {

namespace {

// Dashed polylines longer than this are stroked in pieces.
const std::size_t C_DASH_PIECE = 256;
const qreal C_DASH_ON = 5;
const qreal C_DASH_OFF = 5;
// Keeps dashes visible when zoomed out: at scale 0.2 a dash of 5 units would be 1 pixel, and is
// raised to 2.
const qreal C_MIN_DASH_PIXELS = 2;

qreal lengthOf(const QPointF* points, std::size_t count)
{
    qreal length = 0;
    for (std::size_t i = 1; i < count; ++i) {
        const QPointF d = points[i] - points[i - 1];
        length += std::sqrt(d.x() * d.x() + d.y() * d.y());
    }
    return length;
}

}  // namespace

InkPainter::InkPainter(QPainter& painter)
    : m_painter(painter), m_scale(deviceScale(painter.worldTransform())), m_thin(isThin(m_scale))
{
}

// The root of the area factor: scaling by 2 gives determinant 4 and so 2. Rotation does not alter
// it, and abs() covers mirrored transforms.
qreal InkPainter::deviceScale(const QTransform& transform)
{
    return std::sqrt(std::abs(transform.determinant()));
}

bool InkPainter::isThin(qreal deviceScale)
{
    return C_MARK_WIDTH * deviceScale < 1.0;
}

// Alpha is the top byte, then red, green, blue: 0xFF102030 gives red 16, green 32, blue 48, alpha
// 255.
QColor InkPainter::colourOf(PEL::Colour colour)
{
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF,
                  (colour >> 24) & 0xFF);
}

QColor InkPainter::selectedGrey()
{
    return QColor::fromRgbF(0.5, 0.5, 0.5, 1.0);
}

void InkPainter::strokeMark(const PEL::Point* points, std::size_t count, PEL::Colour colour)
{
    const QColor ink = colourOf(colour);
    if (m_thin) {
        QPen pen(ink, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        pen.setCosmetic(true);
        stroke(points, count, pen, 0);
    } else {
        stroke(points, count, QPen(ink, C_MARK_WIDTH, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin),
               0);
    }
}

void InkPainter::strokeSelected(const PEL::Point* points, std::size_t count)
{
    if (m_thin) {
        QPen pen(selectedGrey(), 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setCosmetic(true);
        pen.setDashPattern({std::max(C_DASH_ON * m_scale, C_MIN_DASH_PIXELS),
                            std::max(C_DASH_OFF * m_scale, C_MIN_DASH_PIXELS)});
        // Cosmetic dashes are measured in pixels.
        stroke(points, count, pen, 1.0 / m_scale);
    } else {
        // Qt measures dashes in pen widths; these are given in sheet units.
        QPen pen(selectedGrey(), C_MARK_WIDTH, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setDashPattern({C_DASH_ON / C_MARK_WIDTH, C_DASH_OFF / C_MARK_WIDTH});
        stroke(points, count, pen, C_MARK_WIDTH);
    }
}

void InkPainter::dot(const PEL::Point& point, const QColor& colour)
{
    const QPointF centre(point.x(), point.y());
    if (m_thin) {
        const QPointF pixel = m_painter.worldTransform().map(centre);
        m_painter.save();
        // The point is already mapped, so the transform is dropped to fill exactly one device
        // pixel; floor also picks the right pixel for negative coordinates.
        m_painter.resetTransform();
        m_painter.fillRect(QRectF(std::floor(pixel.x()), std::floor(pixel.y()), 1, 1), colour);
        m_painter.restore();
        return;
    }
    // A zero-length line draws nothing in Qt: the round cap's dot by hand.
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(colour);
    m_painter.drawEllipse(centre, C_MARK_WIDTH / 2, C_MARK_WIDTH / 2);
}

// Needs at least one point. Drops points closer than half a device pixel to the last one kept, so
// small steps still add up; at scale 2 that is 0.25 units, compared squared as 0.0625. The final
// point is kept regardless, so the line ends where the mark does.
void InkPainter::simplify(const PEL::Point* points, std::size_t count)
{
    const qreal step = m_scale > 0 ? 0.5 / m_scale : 0;
    const qreal finest = step * step;
    m_scratch.clear();
    m_scratch.reserve(count);
    m_scratch.emplace_back(points[0].x(), points[0].y());
    for (std::size_t i = 1; i < count; ++i) {
        const QPointF p(points[i].x(), points[i].y());
        const QPointF d = p - m_scratch.back();
        if (i + 1 == count || d.x() * d.x() + d.y() * d.y() >= finest) {
            m_scratch.push_back(p);
        }
    }
}

void InkPainter::stroke(const PEL::Point* points, std::size_t count, const QPen& pen,
                        qreal dashUnit)
{
    if (count == 0) {
        return;
    }
    if (count == 1) {
        dot(points[0], pen.color());
        return;
    }
    simplify(points, count);
    m_painter.setRenderHint(QPainter::Antialiasing, !m_thin);
    m_painter.setBrush(Qt::NoBrush);
    if (dashUnit <= 0 || m_scratch.size() <= C_DASH_PIECE) {
        m_painter.setPen(pen);
        m_painter.drawPolyline(m_scratch.data(), static_cast<int>(m_scratch.size()));
        return;
    }
    QPen piece = pen;
    qreal offset = 0;
    // Neighbouring pieces share a point, so no gap opens: 600 points are drawn as 0 to 256, 256 to
    // 512 and 512 to 599. The condition stops before a piece of one point.
    for (std::size_t from = 0; from + 1 < m_scratch.size(); from += C_DASH_PIECE) {
        const std::size_t n = std::min(C_DASH_PIECE + 1, m_scratch.size() - from);
        piece.setDashOffset(offset);
        m_painter.setPen(piece);
        m_painter.drawPolyline(m_scratch.data() + from, static_cast<int>(n));
        // Carries the dash phase into the next piece, converted from sheet units to the pen's dash
        // units; without it the pattern would restart at each join.
        offset += lengthOf(m_scratch.data() + from, n) / dashUnit;
    }
}

}  // namespace HCI
}  // namespace Corvane
