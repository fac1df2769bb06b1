#pragma once

#include "zerOdori/drawing/BackgroundDrawing.h"
#include "zerOdori/drawing/RegionDraw.h"
#include "zerOdori/drawing/SelectionPicture.h"
#include "zerOdori/drawing/SheetPainter.h"
#include "zerOdori/drawing/SheetSnapshot.h"
#include "zerOdori/drawing/SheetTiles.h"

#include "common/pel/WorkSheet.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class QPainter;

namespace Corvane {
namespace HCI {

// The drawn picture of one sheet, for the widget that shows it: the copy of
// the sheet's marks (SheetSnapshot), the picture kept in tiles at the
// widget's scale (SheetTiles) with the picture before standing in, the
// drawing threads that draw tiles while the GUI thread goes on, the label's
// picture, the pictures handed over between widgets (PictureHandOver) and,
// for the editor, the selection's picture (SelectionPicture). It is not a
// widget: what it needs of one comes through Display.
//
// What the widget may rely on:
// - show() takes the sheet (its id and size) at a size in device pixels;
//   update() brings the copy up to date with the sheet: nothing when it did
//   not change (no lock taken), new ink drawn where it lies, an edit drawn
//   again where it changed, anything else drawn anew. leave() lets go of the
//   sheet, leaving its picture for a canvas that shows that sheet at that
//   size; clear() forgets everything.
// - A paint is two calls: bringIn() draws or asks for what the exposed
//   pixels show, then paint() composes them (it changes nothing). How the
//   missing tiles come in is the stage: see Stage.
// - The drawing threads read only the copy of the marks (never the sheet,
//   nothing under a lock), and the label and scale of their own job. Every
//   call that changes the copy stops them first: the copy can be changed
//   only through stoppedSnapshot().
// - An edit of the editor's selected marks leaves the base tiles as they
//   are; the selection's picture is drawn again before it is shown, or, for
//   a gesture's edit (selectionMoves()) on screen, on the drawing threads
//   while the gesture's last frame stays.
// - finish() draws now what is still drawn in the background; isDrawing()
//   is whether any is. picture() is the whole sheet at another size, drawn
//   at once.
// Threads: GUI thread; the jobs on the drawing threads (BackgroundDrawing).
// Tests: SheetCanvasTest drives it without a widget, through a Display of
// its own.
class SheetCanvas {
public:
    // The layers: every mark in its colour (the live pages, the ribbon); or
    // the unselected marks in tiles and the selected ones dashed in a picture
    // of their own (the editor).
    enum class Layers { Marks, MarksAndSelection };

    // How a paint brings in the tiles it shows and does not have yet.
    enum class Stage {
        // No sheet, or no size yet: a white sheet.
        Empty,
        // Not drawn yet (a sheet newly shown): a frame on screen shows a white
        // sheet while the drawing threads draw it; any other paint (a grab)
        // draws it first.
        NotDrawn,
        // Drawn anew as a whole (the session replaced, a forced redraw): a
        // frame on screen shows the picture before while the drawing threads
        // draw it; any other paint draws it first.
        Redrawing,
        // At another scale: every paint shows the picture before, scaled,
        // while the drawing threads draw it.
        Rescaled,
        // A paint draws what it shows and does not have, then shows it.
        Drawn
    };

    struct Label {
        QImage picture;
        // In the sheet's pixels.
        QPoint origin;
    };

    // What the canvas asks of the widget that shows it (GUI thread).
    struct Display {
        // Whether it is on screen.
        std::function<bool()> visible;
        // The part of the sheet's pixels it shows on screen; all of them when
        // none (drawn off screen).
        std::function<QRect()> shown;
        // These pixels of the sheet are to be painted again.
        std::function<void(const QRect& pixels)> changed;
        // The label's picture at that scale (sheet units to pixels).
        std::function<Label(qreal sx, qreal sy)> label;
    };

    // `context`: the widget, whose event loop carries the drawing threads'
    // results.
    SheetCanvas(QObject* context, Layers layers, Display display);
    // Stops the drawing threads.
    ~SheetCanvas();
    SheetCanvas(const SheetCanvas&) = delete;
    SheetCanvas& operator=(const SheetCanvas&) = delete;

