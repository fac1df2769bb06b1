/*
 * Turns a region of device pixels into a box of sheet units, widened to catch ink that spills in
 * from outside, asks the snapshot for the marks that meet it and strokes them through InkPainter.
 * draw() does all the painting; drawInBands() hands it to PictureBands as a callback that receives
 * a region and a cancel flag. Drawing changes no member, so the label has to be set beforehand.
 */
#include "zerOdori/drawing/SheetPainter.h"

#include "zerOdori/drawing/InkPainter.h"
#include "zerOdori/drawing/PictureBands.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Corvane {
namespace HCI {

namespace {

// Rounds down below zero too, where a bare cast goes towards zero: -0.5 gives -1, not 0.
int32_t floorOf(qreal v)
{
    return static_cast<int32_t>(std::floor(v));
}

int32_t ceilOf(qreal v)
{
    return static_cast<int32_t>(std::ceil(v));
}

}  // namespace

SheetPainter::SheetPainter(const SheetSnapshot& snapshot, qreal sx, qreal sy, Layer layer)
    : m_snapshot(snapshot), m_sx(sx), m_sy(sy), m_layer(layer)
{
}

// Keeps the pointer, not a copy: the image must outlive the drawing.
void SheetPainter::setLabel(const QImage* label, const QPoint& origin)
{
    m_label = label;
    m_labelOrigin = origin;
}

qreal SheetPainter::reach() const
{
    // Half the ink's width, or the one pixel of thin ink, and a pixel of
    // antialiasing.
    const qreal pixel = 1.0 / std::max(1e-6, std::min(m_sx, m_sy));
    // With scales 2 and 4 the smaller gives a pixel of 0.5 units, so the reach is at least 1 unit.
    return std::max(InkPainter::C_MARK_WIDTH / 2, pixel) + pixel;
}

void SheetPainter::draw(QPainter& painter, const QRect& region,
                        const std::atomic<bool>* cancelled) const
{
    if (region.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRect(region, Qt::IntersectClip);
    if (m_layer != SelectedMarks) {
        painter.fillRect(region, Qt::white);
        if (m_label && !m_label->isNull() &&
            QRect(m_labelOrigin, m_label->size()).intersects(region)) {
            painter.drawImage(m_labelOrigin, *m_label);
        }
    }
    const qreal r = reach();
    // QRect's right() and bottom() are the last pixels inside, so + 1 gives the far edge; rounding
    // outwards keeps marks on the border.
    const PEL::BoundingBox area(
        PEL::Point(floorOf(region.left() / m_sx - r), floorOf(region.top() / m_sy - r)),
        PEL::Point(ceilOf((region.right() + 1) / m_sx + r),
                   ceilOf((region.bottom() + 1) / m_sy + r)));
    // Combined with the painter's own transform, and only now: the clip, paper and label above are
    // placed in device pixels.
    painter.setTransform(QTransform::fromScale(m_sx, m_sy), true);
    InkPainter ink(painter);
    ink.setArea(QRectF(QPointF(area.min_corner().x(), area.min_corner().y()),
                       QPointF(area.max_corner().x(), area.max_corner().y())));
    const std::vector<SheetSnapshot::Shot>& shots = m_snapshot.shots();
    for (const std::size_t i : m_snapshot.find(area)) {
        if (cancelled && cancelled->load(std::memory_order_relaxed)) {
            break;
        }
        const SheetSnapshot::Shot& shot = shots[i];
        if (m_layer == SelectedMarks) {
            if (shot.selected) {
                ink.strokeSelected(shot.points.data(), shot.points.size());
            }
        } else if (m_layer == AllMarks || !shot.selected) {
            ink.strokeMark(shot.points.data(), shot.points.size(), shot.colour);
        }
    }
    painter.restore();
}

void SheetPainter::drawInBands(QImage& target, const QPoint& origin) const
{
    PictureBands::drawAll(
        target, origin,
        [this](QPainter& painter, const QRect& region, const std::atomic<bool>& cancelled) {
            draw(painter, region, &cancelled);
        });
}

}  // namespace HCI
}  // namespace Corvane
