// Costs of a sheet view's redraw, which runs every 0.25 s on the main thread,
// four times over on the four-sheet page: a full sheet must redraw well under
// 25 ms, and a tick on a sheet that did not change must cost next to nothing.
// Sheets of 1,000 and 10,000 strokes of 50 points each, at the fit zoom of the
// one-sheet page in the 1004 x 753 window and at the highest zoom the pages
// allow (where the image is capped and shown scaled up).
#include "zerOdori/WorksheetRendererView.h"

#include "common/pel/Folder.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "facade/Model.h"
#include "host/PaperMgr.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <boost/thread/locks.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

using namespace Corvane;

namespace {

const int kPointsPerMark = 50;
// The one-sheet page's fit in the 1004 x 753 window, and the pages' limit.
const float kFitZoom = 0.195f;
const float kHighestZoom = 3.99f;

void ensureApplication()
{
    static std::unique_ptr<QApplication> application;
    if (!application) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_hci";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QApplication>(argc, argv);
    }
}

// Handwriting-like strokes: a random start, then short random steps, in the
// pens' four inks; the sheet is put into the open session.
std::string fullSheet(int marks)
{
    const std::string id = "A " + std::to_string(marks == 1000 ? 1 : 2);
    const PEL::FolderPtr folder =
        FACADE::Model::getInstance()->getSession()->getFolders()->at("default");
    if (folder->getWorksheets()->count(id)) {
        return id;
    }
    const auto sheet = std::make_shared<PEL::Worksheet>(id);
    sheet->setPaperInfo(HOST::PaperMgr::getInstance()->findPaperInfo(id));
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int32_t> startX(0, 2120);
    std::uniform_int_distribution<int32_t> startY(0, 2999);
    std::uniform_int_distribution<int32_t> step(-4, 4);
    const PEL::Colour inks[] = {0xFF0000FF, 0xFFFF0000, 0xFF00FF00, 0xFF000000};
    for (int m = 0; m < marks; ++m) {
        auto mark = std::make_shared<PEL::Mark>(1);
        mark->setColour(inks[m % 4]);
        int32_t x = startX(random);
        int32_t y = startY(random);
        for (int p = 0; p < kPointsPerMark; ++p) {
            mark->addPoint(PEL::Point(x, y));
            x = std::clamp(x + step(random), 0, 2120);
            y = std::clamp(y + step(random), 0, 2999);
        }
        sheet->addMark(mark);
    }
    boost::lock_guard<boost::recursive_mutex> lock(folder->m_mutex);
    (*folder->getWorksheets())[id] = sheet;
    return id;
}

// Comes first in a View, so that the application exists before its widgets.
struct Application {
    Application() { ensureApplication(); }
};

struct View : Application {
    View(int marks, float zoom)
    {
        const std::string id = fullSheet(marks);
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

float zoomOf(const benchmark::State& state)
{
    return state.range(1) == 0 ? kFitZoom : kHighestZoom;
}

// A tick on a sheet that changed: the whole sheet drawn anew.
void BM_RedrawChangedSheet(benchmark::State& state)
{
    View v(static_cast<int>(state.range(0)), zoomOf(state));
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

// A tick on a sheet that did not change: its fingerprint only.
void BM_TickUnchangedSheet(benchmark::State& state)
{
    View v(static_cast<int>(state.range(0)), zoomOf(state));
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

}  // namespace
