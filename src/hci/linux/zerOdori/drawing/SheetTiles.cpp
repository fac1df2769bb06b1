/*
 * Keeps a sheet's picture as square tiles in a hash keyed by column and row, and paints from it.
 * Drawing, lookup, redraw and painting all turn a rectangle into tile indices through
 * forEachTileIn(). Missing tiles are drawn by ensure(), or listed by missingIn() and handed back
 * through insert(). rescale() moves the tiles into a second hash, from which compose() fills gaps
 * until dropStandIn() or reset(). Parallel jobs write only to images set up for them beforehand;
 * the hashes are changed outside those jobs.
 */
#include "zerOdori/drawing/SheetTiles.h"

#include "zerOdori/drawing/ParallelDraw.h"

#include <QPainter>

#include <vector>

namespace Corvane {
namespace HCI {

void SheetTiles::reset(const QSize& size)
{
    m_size = size;
    m_tiles.clear();
    dropStandIn();
}

void SheetTiles::rescale(const QSize& size)
{
    if (!hasStandIn() && !m_tiles.isEmpty()) {
        m_standIn.swap(m_tiles);
        m_standInSize = m_size;
    }
    m_tiles.clear();
    m_size = size;
}

bool SheetTiles::hasStandIn() const
{
    return !m_standIn.isEmpty();
}

void SheetTiles::dropStandIn()
{
    m_standIn.clear();
    m_standInSize = QSize();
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
    // Column in the high half, row in the low: column 2, row 3 gives 0x0000000200000003. The step
    // through quint32 stops a negative row from spreading its sign bits over the column.
    return (static_cast<quint64>(static_cast<quint32>(column)) << 32) | static_cast<quint32>(row);
}

QRect SheetTiles::tileRect(int column, int row, const QSize& area)
{
    // Tiles at the right and bottom edge are cut to the area: when it is 600 wide, column 2 starts
    // at 512 and is 88 wide.
    return QRect(column * C_TILE, row * C_TILE, C_TILE, C_TILE)
        .intersected(QRect(QPoint(0, 0), area));
}

QRect SheetTiles::tileRect(int column, int row) const
{
    return tileRect(column, row, m_size);
}

template <typename Visit>
void SheetTiles::forEachTileIn(const QRect& rect, const QSize& size, const Visit& visit)
{
    const QRect area = rect.intersected(QRect(QPoint(0, 0), size));
    if (area.isEmpty()) {
        return;
    }
    // The area is not empty and starts at 0 or later, so the divisions round down. right() and
    // bottom() are the last pixels inside, hence <=: x from 0 to 255 visits column 0 only.
    for (int row = area.top() / C_TILE; row <= area.bottom() / C_TILE; ++row) {
        for (int column = area.left() / C_TILE; column <= area.right() / C_TILE; ++column) {
            visit(column, row);
        }
    }
}

template <typename Visit>
void SheetTiles::forEachTileIn(const QRect& rect, const Visit& visit) const
{
    forEachTileIn(rect, m_size, visit);
}

int64_t SheetTiles::ensure(const QRect& rect, const RegionDraw& draw)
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
            jobs.push_back(Job{key, r, QImage(r.size(), QImage::Format_ARGB32_Premultiplied)});
        }
    });
    int64_t pixels = 0;
    ParallelDraw::run(jobs.size(), [&](std::size_t i) {
        Job& job = jobs[i];
        QPainter painter(&job.image);
        // Moves sheet coordinates into the tile: pixel (300, 10) lands at (44, 10) in the tile of
        // column 1, row 0.
        painter.translate(-job.rect.topLeft());
        draw(painter, job.rect, neverCancelled());
    });
    for (Job& job : jobs) {
        pixels += static_cast<int64_t>(job.rect.width()) * job.rect.height();
        m_tiles.insert(job.key, std::move(job.image));
    }
    return pixels;
}

std::vector<SheetTiles::Tile> SheetTiles::missingIn(const QRect& rect) const
{
    std::vector<Tile> missing;
    forEachTileIn(rect, [&](int column, int row) {
        const quint64 key = keyOf(column, row);
        if (!m_tiles.contains(key)) {
            missing.push_back(Tile{key, tileRect(column, row)});
        }
    });
    return missing;
}

void SheetTiles::insert(const Tile& tile, const QImage& image)
{
    // The key's rectangle is worked out again for the present area, so an edge tile cut for
    // another size is dropped: one 88 wide is not taken where that column is now 256 wide.
    if (image.size() == tile.rect.size() &&
        tileRect(static_cast<int>(tile.key >> 32), static_cast<int>(tile.key & 0xFFFFFFFFu)) ==
            tile.rect) {
        m_tiles.insert(tile.key, image);
    }
}

