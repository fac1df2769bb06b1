#pragma once

#include "zerOdori/drawing/DrawingBatch.h"
#include "zerOdori/drawing/PictureBands.h"

#include <QImage>
#include <QPoint>

#include <atomic>
#include <cstdint>
#include <functional>

class QObject;

namespace Corvane {
namespace HCI {

// Draws one picture on the drawing threads, in bands straight into its rows
// (PictureBands), while the GUI thread goes on, and hands it over whole, on
// the GUI thread, once the last band is done.
//
// What the owner may rely on:
// - start() takes the picture to draw on and returns at once; a picture
//   still being drawn is dropped first. The threads begin once the event
//   that asked (a paint) is done.
// - `deliver` runs on the GUI thread through the event loop of `context`;
//   never after stop(), never once `context` is gone.
// - stop() returns once no drawing thread runs; from then on the owner may
//   change what the draw function reads. finish() draws the picture and hands
//   it over before it returns.
// Threads: GUI thread; the draw function on the drawing threads.
class BackgroundPicture {
public:
    typedef std::function<void(const QImage& picture)> Deliver;

    BackgroundPicture(QObject* context, Deliver deliver);
    // Stops.
    ~BackgroundPicture();
    BackgroundPicture(const BackgroundPicture&) = delete;
    BackgroundPicture& operator=(const BackgroundPicture&) = delete;

    // `draw` paints the picture's pixels as device pixels from `origin`.
    void start(QImage picture, const QPoint& origin, const PictureBands::Draw& draw);
    bool isBusy() const;
    void stop();
    void finish();

private:
    // Starts the threads on the picture asked for.
    void begin();
    void drawBand(uint64_t generation, std::size_t band, const std::atomic<bool>& cancelled);
    void delivered(uint64_t generation);

    QObject* const m_context;
    const Deliver m_deliver;
    // Drawn by the bands; the GUI thread leaves it alone until delivered().
    QImage m_picture;
    QPoint m_origin;
    PictureBands::Draw m_draw;
    std::atomic<int> m_bandsLeft{0};
    uint64_t m_generation = 0;
    bool m_busy = false;
    // Last: its threads end before what they read goes.
    DrawingBatch m_batch;
};

}  // namespace HCI
}  // namespace Corvane
