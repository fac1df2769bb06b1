/*
 * Paints marks and selection decorations in sheet units, and converts between image and sheet
 * units by the zoom. Ink goes through an InkPainter made for each mark, while outlines start from
 * a box grown by one unit. Drawing grabbers also records their squares and kinds, which
 * selectGrabber() searches later, so a hit test answers for the grabbers drawn last. The zoom is
 * held twice, as m_zoom for integer conversions and as m_zoomInverseXform for points;
 * setZoomTransform() sets both together.
 */
#include "zerOdori/drawing/MarkRenderer.h"

#include "zerOdori/drawing/InkPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <boost/thread/locks.hpp>

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace Corvane {
namespace HCI {

namespace {

const qreal C_OUTLINE_WIDTH = 3;
const int C_GRABBER_SIZE = 40;

// A drawing step that fails (a failed allocation inside the painter) logs one
// console line and leaves what was drawn; the program goes on.
template <typename Draw>
void guarded(const char* prefix, const Draw& draw)
{
    // Unwinding releases a mark's lock before the line is logged. Only exceptions derived from
    // std::exception stop here.
    try {
        draw();
    } catch (const std::exception& e) {
        qWarning("%s %s: %s", prefix, typeid(e).name(), e.what());
    }
}

// Qt measures dashes in pen widths; the decorations give them in sheet units.
QPen dashedPen(const QColor& colour, qreal width, qreal drawn, qreal skipped)
{
    QPen pen(colour, width, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    // At width 3, a dash of 5 units is stored as 5/3, which Qt multiplies by the width again. The
    // round caps reach half a width past both ends of a dash.
    pen.setDashPattern({drawn / width, skipped / width});
    pen.setDashOffset(0);
    return pen;
}

QPolygonF outline(const PEL::BoundingBox& box, const QTransform* xform)
{
    const QPolygonF polygon(MarkRenderer::grownBox(box));
    // The corners are mapped as a polygon, so a turned box keeps its slanted sides; a rectangle
    // could not hold them.
    return xform ? xform->map(polygon) : polygon;
}

}  // namespace

MarkRenderer::MarkRenderer() = default;

// The zoom must not be 0, as its inverse becomes the scale: zoom 2 gives 0.5, taking image point
// (100, 40) to sheet point (50, 20).
void MarkRenderer::setZoomTransform(float zoom, int32_t yOffset)
{
    m_zoom = zoom;
    m_yoffset = yOffset;
    m_toCorvaneOriginXform = QTransform(1, 0, 0, -1, 0, yOffset);
    m_zoomInverseXform = QTransform::fromScale(1.0f / zoom, 1.0f / zoom);
}

void MarkRenderer::renderNormal(QPainter& painter, const PEL::MarkPtr& mark, const QTransform*)
{
    guarded("WorksheetRenderer: Caught", [&] {
        boost::lock_guard<boost::recursive_mutex> lock(mark->m_mutex);
        const PEL::PointSeq& points = mark->getPoints();
        // The InkPainter reads the painter's transform when it is made, so the scale must be set
        // before this call. The mark's lock is held until the stroke ends, because the points are
        // read through a pointer.
        InkPainter(painter).strokeMark(points.data(), points.size(), mark->getColour());
    });
}

void MarkRenderer::renderSelected(QPainter& painter, const PEL::MarkPtr& mark, const QTransform*)
{
    guarded("MarkRenderer:renderSelected Caught", [&] {
        boost::lock_guard<boost::recursive_mutex> lock(mark->m_mutex);
        const PEL::PointSeq& points = mark->getPoints();
        InkPainter(painter).strokeSelected(points.data(), points.size());
    });
}

void MarkRenderer::renderBanding(QPainter& painter, const PEL::BoundingBox& box,
                                 const QTransform* xform)
{
    guarded("MarkRenderer:renderBanding Caught", [&] {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(dashedPen(Qt::red, C_OUTLINE_WIDTH, 5, 4));
        painter.drawPolygon(outline(box, xform));
    });
}

void MarkRenderer::renderResize(QPainter& painter, const PEL::BoundingBox& box,
                                const QTransform* xform)
{
    guarded("MarkRenderer:renderResize Caught", [&] { renderOutline(painter, box, xform, true); });
}

void MarkRenderer::renderRotate(QPainter& painter, const PEL::BoundingBox& box,
                                const QTransform* xform)
{
    // Without corners, those recorded by an earlier renderResize() are forgotten too, and a press
    // there no longer finds them.
    guarded("MarkRenderer:renderRotate Caught", [&] { renderOutline(painter, box, xform, false); });
}

void MarkRenderer::renderOutline(QPainter& painter, const PEL::BoundingBox& box,
                                 const QTransform* xform, bool hasCorner)
{
    const QPolygonF polygon = outline(box, xform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.0, 1.0, 1.0, 0.5));
    painter.drawPolygon(polygon);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(dashedPen(Qt::blue, C_OUTLINE_WIDTH, 5, 2));
    painter.drawPolygon(polygon);
    // Drawn last, so the grabbers lie over the fill and the dashes.
    renderGrabbers(painter, box, xform, hasCorner, true);
}

void MarkRenderer::renderGrabbers(QPainter& painter, const PEL::BoundingBox& box, const QTransform*,
                                  bool hasCorner, bool hasSide)
{
    // Both vectors are cleared and filled together: one index must mean the same grabber in each.
    m_grabberRect.clear();
    m_grabberKind.clear();
    const int32_t x0 = box.min_corner().x();
    const int32_t y0 = box.min_corner().y();
    const int32_t x1 = box.max_corner().x();
    const int32_t y1 = box.max_corner().y();
    // Each half truncates on its own, so the middle can lie one unit off.
    const int32_t mx = (x1 + 1) / 2 + (x0 - 1) / 2;
    // For y0 = 10 and y1 = 20 this is 10 + 4 = 14, not 15.
    const int32_t my = (y1 + 1) / 2 + (y0 - 1) / 2;
    const auto record = [this](int32_t x, int32_t y, int kind) {
        m_grabberRect.emplace_back(x, y, C_GRABBER_SIZE, C_GRABBER_SIZE);
        m_grabberKind.push_back(kind);
    };
    // Corners go first because selectGrabber() returns the first hit: on a small box, where
    // squares overlap, the corner wins over the side.
    if (hasCorner) {
        // Squares are centred on the grown box's edges, half their size being 20: x0 - 1 - 20 and
        // x1 + 1 - 20. For x0 = 100 and x1 = 300 they start at 79 and 281, centred on 99 and 301.
        record(x0 - 21, y0 - 21, GrabberTopLeft);
        record(x0 - 21, y1 - 19, GrabberBottomLeft);
        record(x1 - 19, y1 - 19, GrabberBottomRight);
        record(x1 - 19, y0 - 21, GrabberTopRight);
    }
    if (hasSide) {
        record(x0 - 21, my - 20, GrabberLeft);
        record(mx - 20, y1 - 19, GrabberBottom);
        record(x1 - 19, my - 20, GrabberRight);
        record(mx - 20, y0 - 21, GrabberTop);
    }
    painter.setPen(QPen(Qt::blue, 1));
    painter.setBrush(Qt::blue);
    for (const QRect& square : m_grabberRect) {
        painter.drawRect(QRectF(square));
    }
}

void MarkRenderer::renderEnvelope(QPainter& painter, const PEL::MarkPtr& mark)
{
    guarded("MarkRenderer:renderEnvelope Caught", [&] {
        const PEL::BoundingBox envelope = mark->getEnvelope();
        // Checked before growing, since grownBox() adds 2 to both sizes whatever the box is.
        if (!PEL::isProper(envelope)) {
            return;
        }
        const QRectF rect = grownBox(envelope);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(dashedPen(Qt::black, C_OUTLINE_WIDTH, 4, 3));
        painter.drawRect(rect);
        // Comes after the dashes and takes its own colour, so it darkens what is already painted
        // inside and leaves the pen and brush alone.
        painter.fillRect(rect, QColor::fromRgbF(0, 0, 0, 0.3));
    });
}

int MarkRenderer::selectGrabber(const QPointF& imagePoint) const
{
    // The squares are recorded in sheet units, so the press must be brought to them first.
    const QPointF p = convertPointToPoint(imagePoint);
    for (size_t i = 0; i < m_grabberRect.size(); ++i) {
        const QRect& r = m_grabberRect[i];
        // A square starting at 79 holds 79 up to just below 119. QRect::right() would give 118 and
        // lose a press at 118.5.
        if (p.x() >= r.x() && p.x() < r.x() + r.width() && p.y() >= r.y() &&
            p.y() < r.y() + r.height()) {
            return m_grabberKind[i];
        }
    }
    return GrabberNone;
}

const std::vector<QRect>& MarkRenderer::grabberRects() const
{
    return m_grabberRect;
}

const std::vector<int>& MarkRenderer::grabberKinds() const
{
    return m_grabberKind;
}

int32_t MarkRenderer::toCorvane(int32_t v) const
{
    // Truncation makes a round trip lossy: at zoom 1.5, 100 becomes 66 here, and toNative() turns
    // 66 into 99.
    return PEL::truncToCoordinate(static_cast<float>(v) / m_zoom);
}

int32_t MarkRenderer::toNative(int32_t v) const
{
    return PEL::truncToCoordinate(static_cast<float>(v) * m_zoom);
}

QPointF MarkRenderer::convertPointToPoint(const QPointF& imagePoint) const
{
    return m_zoomInverseXform.map(imagePoint);
}

PEL::Point MarkRenderer::convertPointToPel(const QPointF& imagePoint) const
{
    const QPointF p = convertPointToPoint(imagePoint);
    return PEL::Point(PEL::truncToCoordinate(p.x()), PEL::truncToCoordinate(p.y()));
}

QPointF MarkRenderer::convertPelPoint(const PEL::Point& sheetPoint) const
{
    return QPointF(toNative(sheetPoint.x()), toNative(sheetPoint.y()));
}

QPointF MarkRenderer::convertNSPoint(const QPointF& point) const
{
    // The fraction is dropped before scaling: at zoom 1.5, 10.9 becomes 10 and then 15, not 16.
    return QPointF(toNative(PEL::truncToCoordinate(point.x())),
                   toNative(PEL::truncToCoordinate(point.y())));
}

QRectF MarkRenderer::convertNSRect(const QRectF& rect) const
{
    // The size is converted apart from the origin, so the far edge can differ from that corner
    // converted as a point. At zoom 1.5, x = 1 and width 1 both stay 1, ending at 2, while a point
    // at 2 goes to 3.
    return QRectF(convertNSPoint(rect.topLeft()),
                  QSizeF(toNative(PEL::truncToCoordinate(rect.width())),
                         toNative(PEL::truncToCoordinate(rect.height()))));
}

bool MarkRenderer::rectContains(const QRectF& rect, const QPointF& point)
{
    // A rectangle of zero size still holds its own corner; one of negative width or height holds
    // nothing.
    return point.x() >= rect.left() && point.x() <= rect.right() && point.y() >= rect.top() &&
           point.y() <= rect.bottom();
}

QRectF MarkRenderer::grownBox(const PEL::BoundingBox& box)
{
    const qreal x0 = box.min_corner().x();
    const qreal y0 = box.min_corner().y();
    // A box from 10 to 20 starts at 9 and is 12 wide, ending at 21; a single point becomes a 2 by
    // 2 square. The sums are done in qreal, so coordinates at the integer limits do not overflow.
    return QRectF(x0 - 1, y0 - 1, box.max_corner().x() - x0 + 2, box.max_corner().y() - y0 + 2);
}

float MarkRenderer::zoom() const
{
    return m_zoom;
}

int32_t MarkRenderer::yOffset() const
{
    return m_yoffset;
}

const QTransform& MarkRenderer::zoomInverseXform() const
{
    return m_zoomInverseXform;
}

const QTransform& MarkRenderer::toCorvaneOriginXform() const
{
    return m_toCorvaneOriginXform;
}

void MarkRenderer::setZoom(float zoom)
{
    // toCorvane() and toNative() follow at once, but point conversions and selectGrabber() keep
    // the old scale until the inverse matrix is set as well.
    m_zoom = zoom;
}

void MarkRenderer::setYOffset(int32_t yOffset)
{
    // The flip matrix keeps its earlier offset until it is set too.
    m_yoffset = yOffset;
}

void MarkRenderer::setZoomInverseXform(const QTransform& xform)
{
    m_zoomInverseXform = xform;
}

void MarkRenderer::setToCorvaneOriginXform(const QTransform& xform)
{
    m_toCorvaneOriginXform = xform;
}

}  // namespace HCI
}  // namespace Corvane
