/*
 * Keeps a picture of the selected marks and decides when it is made again and what is shown
 * meanwhile. marksChanged() makes the picture stale, bringIn() has it drawn at once or queues it
 * in bands, and paint() composes whatever m_shown holds. Both ways of drawing start from plan(),
 * which fixes place, scale and size, and end in becomeShown(). In the background, the plan waits
 * in m_drawing while bandDone() counts the bands in.
 */
#include "zerOdori/drawing/SelectionPicture.h"

#include "zerOdori/drawing/PictureBands.h"
#include "zerOdori/drawing/SheetPainter.h"

#include <QPainter>

#include <cmath>
#include <utility>
#include <vector>

namespace Corvane {
namespace HCI {

SelectionPicture::SelectionPicture(QObject* context, std::function<void()> shown)
    : m_shownCallback(std::move(shown)), m_background(context)
{
}

void SelectionPicture::expectMove(const QTransform& transform)
{
    m_expectedMove = transform;
}

void SelectionPicture::marksChanged(bool selection)
{
    const std::optional<QTransform> move = std::move(m_expectedMove);
    // Moving from an optional leaves it engaged, so this reset is needed to make the move count
    // for one change only, whether or not that change touched the selection.
    m_expectedMove.reset();
    if (!selection) {
        return;
    }
    m_stale = true;
    // Drops a picture still being drawn from the marks as they were; m_shown is kept, as it may
    // stand in.
    stop();
    if (move && !m_shown.picture.isNull()) {
        // A picture still standing in moves on with it.
        m_standIn = m_standIn ? *m_standIn * *move : *move;
    } else {
        m_standIn.reset();
    }
}

void SelectionPicture::bringIn(const SheetSnapshot& snapshot, const Place& place, bool onScreen)
{
    if (m_stale) {
        if (m_standIn && onScreen) {
            // While bands are still being drawn nothing more is queued; m_stale stays set until
            // the last one is in.
            if (!m_background.isBusy()) {
                drawInBackground(snapshot, place);
            }
        } else {
            // Changed otherwise, or a grab: drawn before it is shown.
            stop();
            drawNow(snapshot, place);
        }
    } else if (!covers(place) && !m_background.isBusy()) {
        // Another zoom, or scrolled beyond it: the picture made before stands
        // in, scaled, while the new one is drawn (on screen; off screen a
        // picture is taken whole).
        if (place.visible) {
            drawInBackground(snapshot, place);
        } else {
            drawNow(snapshot, place);
        }
    }
}

void SelectionPicture::finish(const SheetSnapshot& snapshot, const Place& place)
{
    // Asks for the picture first, so that the background work finished next includes it.
    bringIn(snapshot, place, place.visible);
    m_background.finish();
}

bool SelectionPicture::isDrawing() const
{
    return m_background.isBusy() || (m_stale && m_standIn);
}

void SelectionPicture::stop()
{
    // The drawing is stopped before m_drawing and m_bandsLeft are reset, because bandDone() works
    // on both.
    m_background.stop();
    m_drawing = Made();
    m_bandsLeft = 0;
}

void SelectionPicture::clear()
{
    stop();
    m_shown = Made();
    // Stale, so that covers() is false and the next bringIn() draws.
    m_stale = true;
    m_standIn.reset();
    m_expectedMove.reset();
}

const QImage& SelectionPicture::picture() const
{
    return m_shown.picture;
}

bool SelectionPicture::covers(const Place& place) const
{
    // The scale has to match exactly; any zoom calls for a new picture, while scrolling within the
    // reach does not.
    return !m_stale && m_shown.madeFor == QSizeF(place.sx, place.sy) &&
           m_shown.reach.contains(place.shown);
}

// Works out the picture without painting it. Each way out sets madeFor and reach, even with a null
// picture, so that covers() can tell that there is nothing to draw here and the plan is not
// repeated at each paint.
SelectionPicture::Made SelectionPicture::plan(const SheetSnapshot& snapshot, const Place& place)
{
    Made made;
    made.madeFor = QSizeF(place.sx, place.sy);
    PEL::BoundingBox box;
    if (!snapshot.selectedEnvelope(box)) {
        // Nothing to show wherever the view is scrolled.
        made.reach = QRect(QPoint(0, 0), place.pixels);
        return made;
    }
    qreal sx = place.sx;
    qreal sy = place.sy;
    // A margin in sheet units around the marks' box, unlike made.reach, which is a rectangle of
    // the sheet's pixels.
    const qreal reach = SheetPainter(snapshot, sx, sy, SheetPainter::SelectedMarks).reach();
    const QRect& shown = place.shown;
    // A part shown of 800 x 600 at (0, 0) gives a reach of 2400 x 1800 from (-800, -600).
    made.reach = shown.adjusted(-shown.width(), -shown.height(), shown.width(), shown.height());
    QRect pixels =
        QTransform::fromScale(sx, sy)
            .mapRect(QRectF(QPointF(box.min_corner().x() - reach, box.min_corner().y() - reach),
                            QPointF(box.max_corner().x() + reach, box.max_corner().y() + reach)))
            .toAlignedRect()
            .intersected(made.reach);
    // The selection lies outside the reach; it is planned again once the view leaves that reach.
    if (pixels.isEmpty()) {
        return made;
    }
    const QRectF sheetBox(pixels.left() / sx, pixels.top() / sy, pixels.width() / sx,
                          pixels.height() / sy);
    const double area = static_cast<double>(pixels.width()) * pixels.height();
    made.fullResolution = area <= static_cast<double>(C_PIXELS);
    if (!made.fullResolution) {
        // The root spreads the cut over both sides: 8192 x 8192 is four times C_PIXELS, so f is
        // 0.5 and the picture becomes about 4096 x 4096.
        const qreal f = std::sqrt(static_cast<double>(C_PIXELS) / area);
        sx *= f;
        sy *= f;
        pixels = QTransform::fromScale(sx, sy).mapRect(sheetBox).toAlignedRect();
    }
    made.picture = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (made.picture.isNull()) {
        return made;
    }
    made.origin = pixels.topLeft();
    made.sx = sx;
    made.sy = sy;
    // Taken from the rounded pixels rather than from sheetBox, so that the picture's edges fall
    // where its pixels were drawn.
    made.rect =
        QRectF(pixels.left() / sx, pixels.top() / sy, pixels.width() / sx, pixels.height() / sy);
    return made;
}

RegionDraw SelectionPicture::drawerOf(const SheetSnapshot& snapshot, const Made& made)
{
    // The snapshot is held by address: it must stay alive and unchanged until the last band has
    // run. The scale is copied, so made may go.
    return [snapshot = &snapshot, sx = made.sx, sy = made.sy](
               QPainter& painter, const QRect& region, const std::atomic<bool>& cancelled) {
        // Each band clears its own rows: the picture comes uncleared.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(region, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        SheetPainter(*snapshot, sx, sy, SheetPainter::SelectedMarks)
            .draw(painter, region, &cancelled);
    };
}

void SelectionPicture::drawNow(const SheetSnapshot& snapshot, const Place& place)
{
    Made made = plan(snapshot, place);
    if (!made.picture.isNull()) {
        PictureBands::drawAll(made.picture, made.origin, drawerOf(snapshot, made));
    }
    becomeShown(std::move(made));
}

void SelectionPicture::drawInBackground(const SheetSnapshot& snapshot, const Place& place)
{
    Made made = plan(snapshot, place);
    if (made.picture.isNull()) {
        // Nothing to draw: what there is to show is known at once.
        becomeShown(std::move(made));
        return;
    }
    // The picture belongs to the drawing threads until its last band is in.
    const auto picture = std::make_shared<QImage>(std::move(made.picture));
    made.picture = QImage();
    PictureBands::detach(*picture);
    const RegionDraw draw = drawerOf(snapshot, made);
    const int bands = PictureBands::count(*picture);
    std::vector<BackgroundDrawing::Job> jobs;
    jobs.reserve(static_cast<std::size_t>(bands));
    for (int band = 0; band < bands; ++band) {
        jobs.push_back([this, picture, origin = made.origin, band,
                        draw](const std::atomic<bool>& cancelled) -> BackgroundDrawing::HandOver {
            PictureBands::draw(*picture, origin, band, draw, cancelled);
            return [this, picture] { bandDone(picture); };
        });
    }
    // bandDone() needs the plan and the count, so both are set before the jobs are added.
    m_drawing = std::move(made);
    m_bandsLeft = bands;
    m_background.add(std::move(jobs));
}

void SelectionPicture::bandDone(const std::shared_ptr<QImage>& picture)
{
    // Bands may come in any order; with three, the count goes 2, 1, 0 and only the last one shows
    // the picture.
    if (--m_bandsLeft > 0) {
        return;
    }
    Made made = std::move(m_drawing);
    m_drawing = Made();
    // A QImage copy shares the pixels, so nothing is copied here.
    made.picture = *picture;
    becomeShown(std::move(made));
    m_shownCallback();
}

void SelectionPicture::becomeShown(Made made)
{
    m_shown = std::move(made);
    m_stale = false;
    m_standIn.reset();
}

void SelectionPicture::paint(QPainter& painter, const std::optional<QTransform>& preview,
                             const Place& place, qreal dpr) const
{
    if (m_shown.picture.isNull()) {
        return;
    }
    painter.save();
    const bool atItsScale = m_shown.madeFor == QSizeF(place.sx, place.sy);
    if (preview || m_standIn) {
        if (preview) {
            painter.setTransform(*preview, true);
        }
        if (m_standIn) {
            painter.setTransform(*m_standIn, true);
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(m_shown.rect, m_shown.picture);
    } else if (m_shown.fullResolution && atItsScale) {
        // Pixel for pixel where it was made.
        const QPointF corner = painter.worldTransform().map(m_shown.rect.topLeft()) * dpr;
        painter.resetTransform();
        // Rounded in device pixels and divided back, so that the picture is not resampled: a
        // corner at 10.4 with dpr 2 is 20.8, rounds to 21 and is drawn at 10.5.
        painter.drawImage(QRectF(QPointF(qRound(corner.x()), qRound(corner.y())) / dpr,
                                 QSizeF(m_shown.picture.size()) / dpr),
                          m_shown.picture);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // rect is in sheet units, so the painter's present transform scales the picture to the
        // current zoom.
        painter.drawImage(m_shown.rect, m_shown.picture);
    }
    painter.restore();
}

}  // namespace HCI
}  // namespace Corvane
