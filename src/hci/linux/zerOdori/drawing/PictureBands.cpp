/*
 * Cuts an image into bands of rows and lets a draw function paint each through a QImage that wraps
 * the band's memory. The painter is shifted so that the function works in the coordinates of the
 * whole picture.
 */
#include "zerOdori/drawing/PictureBands.h"

#include "zerOdori/drawing/ParallelDraw.h"

#include <QPainter>

#include <algorithm>

namespace Corvane {
namespace HCI {

int PictureBands::count(const QImage& picture)
{
    // Rounds up so that a short last band counts: 300 rows give (300 + 127) / 128 = 3 bands.
    return picture.isNull() ? 0 : (picture.height() + C_BAND_ROWS - 1) / C_BAND_ROWS;
}

void PictureBands::detach(QImage& picture)
{
    // The non-const bits() is called for its effect: it detaches the image from others sharing its
    // pixels.
    picture.bits();
}

void PictureBands::draw(QImage& picture, const QPoint& origin, int band, const RegionDraw& draw,
                        const std::atomic<bool>& cancelled)
{
    const int top = band * C_BAND_ROWS;
    // The last of 300 rows' three bands starts at row 256 and has 44 rows.
    const int rows = std::min(C_BAND_ROWS, picture.height() - top);
    const qsizetype stride = picture.bytesPerLine();
    // The band's own rows of the picture, already detached: read-only access
    // to the image from here.
    uchar* const pixels = const_cast<uchar*>(static_cast<const QImage&>(picture).constBits());
    // Wraps the rows without copying them, with the whole picture's stride.
    QImage rowsOf(pixels + top * stride, picture.width(), rows, stride, picture.format());
    QPainter painter(&rowsOf);
    painter.translate(-origin.x(), -(origin.y() + top));
    draw(painter, QRect(origin.x(), origin.y() + top, picture.width(), rows), cancelled);
}

void PictureBands::drawAll(QImage& picture, const QPoint& origin, const RegionDraw& draw)
{
    detach(picture);
    ParallelDraw::run(static_cast<std::size_t>(count(picture)), [&](std::size_t band) {
        PictureBands::draw(picture, origin, static_cast<int>(band), draw, neverCancelled());
    });
}

}  // namespace HCI
}  // namespace Corvane
