#pragma once

#include "zerOdori/drawing/GrabberKind.h"

#include "common/pel/Geometry.h"
#include "common/pel/Mark.h"

#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <vector>

class QPainter;

namespace Corvane {
namespace HCI {

// The drawing object of a sheet view: strokes marks, draws the editor's
// selection decorations, remembers where it drew the grabbers so that a press
// can be matched to one, and converts between image units and sheet units.
//
// Drawing: every render operation paints with the given painter, in sheet
// units; the caller has set the painter's transform (the sheet view's scale by
// its zoom, plus any preview transform). A render operation changes only the
// painter's pen and brush. The transform argument, when given, transforms the
// band, resize and rotate outlines before they are painted; marks and grabbers
// ignore it.
//
// Locks: renderNormal() and renderSelected() take the mark's own lock while
// they walk its points; call them with the sheet's lock held (sheet, then
// mark, as everywhere). Nothing here calls the facade.
//
// Units: "image units" are sheet units times the zoom, origin at the image's
// top-left corner, y downward (the sheet view's toImagePoint() turns a mouse
// point into one). Conversions to sheet units divide by the zoom and truncate
// toward zero; conversions to image units multiply and truncate the same way.
// Main thread only.
class MarkRenderer {
public:
    MarkRenderer();

    // Stores the zoom and the view height; rebuilds both transforms.
    void setZoomTransform(float zoom, int32_t yOffset);

    // --- drawing ---
    // The mark in its own colour, as InkPainter strokes ink: width 4, round
    // caps and joins, never thinner than a pixel; a mark of one point is a
    // round dot 4 across, a mark without points draws nothing.
    void renderNormal(QPainter& painter, const PEL::MarkPtr& mark,
                      const QTransform* xform = nullptr);
    // The mark dashed 5/5 in grey, width 4 (InkPainter).
    void renderSelected(QPainter& painter, const PEL::MarkPtr& mark,
                        const QTransform* xform = nullptr);
    // The band of a box selection: the box grown by 1, red, width 3, dash 5/4.
    void renderBanding(QPainter& painter, const PEL::BoundingBox& box,
                       const QTransform* xform = nullptr);
    // The selection envelope with its eight grabbers (recorded).
    void renderResize(QPainter& painter, const PEL::BoundingBox& box,
                      const QTransform* xform = nullptr);
    // The selection envelope with its four side grabbers (recorded).
    void renderRotate(QPainter& painter, const PEL::BoundingBox& box,
                      const QTransform* xform = nullptr);
    // Forgets the recorded grabbers, records those of the box (corners first,
    // then sides) and draws them in blue.
    void renderGrabbers(QPainter& painter, const PEL::BoundingBox& box, const QTransform* xform,
                        bool hasCorner, bool hasSide);
    // The mark's own envelope grown by 1, dashed black and shaded.
    void renderEnvelope(QPainter& painter, const PEL::MarkPtr& mark);

    // --- hit test ---
    // The kind of the first recorded grabber that holds the point (image
    // units); left and top edges belong to a grabber, right and bottom edges
    // do not. GrabberNone when none does.
    int selectGrabber(const QPointF& imagePoint) const;
    const std::vector<QRect>& grabberRects() const;
    const std::vector<int>& grabberKinds() const;

    // --- conversions ---
    int32_t toCorvane(int32_t v) const;
    int32_t toNative(int32_t v) const;
    // Image point to sheet point, as floats.
    QPointF convertPointToPoint(const QPointF& imagePoint) const;
    // Image point to sheet point, each coordinate truncated toward zero.
    PEL::Point convertPointToPel(const QPointF& imagePoint) const;
    // Sheet point to image point: toNative() of each coordinate.
    QPointF convertPelPoint(const PEL::Point& sheetPoint) const;
    // toNative() of each coordinate, each truncated first.
    QPointF convertNSPoint(const QPointF& point) const;
    // Origin as convertNSPoint(); width and height truncated, then toNative().
    QRectF convertNSRect(const QRectF& rect) const;
    // All four edges included.
    static bool rectContains(const QRectF& rect, const QPointF& point);

    float zoom() const;
    int32_t yOffset() const;
    // Scale by 1 / zoom: image units to sheet units.
    const QTransform& zoomInverseXform() const;
    // The flip y' = yOffset - y, x unchanged.
    const QTransform& toCorvaneOriginXform() const;
    // Each stores a value without rebuilding anything.
    void setZoom(float zoom);
    void setYOffset(int32_t yOffset);
    void setZoomInverseXform(const QTransform& xform);
    void setToCorvaneOriginXform(const QTransform& xform);

    // The grown box of a decoration: origin (x0 - 1, y0 - 1), size
    // (x1 - x0 + 2, y1 - y0 + 2).
    static QRectF grownBox(const PEL::BoundingBox& box);

private:
    void renderOutline(QPainter& painter, const PEL::BoundingBox& box, const QTransform* xform,
                       bool hasCorner);

    // The grabbers of the last grabber drawing, in sheet units, and their kinds.
    std::vector<QRect> m_grabberRect;
    std::vector<int> m_grabberKind;
    float m_zoom = 1.0f;
    // The owning view's height, truncated.
    int32_t m_yoffset = 0;
    QTransform m_zoomInverseXform;
    QTransform m_toCorvaneOriginXform;
};

}  // namespace HCI
}  // namespace Corvane
