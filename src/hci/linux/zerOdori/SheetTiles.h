#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>

class QPainter;

namespace Corvane {
namespace HCI {

// The drawn picture of one sheet view, kept as square tiles of device pixels
// at the view's present scale. Only tiles that are to be shown are drawn
// (ensure(), all missing ones of a region in parallel), each once until the
// picture is reset; a change redraws only its region of the tiles kept
// (redraw()). The tiles cover an area of device pixels from (0, 0); the draw
// function paints a region of that area with a painter mapped to it.
//
// Memory: at most C_MAX_TILES are kept; forgetOutside() drops those beyond
// what is shown.
// Threads: GUI thread; draw functions run on drawing threads (ParallelDraw).
class SheetTiles {
public:
    static constexpr int C_TILE = 256;
    static constexpr int C_MAX_TILES = 192;

    typedef std::function<void(QPainter& painter, const QRect& region)> Draw;

    // Drops every tile; the area is `size` device pixels.
    void reset(const QSize& size);
    QSize size() const;
    // Draws the missing tiles that meet the rectangle; the pixels drawn.
    int64_t ensure(const QRect& rect, const Draw& draw);
    // Redraws the rectangle in the tiles kept; the pixels drawn.
    int64_t redraw(const QRect& rect, const Draw& draw);
    // Paints the kept tiles that meet `rect` with a painter whose transform
    // maps device pixels of the area to the target.
    void compose(QPainter& painter, const QRect& rect) const;
    // Drops the tiles that do not meet `shown` once more than the most are
    // kept.
    void forgetOutside(const QRect& shown);
    int count() const;

private:
    static quint64 keyOf(int column, int row);
    QRect tileRect(int column, int row) const;
    template <typename Visit>
    void forEachTileIn(const QRect& rect, const Visit& visit) const;

    QSize m_size;
    QHash<quint64, QImage> m_tiles;
};

}  // namespace HCI
}  // namespace Corvane
