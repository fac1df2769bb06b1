#include "zerOdori/drawing/InkPainter.h"

#include <algorithm>
#include <cmath>

namespace Corvane {
namespace HCI {

namespace {

const qreal C_DASH_ON = 5;
const qreal C_DASH_OFF = 5;
const qreal C_MIN_DASH_PIXELS = 3;
// Ink up to this wide is fine: drawn in the cheaper ways below, which look the
// same at this size.
const qreal C_FINE_PIXELS = 2;

qreal lengthOf(const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    return std::sqrt(d.x() * d.x() + d.y() * d.y());
}

}  // namespace

InkPainter::InkPainter(QPainter& painter)
    : m_painter(painter), m_scale(deviceScale(painter.worldTransform())), m_thin(isThin(m_scale))
{
}

qreal InkPainter::deviceScale(const QTransform& transform)
{
    return std::sqrt(std::abs(transform.determinant()));
}

bool InkPainter::isThin(qreal deviceScale)
{
    return C_MARK_WIDTH * deviceScale < 1.0;
}

QColor InkPainter::colourOf(PEL::Colour colour)
{
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF,
                  (colour >> 24) & 0xFF);
}

QColor InkPainter::selectedGrey()
{
    return QColor::fromRgbF(0.5, 0.5, 0.5, 1.0);
}

void InkPainter::setArea(const QRectF& area)
{
    m_area = area;
}

bool InkPainter::meets(const QPointF& a, const QPointF& b) const
{
    return m_area.isNull() ||
           (std::max(a.x(), b.x()) >= m_area.left() && std::min(a.x(), b.x()) <= m_area.right() &&
            std::max(a.y(), b.y()) >= m_area.top() && std::min(a.y(), b.y()) <= m_area.bottom());
}

void InkPainter::strokeMark(const PEL::Point* points, std::size_t count, PEL::Colour colour)
{
    const QColor ink = colourOf(colour);
    if (m_thin) {
        QPen pen(ink, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        pen.setCosmetic(true);
        stroke(points, count, pen);
    } else {
        // Below two pixels a round join looks no different from a cut corner
        // and costs an arc at every point.
        const Qt::PenJoinStyle join =
            C_MARK_WIDTH * m_scale < C_FINE_PIXELS ? Qt::BevelJoin : Qt::RoundJoin;
        stroke(points, count, QPen(ink, C_MARK_WIDTH, Qt::SolidLine, Qt::RoundCap, join));
    }
}

void InkPainter::strokeSelected(const PEL::Point* points, std::size_t count)
{
    QPen pen(selectedGrey(), C_MARK_WIDTH, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (C_MARK_WIDTH * m_scale < C_FINE_PIXELS) {
        // Dashes this fine are pixels: drawn as such, at once (a dash drawn
        // as a shape costs a shape a dash).
        pen = QPen(selectedGrey(), 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
        pen.setCosmetic(true);
    }
    const qreal shortest = C_MIN_DASH_PIXELS / m_scale;
    dashes(points, count, pen, std::max(C_DASH_ON, shortest), std::max(C_DASH_OFF, shortest));
}

void InkPainter::dashes(const PEL::Point* points, std::size_t count, const QPen& pen, qreal on,
                        qreal off)
{
    if (!polylineOf(points, count, pen.color())) {
        return;
    }
    // Dashed by hand, one line a dash: Qt's own dashing of a long path is
    // very slow, and a dash outside the area is left out.
    m_lines.clear();
    bool drawing = true;
    qreal left = on;
    for (std::size_t i = 0; i + 1 < m_scratch.size(); ++i) {
        const QPointF a = m_scratch[i];
        const QPointF b = m_scratch[i + 1];
        const qreal length = lengthOf(a, b);
        if (!meets(a, b)) {
            // Only the phase moves on.
            qreal rest = length;
            while (rest >= left) {
                rest -= left;
                drawing = !drawing;
                left = drawing ? on : off;
            }
            left -= rest;
            continue;
        }
        qreal done = 0;
        while (done < length) {
            const qreal step = std::min(left, length - done);
            if (drawing) {
                m_lines.emplace_back(a + (b - a) * (done / length),
                                     a + (b - a) * ((done + step) / length));
            }
            done += step;
            left -= step;
            if (left <= 0) {
                drawing = !drawing;
                left = drawing ? on : off;
            }
        }
    }
    m_painter.setRenderHint(QPainter::Antialiasing, !pen.isCosmetic());
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
}

void InkPainter::dot(const PEL::Point& point, const QColor& colour)
{
    const QPointF centre(point.x(), point.y());
    if (m_thin) {
        const QPointF pixel = m_painter.worldTransform().map(centre);
        m_painter.save();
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

bool InkPainter::polylineOf(const PEL::Point* points, std::size_t count, const QColor& colour)
{
    if (count == 1) {
        dot(points[0], colour);
    }
    if (count < 2) {
        return false;
    }
    simplify(points, count);
    return true;
}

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

void InkPainter::stroke(const PEL::Point* points, std::size_t count, const QPen& pen)
{
    if (!polylineOf(points, count, pen.color())) {
        return;
    }
    // A cosmetic pen draws pixels: antialiasing would fade them.
    m_painter.setRenderHint(QPainter::Antialiasing, !pen.isCosmetic());
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    // The runs of segments that meet the area, each one polyline.
    const std::size_t n = m_scratch.size();
    std::size_t i = 0;
    while (i + 1 < n) {
        while (i + 1 < n && !meets(m_scratch[i], m_scratch[i + 1])) {
            ++i;
        }
        std::size_t j = i;
        while (j + 1 < n && meets(m_scratch[j], m_scratch[j + 1])) {
            ++j;
        }
        if (j == i) {
            break;
        }
        m_painter.drawPolyline(m_scratch.data() + i, static_cast<int>(j - i + 1));
        i = j;
    }
}

}  // namespace HCI
}  // namespace Corvane
