/*
 * Keeps a sparse grid of tile images in a hash keyed by column and row. The region methods share
 * forEachTileIn(), which turns a rectangle into the tiles it meets, and tileRect(), which turns a
 * tile back into device pixels. A view calls reset() to set the area, ensure() before compose(),
 * and redraw() for changes; compose() skips tiles that were not drawn.
 */
#include "zerOdori/SheetTiles.h"

#include "zerOdori/ParallelDraw.h"

#include <QPainter>

#include <vector>

namespace Corvane {
namespace HCI {

void SheetTiles::reset(const QSize& size)
{
    m_size = size;
    m_tiles.clear();
}

QSize SheetTiles::size() const
{
    return m_size;
}

int SheetTiles::count() const
{
    return static_cast<int>(m_tiles.size());
}

quint64 SheetTiles::keyOf(int column, int row)
{
    // Column in the high half, row in the low: column 2, row 3 gives 0x200000003. forgetOutside()
    // unpacks the same layout, so the two must change together.
    return (static_cast<quint64>(static_cast<quint32>(column)) << 32) | static_cast<quint32>(row);
}

QRect SheetTiles::tileRect(int column, int row) const
{
    // Tiles at the right and bottom edges are cut to the area: at a width of 600, column 2 is 88
    // pixels wide.
    return QRect(column * C_TILE, row * C_TILE, C_TILE, C_TILE)
        .intersected(QRect(QPoint(0, 0), m_size));
}

template <typename Visit>
void SheetTiles::forEachTileIn(const QRect& rect, const Visit& visit) const
{
    const QRect area = rect.intersected(QRect(QPoint(0, 0), m_size));
    if (area.isEmpty()) {
        return;
    }
    // QRect's bottom() and right() are the last pixels inside, hence <=: rows 0 to 255 meet tile
    // row 0 alone, and pixel row 256 adds tile row 1.
    for (int row = area.top() / C_TILE; row <= area.bottom() / C_TILE; ++row) {
        for (int column = area.left() / C_TILE; column <= area.right() / C_TILE; ++column) {
            visit(column, row);
        }
    }
}

int64_t SheetTiles::ensure(const QRect& rect, const Draw& draw)
{
    struct Job {
        quint64 key;
        QRect rect;
        QImage image;
    };
    std::vector<Job> jobs;
    forEachTileIn(rect, [&](int column, int row) {
        const quint64 key = keyOf(column, row);
        if (!m_tiles.contains(key)) {
            const QRect r = tileRect(column, row);
            // A new QImage of this kind has undefined pixels, so draw must paint the whole region
            // it is given.
            jobs.push_back(Job{key, r, QImage(r.size(), QImage::Format_ARGB32_Premultiplied)});
        }
    });
    int64_t pixels = 0;
    // The job list is complete before the threads start and each works on its own entry; the hash
    // is not touched until run() has returned, so no lock is needed.
    ParallelDraw::run(jobs.size(), [&](std::size_t i) {
        Job& job = jobs[i];
        QPainter painter(&job.image);
        painter.translate(-job.rect.topLeft());
        draw(painter, job.rect);
    });
    for (Job& job : jobs) {
        pixels += static_cast<int64_t>(job.rect.width()) * job.rect.height();
        m_tiles.insert(job.key, std::move(job.image));
    }
    return pixels;
}

int64_t SheetTiles::redraw(const QRect& rect, const Draw& draw)
{
    int64_t pixels = 0;
    forEachTileIn(rect, [&](int column, int row) {
        const auto tile = m_tiles.find(keyOf(column, row));
        if (tile == m_tiles.end()) {
            return;
        }
        const QRect r = tileRect(column, row);
        const QRect part = rect.intersected(r);
        QPainter painter(&tile.value());
        // Moves the tile's corner to the image's origin, so that draw works in the area's
        // coordinates.
        painter.translate(-r.topLeft());
        draw(painter, part);
        pixels += static_cast<int64_t>(part.width()) * part.height();
    });
    return pixels;
}

void SheetTiles::compose(QPainter& painter, const QRect& rect) const
{
    forEachTileIn(rect, [&](int column, int row) {
        const auto tile = m_tiles.constFind(keyOf(column, row));
        if (tile != m_tiles.constEnd()) {
            painter.drawImage(tileRect(column, row).topLeft(), tile.value());
        }
    });
}

void SheetTiles::forgetOutside(const QRect& shown)
{
    if (m_tiles.size() <= C_MAX_TILES) {
        return;
    }
    for (auto tile = m_tiles.begin(); tile != m_tiles.end();) {
        const int column = static_cast<int>(tile.key() >> 32);
        const int row = static_cast<int>(tile.key() & 0xFFFFFFFFu);
        // erase() returns the next entry, so the loop must not advance again after it.
        tile = tileRect(column, row).intersects(shown) ? std::next(tile) : m_tiles.erase(tile);
    }
}

}  // namespace HCI
}  // namespace Corvane