    // --- the sheet ---
    // The sheet of that id and size at that size in device pixels (none:
    // nothing to show yet). The same sheet at the same size keeps what is
    // drawn; else the picture another canvas left of that sheet at that size
    // is taken, or, on screen, the picture before stands in (Stage).
    void show(const QString& sheetId, const QSizeF& sheetSize, const QSize& pixels);
    // Copies what changed of the sheet (the facade's, looked up by the
    // widget) and draws it; `force`: everything anew. The change found.
    SheetSnapshot::Change update(const PEL::WorksheetPtr& sheet, bool force);
    // Lets go of the sheet: its picture is left for another canvas when
    // `handOver` (the sheet is still the session's).
    void leave(bool handOver);
    void clear();

    // --- painting ---
    // Draws or asks for the tiles (and selection) that `exposed` (device
    // pixels of the sheet) shows; `onScreen`: a frame of the window, not a
    // grab or a render.
    void bringIn(const QRect& exposed, bool onScreen);
    // Composes `exposed` with a painter whose transform maps the sheet's
    // device pixels to its target.
    void paint(QPainter& painter, const QRect& exposed) const;
    // The editor's selection with a painter in sheet units (`dpr` device
    // pixels a unit of the view), under the gesture's transform if any.
    void paintSelection(QPainter& painter, const std::optional<QTransform>& preview,
                        qreal dpr) const;
    // The selected marks are about to be moved by `transform` (sheet units),
    // as the gesture's last frame showed them: on screen that picture stands
    // in while they are drawn again there.
    void selectionMoves(const QTransform& transform);
    void finish();
    bool isDrawing() const;

    // --- what it holds ---
    // The whole sheet at `size` pixels, drawn now.
    QImage picture(const QSize& size) const;
    const SheetSnapshot& snapshot() const;
    const PEL::WorksheetPtr& sheet() const;
    Stage stage() const;
    QSize pixels() const;
    // Sheet units to device pixels.
    QTransform scale() const;
    const QImage& selectionPicture() const;
    // Device pixels drawn into the tiles so far (tests of what is drawn).
    int64_t pixelsDrawn() const;
    // The most tiles a canvas hands over (16 MB).
    static constexpr int C_MAX_HANDED_TILES = 64;

private:
    SheetPainter::Layer baseLayer() const;
    // The copy of the marks, to change: the drawing threads are stopped
    // first.
    SheetSnapshot& stoppedSnapshot();
    // Stops every drawing thread's work; the tiles asked for stay in
    // m_asked, to be asked for again or dropped.
    void stop();
    // What draws a region of the tiles as they are now: it holds the scale,
    // the label and the layer, and reads the copy of the marks.
    RegionDraw tileDrawer() const;
    void drawNow(const QRect& pixels);
    // Asks the drawing threads for the missing tiles, each once.
    void ask(const QRect& pixels);
    void ask(const std::vector<SheetTiles::Tile>& tiles);
    // The tiles asked for and dropped by a stop, asked for again.
    void askAgain();
    void tileDrawn(const SheetTiles::Tile& tile, const QImage& image);
    // The stage once the tiles cover what is shown.
    void settleIfCovered();
    // The new ink or the edit's changes, drawn where they lie.
    void redrawWhere(const std::vector<PEL::BoundingBox>& boxes);
    void redrawWhole();
    bool takeOver(const QString& sheetId, const QSizeF& sheetSize, const QSize& pixels);
    SelectionPicture::Place selectionPlace() const;

    const Layers m_layers;
    const Display m_display;
    QString m_sheetId;
    QSizeF m_sheetSize;
    PEL::WorksheetPtr m_sheet;
    Stage m_stage = Stage::Empty;
    SheetTiles m_tiles;
    Label m_label;
    // The tiles asked of the drawing threads and not drawn yet.
    QHash<quint64, SheetTiles::Tile> m_asked;
    int64_t m_pixelsDrawn = 0;
    // Read by the drawing threads: changed only through stoppedSnapshot().
    SheetSnapshot m_snapshot;
    // The editor's; none for Layers::Marks.
    std::unique_ptr<SelectionPicture> m_selection;
    // Last: its threads end before what they read goes.
    BackgroundDrawing m_background;
};

}  // namespace HCI
}  // namespace Corvane
