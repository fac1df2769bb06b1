#pragma once

#include "zerOdori/drawing/DrawingBatch.h"
#include "zerOdori/drawing/PictureBands.h"
#include "zerOdori/drawing/SheetTiles.h"

#include <QImage>
#include <QSet>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class QObject;
class QPainter;

namespace Corvane {
namespace HCI {

// Draws a sheet view's missing tiles on drawing threads while the GUI thread
// goes on, and hands each tile to the view as it is done, so that what is
// drawn whole after a zoom step never holds the window.
//
// What the view may rely on:
// - request() asks for tiles; one already asked for is not asked again. They
//   are drawn in batches on the drawing threads (ParallelDraw::threads()),
//   the first once the event that asked (a paint) is done, the tiles asked
//   for meanwhile in the next batch.
// - Each drawn tile is handed to `deliver` on the GUI thread, through the
//   event loop of `context`; none after stop(), none once `context` is gone.
// - stop() returns once no drawing thread runs; from then on the view may
//   change what the draw function reads (the snapshot, the label). It returns
//   the tiles asked for and not handed over, to ask for again.
// - finish() draws what is asked for and hands it over before it returns
//   (tests, and a picture wanted whole at once).
// Threads: GUI thread; the draw function on the drawing threads.
class BackgroundTiles {
public:
    // Paints the region (device pixels) with a painter mapped to them; stops
    // early, at its choice, once `cancelled` is set.
    typedef PictureBands::Draw Draw;
    typedef std::function<void(const SheetTiles::Tile& tile, const QImage& image)> Deliver;

    BackgroundTiles(QObject* context, Deliver deliver);
    // Stops.
    ~BackgroundTiles();
    BackgroundTiles(const BackgroundTiles&) = delete;
    BackgroundTiles& operator=(const BackgroundTiles&) = delete;

    // Asks for the tiles drawn with `draw` (which replaces the one of the
    // tiles asked for before and not yet begun).
    void request(const std::vector<SheetTiles::Tile>& tiles, const Draw& draw);
    bool isBusy() const;
    std::vector<SheetTiles::Tile> stop();
    void finish();

private:
    void startBatch();
    void drawTile(uint64_t generation, std::size_t job, const std::atomic<bool>& cancelled);
    void delivered(uint64_t generation, const SheetTiles::Tile& tile, const QImage& image);

    QObject* const m_context;
    const Deliver m_deliver;
    Draw m_draw;
    // The batch's tiles and the draw it was started with; unchanged while
    // it runs.
    std::vector<SheetTiles::Tile> m_running;
    Draw m_runningDraw;
    // The batch's tiles not handed over yet: none while no batch is on.
    std::size_t m_undelivered = 0;
    std::vector<SheetTiles::Tile> m_waiting;
    QSet<quint64> m_asked;
    uint64_t m_generation = 0;
    // Last: its threads end before what they read goes.
    DrawingBatch m_batch;
};

}  // namespace HCI
}  // namespace Corvane
