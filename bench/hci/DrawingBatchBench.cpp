// What a batch of drawing jobs costs besides its jobs: started, run on the
// drawing threads with the calling thread helping, and waited for, as a
// paint's missing tiles are (ParallelDraw); jobs that do nothing, and jobs
// that fill a tile.
#include "zerOdori/drawing/DrawingBatch.h"
#include "zerOdori/drawing/ParallelDraw.h"
#include "zerOdori/drawing/SheetTiles.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <vector>

using namespace Corvane;

namespace {

void BM_DrawingBatchRound(benchmark::State& state)
{
    const std::size_t jobs = static_cast<std::size_t>(state.range(0));
    const bool fill = state.range(1) != 0;
    std::vector<QImage> tiles(jobs, QImage(HCI::SheetTiles::C_TILE, HCI::SheetTiles::C_TILE,
                                           QImage::Format_ARGB32_Premultiplied));
    for (QImage& tile : tiles) {
        tile.fill(Qt::white);
    }
    for (auto _ : state) {
        HCI::ParallelDraw::run(jobs, [&](std::size_t i) {
            if (fill) {
                QPainter painter(&tiles[i]);
                painter.fillRect(tiles[i].rect(), Qt::blue);
            }
            benchmark::DoNotOptimize(tiles[i].constBits());
        });
    }
}
BENCHMARK(BM_DrawingBatchRound)
    ->ArgsProduct({{1, 8, 64}, {0, 1}})
    ->ArgNames({"jobs", "fill"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
