// Costs of a sheet view's drawing: a tick on a sheet that did not change must
// cost next to nothing, a tick while a pen writes what the new ink costs, and
// what is shown drawn whole (a zoom step) well under a frame. Sheets of 1,000
// and 10,000 strokes of 50 points each, at the fit zoom of the one-sheet page
// in the 1004 x 753 window and at the highest zoom the pages allow.
#include "zerOdori/drawing/ParallelDraw.h"
#include "zerOdori/sheets/WorksheetRendererView.h"

#include "support/InkSheets.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <string>

using namespace Corvane;

namespace {

// The one-sheet page's fit in the 1004 x 753 window, and the pages' limit.
const float kFitZoom = 0.195f;
const float kHighestZoom = 3.99f;

struct View {
    View(int marks, float zoom)
    {
        const std::string id = TEST::InkSheets::fourFull(marks).front();
        container.resize(1004, 753);
        view = new HCI::WorksheetRendererView(&container);
        view->awakeFromNib();
        view->setNewWorkSheet(QString::fromStdString(id));
        view->setZoom(zoom);
        view->setScale();
        view->redraw(true);
    }
    QWidget container;
    HCI::WorksheetRendererView* view;
};

float zoomOf(int64_t highest)
{
    return highest == 0 ? kFitZoom : kHighestZoom;
}

// A forced redraw: the whole sheet copied anew.
void BM_RedrawChangedSheet(benchmark::State& state)
{
    View v(static_cast<int>(state.range(0)), zoomOf(state.range(1)));
    for (auto _ : state) {
        v.view->redraw(true);
    }
    state.counters["image_px"] =
        v.view->getImage().width() * static_cast<double>(v.view->getImage().height());
}
BENCHMARK(BM_RedrawChangedSheet)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"marks", "highest_zoom"})
    ->Unit(benchmark::kMillisecond);

// A tick on a sheet that did not change: its change stamp only.
void BM_TickUnchangedSheet(benchmark::State& state)
{
    View v(static_cast<int>(state.range(0)), zoomOf(state.range(1)));
    for (auto _ : state) {
        v.view->timerTick();
    }
}
BENCHMARK(BM_TickUnchangedSheet)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"marks", "highest_zoom"})
    ->Unit(benchmark::kMicrosecond);

// A tick while a pen writes: one point more each time.
void BM_TickGrowingSheet(benchmark::State& state)
{
    View v(static_cast<int>(state.range(0)), kFitZoom);
    const PEL::MarkPtr mark = v.view->getWorksheet()->getMarks()->back();
    // The picture kept, as on screen.
    benchmark::DoNotOptimize(v.view->grab());
    int32_t x = 0;
    for (auto _ : state) {
        mark->addPoint(PEL::Point(x++ % 2000, 100));
        v.view->timerTick();
    }
}
BENCHMARK(BM_TickGrowingSheet)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("marks")
    ->Unit(benchmark::kMillisecond);

// What the window shows drawn whole again at another scale, as after a zoom
// step (the zoom moved by a hundredth, to and fro): at the fit zoom of the
// one-sheet page and at the highest zoom (a window's worth of the sheet), on
// one thread and on all. The view is not on screen, so nothing stands in:
// every tile shown is drawn before the picture is.
void BM_FullRedrawShown(benchmark::State& state)
{
    HCI::ParallelDraw::setThreads(static_cast<int>(state.range(1)));
    const float zoom = zoomOf(state.range(2));
    View v(static_cast<int>(state.range(0)), zoom);
    const QRect window = QRect(0, 0, 1004, 753).intersected(v.view->rect());
    bool other = false;
    for (auto _ : state) {
        v.view->setZoom(other ? zoom * 0.99f : zoom);
        other = !other;
        v.view->setScale();
        benchmark::DoNotOptimize(v.view->grab(window));
    }
    state.counters["threads"] = HCI::ParallelDraw::threads();
    HCI::ParallelDraw::setThreads(0);
}
BENCHMARK(BM_FullRedrawShown)
    ->ArgsProduct({{1000, 10000}, {1, 0}, {0, 1}})
    ->ArgNames({"marks", "threads", "highest_zoom"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