bool SheetTiles::covers(const QRect& rect) const
{
    // A rectangle that is empty or outside the area visits no tile and so counts as covered.
    bool all = true;
    forEachTileIn(rect,
                  [&](int column, int row) { all = all && m_tiles.contains(keyOf(column, row)); });
    return all;
}

std::vector<QRect> SheetTiles::redraw(const std::vector<QRect>& rects, const RegionDraw& draw)
{
    // Each tile once, in the union of what meets it: a dense scribble or a
    // large edit touches a tile many times.
    QHash<quint64, QRect> parts;
    for (const QRect& rect : rects) {
        forEachTileIn(rect, [&](int column, int row) {
            const quint64 key = keyOf(column, row);
            if (m_tiles.contains(key)) {
                // A new entry starts as a null rectangle, and uniting with it gives the other one.
                // Changes at x 10 to 19 and 100 to 109 of one tile become a single part from 10 to
                // 109.
                QRect& part = parts[key];
                part |= rect.intersected(tileRect(column, row));
            }
        });
    }
    struct Job {
        QImage* tile;
        QRect origin;
        QRect part;
    };
    std::vector<Job> jobs;
    jobs.reserve(static_cast<std::size_t>(parts.size()));
    for (auto part = parts.constBegin(); part != parts.constEnd(); ++part) {
        const QRect r = tileRect(static_cast<int>(part.key() >> 32),
                                 static_cast<int>(part.key() & 0xFFFFFFFFu));
        // Each key in parts was found in m_tiles, so this lookup inserts nothing and the pointers
        // gathered stay good while the jobs run.
        jobs.push_back(Job{&m_tiles[part.key()], r, part.value()});
    }
    // The tiles' own pixels before the drawing threads write them.
    for (Job& job : jobs) {
        // QImage shares its pixels between copies until one is written; this call makes the
        // separate copy here, one tile after another.
        job.tile->bits();
    }
    ParallelDraw::run(jobs.size(), [&](std::size_t i) {
        const Job& job = jobs[i];
        QPainter painter(job.tile);
        painter.translate(-job.origin.topLeft());
        draw(painter, job.part, neverCancelled());
    });
    std::vector<QRect> redrawn;
    redrawn.reserve(jobs.size());
    for (const Job& job : jobs) {
        redrawn.push_back(job.part);
    }
    return redrawn;
}

void SheetTiles::compose(QPainter& painter, const QRect& rect) const
{
    forEachTileIn(rect, [&](int column, int row) {
        const auto tile = m_tiles.constFind(keyOf(column, row));
        if (tile != m_tiles.constEnd()) {
            painter.drawImage(tileRect(column, row).topLeft(), tile.value());
        } else if (hasStandIn()) {
            composeStandIn(painter, tileRect(column, row).intersected(rect));
        } else {
            painter.fillRect(tileRect(column, row).intersected(rect), Qt::white);
        }
    });
}

void SheetTiles::composeStandIn(QPainter& painter, const QRect& target) const
{
    const qreal fx = static_cast<qreal>(m_standInSize.width()) / m_size.width();
    const qreal fy = static_cast<qreal>(m_standInSize.height()) / m_size.height();
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.fillRect(target, Qt::white);
    painter.scale(1 / fx, 1 / fy);
    const QRect source =
        QRectF(target.left() * fx, target.top() * fy, target.width() * fx, target.height() * fy)
            .toAlignedRect();
    forEachTileIn(source, m_standInSize, [&](int column, int row) {
        const auto tile = m_standIn.constFind(keyOf(column, row));
        if (tile != m_standIn.constEnd()) {
            painter.drawImage(tileRect(column, row, m_standInSize).topLeft(), tile.value());
        }
    });
    painter.restore();
}

void SheetTiles::forgetOutside(const QRect& shown)
{
    if (m_tiles.size() <= C_MAX_TILES) {
        return;
    }
    for (auto tile = m_tiles.begin(); tile != m_tiles.end();) {
        const int column = static_cast<int>(tile.key() >> 32);
        const int row = static_cast<int>(tile.key() & 0xFFFFFFFFu);
        // erase() hands back the following entry, so the loop never steps from a removed one.
        // Tiles that meet the shown part stay even if they alone exceed the limit.
        tile = tileRect(column, row).intersects(shown) ? std::next(tile) : m_tiles.erase(tile);
    }
}

}  // namespace HCI
}  // namespace Corvane
