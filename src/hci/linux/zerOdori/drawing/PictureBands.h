#pragma once

#include "zerOdori/drawing/RegionDraw.h"

#include <QImage>
#include <QPoint>

#include <atomic>

namespace Corvane {
namespace HCI {

// A picture drawn whole as horizontal bands of its rows, each band straight
// into its own rows of the one image, so that bands drawn on different
// threads at once never share a pixel. The draw function paints a region of
// device pixels (those of the picture from `origin`).
//
// Threads: detach() on the thread that owns the picture, before any band is
// drawn; then draw() of different bands on any threads at once, the picture
// left alone otherwise until all are done. drawAll() does all of it.
struct PictureBands {
    static constexpr int C_BAND_ROWS = 128;

    static int count(const QImage& picture);
    // Makes the picture's pixels its own (a shared image would be copied by
    // the first band that writes).
    static void detach(QImage& picture);
    static void draw(QImage& picture, const QPoint& origin, int band, const RegionDraw& draw,
                     const std::atomic<bool>& cancelled);
    // Every band, in parallel (ParallelDraw); returns once all are drawn.
    static void drawAll(QImage& picture, const QPoint& origin, const RegionDraw& draw);
};

}  // namespace HCI
}  // namespace Corvane
