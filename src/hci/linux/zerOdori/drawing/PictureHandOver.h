#pragma once

#include "zerOdori/drawing/SheetPainter.h"
#include "zerOdori/drawing/SheetSnapshot.h"
#include "zerOdori/drawing/SheetTiles.h"

#include "common/pel/WorkSheet.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <deque>

namespace Corvane {
namespace HCI {

// What sheet canvases let go of, for a canvas that takes the same sheet at
// the same size: the four-sheet page and the ribbon move sheets from view to
// view (a new newest sheet shifts every view by one), and what was drawn
// moves with its sheet instead of being copied and drawn again. Only the last
// C_KEPT pictures are kept (each at most SheetCanvas::C_MAX_HANDED_TILES
// tiles, 16 MB); one taken is gone from here; clear() drops them all. The
// window drops them when the session is replaced (New, Open, an undo or a
// redo) and when it closes, and a view hands over only a sheet that is still
// the session's: nothing drawn of a session outlives it here.
// Main thread only.
class PictureHandOver {
public:
    static constexpr std::size_t C_KEPT = 4;

    struct Picture {
        QString sheetId;
        QSizeF sheetSize;
        QSize pixels;
        SheetPainter::Layer layer = SheetPainter::AllMarks;
        PEL::WorksheetPtr sheet;
        SheetSnapshot snapshot;
        SheetTiles tiles;
        QImage label;
        QPoint labelOrigin;
    };

    static void put(Picture&& picture);
    // The picture kept of that sheet at that size and layer, taken; false
    // when none is kept.
    static bool take(const QString& sheetId, const QSizeF& sheetSize, const QSize& pixels,
                     SheetPainter::Layer layer, Picture& picture);
    // Drops every picture kept.
    static void clear();
    static std::size_t count();

private:
    static std::deque<Picture>& kept();
};

}  // namespace HCI
}  // namespace Corvane
