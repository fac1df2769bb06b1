#pragma once

#include "zerOdori/drawing/RegionDraw.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

class QPainter;

namespace Corvane {
namespace HCI {

// The drawn picture of one sheet, kept as square tiles of device pixels at
// the present scale. Only tiles that are to be shown are drawn (ensure(), all
// missing ones of a region in parallel; or on the drawing threads, whose
// tiles come in through insert()), each once until the picture is reset; a
// change redraws only its region of the tiles kept (redraw()). The tiles
// cover an area of device pixels from (0, 0); the draw function paints a
// region of that area with a painter mapped to it.
//
// Stand-in: rescale() keeps the tiles drawn so far (the last complete
// picture, at the scale before or the same one) and compose() paints them,
// scaled, where a tile of the present picture is not drawn yet, so that a
// zoom step or a picture drawn anew shows at once; the stand-in goes with
// dropStandIn() once the new tiles cover what is shown, and with reset().
//
// Memory: at most C_MAX_TILES are kept at each scale; forgetOutside() drops
// those beyond what is shown.
// Threads: GUI thread; draw functions run on drawing threads (ParallelDraw),
// never cancelled.
class SheetTiles {
public:
    static constexpr int C_TILE = 256;
    static constexpr int C_MAX_TILES = 192;

    struct Tile {
        quint64 key;
        QRect rect;
    };

    // Drops every tile and the stand-in; the area is `size` device pixels.
    void reset(const QSize& size);
    // The area becomes `size` device pixels (or stays: a picture drawn anew);
    // the tiles drawn so far become the stand-in, unless the picture still
    // shows one (it stays).
    void rescale(const QSize& size);
    QSize size() const;
    // Draws the missing tiles that meet the rectangle; the pixels drawn.
    int64_t ensure(const QRect& rect, const RegionDraw& draw);
    // The tiles that meet the rectangle and are not drawn.
    std::vector<Tile> missingIn(const QRect& rect) const;
    // Keeps a tile drawn elsewhere (its size that of the tile's rectangle).
    void insert(const Tile& tile, const QImage& image);
    // Whether every tile that meets the rectangle is drawn.
    bool covers(const QRect& rect) const;
    bool hasStandIn() const;
    void dropStandIn();
    // Redraws the rectangles in the tiles kept, each tile once (in parallel),
    // in the part that holds all of them there; the parts redrawn.
    std::vector<QRect> redraw(const std::vector<QRect>& rects, const RegionDraw& draw);
    // Paints the kept tiles that meet `rect` with a painter whose transform
    // maps device pixels of the area to the target; a tile not drawn yet is
    // the stand-in's part there, scaled, on white; white without one.
    void compose(QPainter& painter, const QRect& rect) const;
    // Drops the tiles that do not meet `shown` once more than the most are
    // kept.
    void forgetOutside(const QRect& shown);
    int count() const;

private:
    static quint64 keyOf(int column, int row);
    static QRect tileRect(int column, int row, const QSize& area);
    QRect tileRect(int column, int row) const;
    template <typename Visit>
    static void forEachTileIn(const QRect& rect, const QSize& area, const Visit& visit);
    template <typename Visit>
    void forEachTileIn(const QRect& rect, const Visit& visit) const;
    void composeStandIn(QPainter& painter, const QRect& target) const;

    QSize m_size;
    QHash<quint64, QImage> m_tiles;
    QSize m_standInSize;
    QHash<quint64, QImage> m_standIn;
};

}  // namespace HCI
}  // namespace Corvane
