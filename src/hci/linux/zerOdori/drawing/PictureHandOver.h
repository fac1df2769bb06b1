#pragma once

#include "zerOdori/drawing/SheetPicture.h"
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

// What sheet views let go of, for a view that takes the same sheet at the
// same size: the four-sheet page and the ribbon move sheets from view to view
// (a new newest sheet shifts every view by one), and what was drawn moves with
// its sheet instead of being copied and drawn again. Only the last
// C_KEPT pictures are kept; one taken is gone from here.
// Main thread only.
class PictureHandOver {
public:
    static constexpr std::size_t C_KEPT = 4;

    struct Picture {
        QString sheetId;
        QSizeF sheetSize;
        QSize pixels;
        SheetPicture::Layer layer = SheetPicture::AllMarks;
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
                     SheetPicture::Layer layer, Picture& picture);
    // Drops every picture kept (a view's tear-down, tests).
    static void clear();

private:
    static std::deque<Picture>& kept();
};

}  // namespace HCI
}  // namespace Corvane
