/*
 * Shows one sheet from tiles drawn out of a private snapshot of its marks, with the selection as a
 * separate picture if the canvas has that layer. show() sets the sheet and its size, update()
 * refreshes the snapshot and redraws what changed, and bringIn() gets the missing tiles before
 * paint() composes them. m_stage decides whether tiles are drawn at once or queued, and m_asked
 * remembers those queued. Queued jobs read the snapshot by address, so it is changed only after
 * stop().
 */
#include "zerOdori/drawing/SheetCanvas.h"

#include "zerOdori/drawing/PictureHandOver.h"

#include "common/util/Log.h"

#include <QPainter>

#include <exception>
#include <utility>

namespace Corvane {
namespace HCI {

namespace {

// The margin takes in what is painted beyond the marks' own box.
QRectF grownBy(const PEL::BoundingBox& box, qreal reach)
{
    return QRectF(QPointF(box.min_corner().x() - reach, box.min_corner().y() - reach),
                  QPointF(box.max_corner().x() + reach, box.max_corner().y() + reach));
}

}  // namespace

SheetCanvas::SheetCanvas(QObject* context, Layers layers, Display display)
    : m_layers(layers), m_display(std::move(display)), m_background(context)
{
    if (layers == Layers::MarksAndSelection) {
        // The selection's picture may lie anywhere on the sheet, so the whole of it is reported as
        // changed.
        m_selection = std::make_unique<SelectionPicture>(
            context, [this] { m_display.changed(QRect(QPoint(0, 0), m_tiles.size())); });
    }
}

SheetCanvas::~SheetCanvas()
{
    // Queued jobs hold this canvas and its snapshot, so they are stopped before the members go.
    stop();
}

SheetPainter::Layer SheetCanvas::baseLayer() const
{
    // With a selection layer the tiles leave the selected marks out; otherwise a dragged mark
    // would also stay visible in its old place.
    return m_layers == Layers::Marks ? SheetPainter::AllMarks : SheetPainter::UnselectedMarks;
}

void SheetCanvas::stop()
{
    m_background.stop();
    if (m_selection) {
        m_selection->stop();
    }
}

// The way to reach the snapshot for changing it. The tiles that were being drawn are stopped but
// stay in m_asked, from which askAgain() can queue them anew.
SheetSnapshot& SheetCanvas::stoppedSnapshot()
{
    stop();
    return m_snapshot;
}

// --- the sheet ---

void SheetCanvas::show(const QString& sheetId, const QSizeF& sheetSize, const QSize& pixels)
{
    // The same pixels for the same sheet: what is kept is still right (a page
    // handing a view its sheet again, a fit to the same size).
    const bool sameSheet = !sheetId.isEmpty() && sheetId == m_sheetId && sheetSize == m_sheetSize;
    // Returns before stop(), so that drawing under way goes on.
    if (sameSheet && pixels == m_tiles.size()) {
        return;
    }
    stop();
    // These tiles were cut for the sheet or size before; left here, askAgain() would queue them
    // for the new one.
    m_asked.clear();
    m_sheetId = sheetId;
    m_sheetSize = sheetSize;
    if (sheetId.isEmpty() || pixels.isEmpty()) {
        m_tiles.reset(pixels);
        m_label = Label();
        m_stage = Stage::Empty;
        return;
    }
    // Tried before the tiles are reset, as a picture handed over replaces them whole.
    if (takeOver(sheetId, sheetSize, pixels)) {
        return;
    }
    if (sameSheet && m_display.visible()) {
        // Another zoom or size of the sheet on screen: what was drawn stands
        // in. Off screen a picture is drawn whole before it is taken.
        m_tiles.rescale(pixels);
    } else {
        m_tiles.reset(pixels);
    }
    if (m_tiles.hasStandIn()) {
        m_stage = Stage::Rescaled;
    } else if (!sameSheet || m_stage == Stage::Empty || m_stage == Stage::NotDrawn) {
        m_stage = Stage::NotDrawn;
    } else {
        m_stage = Stage::Drawn;
    }
    // scale() reads the size of the tiles, so the label is asked for only after they have the new
    // one.
    const QTransform s = scale();
    m_label = m_display.label(s.m11(), s.m22());
}

bool SheetCanvas::takeOver(const QString& sheetId, const QSizeF& sheetSize, const QSize& pixels)
{
    PictureHandOver::Picture given;
    // The layer is part of the match: tiles without the selected marks are of no use to a canvas
    // that draws all marks into its tiles.
    if (!PictureHandOver::take(sheetId, sheetSize, pixels, baseLayer(), given)) {
        return false;
    }
    // The snapshot comes with the tiles drawn from it, so that the next update() redraws only what
    // differs from them.
    stoppedSnapshot() = std::move(given.snapshot);
    m_tiles = std::move(given.tiles);
    m_label = Label{std::move(given.label), given.labelOrigin};
    m_sheet = given.sheet;
    m_stage = m_tiles.hasStandIn() ? Stage::Rescaled : Stage::Drawn;
    if (m_selection) {
        // The picture of the selection is not handed over, so it is made again from the snapshot
        // taken.
        m_selection->marksChanged(true);
    }
    return true;
}

SheetSnapshot::Change SheetCanvas::update(const PEL::WorksheetPtr& sheet, bool force)
{
    m_sheet = sheet;
    if (!m_sheet) {
        return SheetSnapshot::Change::None;
    }
    if (force) {
        stoppedSnapshot().clear();
    } else if (m_snapshot.isUpToDate(m_sheet)) {
        // Tested on the snapshot directly, since stoppedSnapshot() would interrupt the drawing for
        // a sheet that has not changed.
        return SheetSnapshot::Change::None;
    }
    SheetSnapshot::Changed changed;
    const SheetSnapshot::Change change = stoppedSnapshot().refresh(m_sheet, &changed);
    switch (change) {
    case SheetSnapshot::Change::None:
        break;
    case SheetSnapshot::Change::Grew:
        redrawWhere(changed.grown);
        break;
    case SheetSnapshot::Change::Edited:
        redrawWhere(changed.unselected);
        // Only tiles that hold the selected marks need redrawing for them; otherwise the
        // selection's picture is made again below.
        if (m_layers == Layers::Marks) {
            redrawWhere(changed.selected);
        }
        break;
    case SheetSnapshot::Change::Whole:
        redrawWhole();
        break;
    }
    // The tiles that were being drawn, drawn again from the new copy.
    askAgain();
    if (m_selection) {
        // Called with false too, which makes the selection forget a move that was expected.
        m_selection->marksChanged(
            change == SheetSnapshot::Change::Whole ||
            (change == SheetSnapshot::Change::Edited && !changed.selected.empty()));
    }
    return change;
}

void SheetCanvas::redrawWhere(const std::vector<PEL::BoundingBox>& boxes)
{
    if (boxes.empty() || m_tiles.count() == 0) {
        return;
    }
    const QTransform s = scale();
    const qreal reach = SheetPainter(m_snapshot, s.m11(), s.m22(), baseLayer()).reach();
    std::vector<QRect> rects;
    rects.reserve(boxes.size());
    for (const PEL::BoundingBox& box : boxes) {
        // At a scale of 2, a box from 10 to 20 with a reach of 1 becomes 9 to 21 and covers pixels
        // 18 to 42; rounding goes outwards.
        rects.push_back(s.mapRect(grownBy(box, reach)).toAlignedRect());
    }
    for (const QRect& part : m_tiles.redraw(rects, tileDrawer())) {
        m_pixelsDrawn += static_cast<int64_t>(part.width()) * part.height();
        m_display.changed(part);
    }
}

void SheetCanvas::redrawWhole()
{
    // The whole sheet is out of date, so nothing is left for askAgain(); the next bringIn() asks
    // for what it needs.
    m_asked.clear();
    if (m_stage == Stage::Empty) {
        return;
    }
    if (m_display.visible()) {
        // On screen what was drawn stands in while it is drawn anew.
        m_tiles.rescale(m_tiles.size());
        if (m_tiles.hasStandIn()) {
            m_stage = Stage::Redrawing;
        }
    } else {
        m_tiles.reset(m_tiles.size());
        // Off screen nothing stands in; the stage Drawn makes the next bringIn() draw the tiles at
        // once.
        if (m_stage != Stage::NotDrawn) {
            m_stage = Stage::Drawn;
        }
    }
    m_display.changed(QRect(QPoint(0, 0), m_tiles.size()));
}

void SheetCanvas::leave(bool handOver)
{
    // Comes first, because the snapshot that the jobs read is about to be moved away.
    stop();
    m_asked.clear();
    if (handOver && m_sheet && m_stage != Stage::Empty && m_tiles.count() > 0 &&
        m_tiles.count() <= C_MAX_HANDED_TILES) {
        PictureHandOver::Picture picture;
        picture.sheetId = m_sheetId;
        picture.sheetSize = m_sheetSize;
        // Read before the tiles are moved out below.
        picture.pixels = m_tiles.size();
        picture.layer = baseLayer();
        picture.sheet = m_sheet;
        picture.snapshot = std::move(m_snapshot);
        picture.tiles = std::move(m_tiles);
        picture.label = m_label.picture;
        picture.labelOrigin = m_label.origin;
        PictureHandOver::put(std::move(picture));
    }
    // Runs after a hand-over as well: what was moved from is brought back to a known empty state.
    m_snapshot.clear();
    m_sheet.reset();
    m_tiles.reset(QSize());
    m_label = Label();
    m_sheetId.clear();
    m_sheetSize = QSizeF();
    m_stage = Stage::Empty;
    if (m_selection) {
        m_selection->clear();
    }
}

void SheetCanvas::clear()
{
    leave(false);
}

// --- painting ---

void SheetCanvas::bringIn(const QRect& exposed, bool onScreen)
{
    switch (m_stage) {
    case Stage::Empty:
        return;
    case Stage::NotDrawn:
    case Stage::Redrawing:
        if (onScreen) {
            ask(exposed);
        } else {
            drawNow(exposed);
        }
        break;
    case Stage::Rescaled:
        // Queued even when not on screen, as the rescaled picture covers the gap.
        ask(exposed);
        break;
    case Stage::Drawn:
        drawNow(exposed);
        break;
    }
    // The exposed part is kept along with the part shown, since paint() may be about to compose
    // it.
    m_tiles.forgetOutside(m_display.shown().united(exposed));
    if (m_selection) {
        m_selection->bringIn(m_snapshot, selectionPlace(), onScreen);
    }
}

void SheetCanvas::paint(QPainter& painter, const QRect& exposed) const
{
    if (m_stage == Stage::Empty) {
        painter.fillRect(exposed, Qt::white);
        return;
    }
    m_tiles.compose(painter, exposed);
}

void SheetCanvas::paintSelection(QPainter& painter, const std::optional<QTransform>& preview,
                                 qreal dpr) const
{
    if (m_selection && m_stage != Stage::Empty) {
        m_selection->paint(painter, preview, selectionPlace(), dpr);
    }
}

void SheetCanvas::selectionMoves(const QTransform& transform)
{
    if (m_selection) {
        m_selection->expectMove(transform);
    }
}

void SheetCanvas::drawNow(const QRect& pixels)
{
    // ensure() draws the missing tiles on the spot; what it returns is added to the count of
    // pixels drawn.
    m_pixelsDrawn += m_tiles.ensure(pixels, tileDrawer());
    settleIfCovered();
}

void SheetCanvas::ask(const QRect& pixels)
{
    ask(m_tiles.missingIn(pixels));
}

void SheetCanvas::ask(const std::vector<SheetTiles::Tile>& tiles)
{
    const RegionDraw draw = tileDrawer();
    std::vector<BackgroundDrawing::Job> jobs;
    for (const SheetTiles::Tile& tile : tiles) {
        // Repeated paints ask for the same missing tiles; one already queued is not drawn twice.
        if (m_asked.contains(tile.key)) {
            continue;
        }
        m_asked.insert(tile.key, tile);
        jobs.push_back([this, tile, draw](const std::atomic<bool>& cancelled) {
            QImage image;
            try {
                image = QImage(tile.rect.size(), QImage::Format_ARGB32_Premultiplied);
                if (!image.isNull()) {
                    QPainter painter(&image);
                    // Puts the tile's corner at the image's origin: for a tile at (256, 0), the
                    // sheet's pixel (256, 0) is drawn at (0, 0).
                    painter.translate(-tile.rect.topLeft());
                    draw(painter, tile.rect, cancelled);
                }
            } catch (const std::exception& e) {
                CORVANE_LOG(UTIL::logERROR) << "SheetCanvas a tile failed: " << e.what();
                image = QImage();
            }
            // A tile that could not be drawn is handed over empty, to be
            // asked for again.
            return BackgroundDrawing::HandOver([this, tile, image] { tileDrawn(tile, image); });
        });
    }
    m_background.add(std::move(jobs));
}

void SheetCanvas::askAgain()
{
    // Copied out before the clear, and cleared before asking, because ask() skips the tiles it
    // finds in m_asked.
    const QList<SheetTiles::Tile> asked = m_asked.values();
    m_asked.clear();
    ask(std::vector<SheetTiles::Tile>(asked.begin(), asked.end()));
}

void SheetCanvas::tileDrawn(const SheetTiles::Tile& tile, const QImage& image)
{
    // Removed even when the image is null; otherwise ask() would skip this tile from then on.
    m_asked.remove(tile.key);
    if (image.isNull()) {
        return;
    }
    m_tiles.insert(tile, image);
    m_pixelsDrawn += static_cast<int64_t>(tile.rect.width()) * tile.rect.height();
    m_display.changed(tile.rect);
    settleIfCovered();
}

void SheetCanvas::settleIfCovered()
{
    if (m_stage != Stage::Drawn && m_stage != Stage::Empty && m_tiles.covers(m_display.shown())) {
        m_tiles.dropStandIn();
        m_stage = Stage::Drawn;
    }
}

// Makes the function that both immediate and queued tiles use. Scale, layer and label are copies,
// so a later change of them does not reach jobs already queued; the snapshot is held by address
// and must not change while they run.
RegionDraw SheetCanvas::tileDrawer() const
{
    const QTransform s = scale();
    return
        [snapshot = &m_snapshot, sx = s.m11(), sy = s.m22(), layer = baseLayer(), label = m_label](
            QPainter& painter, const QRect& region, const std::atomic<bool>& cancelled) {
            SheetPainter sheet(*snapshot, sx, sy, layer);
            // Points to the label copied into this function object, which lives as long as the
            // call.
            sheet.setLabel(&label.picture, label.origin);
            sheet.draw(painter, region, &cancelled);
        };
}

void SheetCanvas::finish()
{
    if (m_stage == Stage::NotDrawn || m_stage == Stage::Redrawing || m_stage == Stage::Rescaled) {
        // In these stages tiles may be missing without having been asked for, so they are queued
        // before the background work is finished.
        ask(m_display.shown());
    }
    if (m_selection && m_stage != Stage::Empty) {
        m_selection->finish(m_snapshot, selectionPlace());
    }
    m_background.finish();
}

bool SheetCanvas::isDrawing() const
{
    return m_background.isBusy() || (m_selection && m_selection->isDrawing());
}

// --- what it holds ---

QImage SheetCanvas::picture(const QSize& size) const
{
    // Drawn from the snapshot at its own scale, leaving the tiles alone. It uses the base layer,
    // so a canvas with a selection layer leaves the selected marks out.
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        CORVANE_LOG(UTIL::logERROR) << "SheetCanvas::picture no memory for the picture";
        return picture;
    }
    picture.fill(Qt::white);
    // Keeps the scale below from dividing by zero; the picture is then plain white.
    if (m_sheetSize.isEmpty()) {
        return picture;
    }
    const qreal sx = size.width() / m_sheetSize.width();
    const qreal sy = size.height() / m_sheetSize.height();
    // Asked for anew, because m_label was made for the scale of the tiles.
    const Label label = m_display.label(sx, sy);
    SheetPainter whole(m_snapshot, sx, sy, baseLayer());
    whole.setLabel(&label.picture, label.origin);
    whole.drawInBands(picture, QPoint(0, 0));
    return picture;
}

const SheetSnapshot& SheetCanvas::snapshot() const
{
    return m_snapshot;
}

const PEL::WorksheetPtr& SheetCanvas::sheet() const
{
    return m_sheet;
}

SheetCanvas::Stage SheetCanvas::stage() const
{
    return m_stage;
}

QSize SheetCanvas::pixels() const
{
    return m_tiles.size();
}

QTransform SheetCanvas::scale() const
{
    const QSize pixels = m_tiles.size();
    if (pixels.isEmpty() || m_sheetSize.isEmpty()) {
        // The identity stands for no scale when there are no pixels or no sheet, which also avoids
        // a division by zero.
        return QTransform();
    }
    return QTransform::fromScale(pixels.width() / m_sheetSize.width(),
                                 pixels.height() / m_sheetSize.height());
}

const QImage& SheetCanvas::selectionPicture() const
{
    // The result is a reference, so a canvas without a selection layer needs a lasting null image
    // to return.
    static const QImage s_none;
    return m_selection ? m_selection->picture() : s_none;
}

int64_t SheetCanvas::pixelsDrawn() const
{
    return m_pixelsDrawn;
}

SelectionPicture::Place SheetCanvas::selectionPlace() const
{
    // Put together at each call, so that the selection gets the same scale as the tiles and the
    // part shown at that moment.
    SelectionPicture::Place place;
    place.pixels = m_tiles.size();
    const QTransform s = scale();
    place.sx = s.m11();
    place.sy = s.m22();
    place.shown = m_display.shown();
    place.visible = m_display.visible();
    return place;
}

}  // namespace HCI
}  // namespace Corvane
