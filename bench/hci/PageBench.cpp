// Costs of what a user waits for on the sheet pages and in the editor, with
// sheets of 10,000 strokes: a second of an idle page (every timer of the page
// and its views fired as the event loop would in one second, and the paints
// they ask for), one frame of a drag in the editor (the mouse moved, the
// timers fired, the paint), one zoom step until it shows, opening the
// editor; a move committed on a sheet of 50,000 strokes, until its frame and
// until its marks are drawn again; and a committed move in a session of
// 10,000 or 50,000 strokes with the undo snapshot it takes. The window is
// shown on the offscreen platform, so paints run.
#include "support/InkSheets.h"

#include "zerOdori/app/WindowController.h"
#include "zerOdori/editor/EditorScene.h"
#include "zerOdori/editor/WorksheetEditorView.h"
#include "zerOdori/platform/HostServices.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/scenes/SceneIds.h"

#include "common/pel/Geometry.h"
#include "facade/Control.h"
#include "facade/Model.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
using Sheets = Corvane::TEST::InkSheets;

namespace {

namespace Ids = HCI::SceneIds;

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

std::vector<HCI::Platform::SceneTimer*> timersBelow(HCI::CorvaneScene* scene)
{
    std::vector<HCI::Platform::SceneTimer*> timers;
    QList<HCI::CorvaneScene*> scenes = scene->descendants();
    scenes.prepend(scene);
    for (HCI::CorvaneScene* s : scenes) {
        for (auto* t : s->findChildren<HCI::Platform::SceneTimer*>()) {
            timers.push_back(t);
        }
        if (s->isViewLoaded()) {
            for (auto* t : s->view()->findChildren<HCI::Platform::SceneTimer*>()) {
                timers.push_back(t);
            }
        }
    }
    return timers;
}

// No capture mode to follow and no update to offer: the bench measures the pages.
class QuietHost : public HCI::Platform::HostServices {
public:
    void setCaptureMode(bool) override {}
    std::string getUpdateURL(bool* found, int*, int*, int*) override
    {
        *found = false;
        return std::string();
    }
};

// The program's window on one page, its sheets written long ago.
struct Window {
    explicit Window(int page)
    {
        HCI::Platform::HostServices::install(std::make_shared<QuietHost>());
        controller = std::make_unique<HCI::WindowController>();
        controller->window()->show();
        show(page);
    }
    ~Window()
    {
        controller->removeScene(controller->currentRootScene());
        controller.reset();
        settle();
        HCI::Platform::HostServices::install(nullptr);
    }
    void show(int page)
    {
        controller->changeViewControllerNow(page);
        settle();
    }
    // What the event loop runs in one second: the 250 ms timers four times,
    // the slower ones once, each round's paints.
    void oneSecond()
    {
        const std::vector<HCI::Platform::SceneTimer*> timers =
            timersBelow(controller->currentRootScene());
        for (int round = 0; round < 4; ++round) {
            for (HCI::Platform::SceneTimer* t : timers) {
                if (t->periodMs() < 500 || round == 0) {
                    t->fire();
                }
            }
            QCoreApplication::processEvents();
        }
    }
    HCI::EditorScene* editor() const
    {
        return qobject_cast<HCI::EditorScene*>(controller->currentScene());
    }
    std::unique_ptr<HCI::WindowController> controller;
};

// The view point over a sheet point, through the inset as drawn.
QPointF at(const HCI::WorksheetRendererView& view, const PEL::Point& p)
{
    const QRectF inset = view.insetRect();
    const QSizeF size = view.getSize();
    return QPointF(inset.left() + (p.x() + 0.5) * inset.width() / size.width(),
                   inset.top() + (p.y() + 0.5) * inset.height() / size.height());
}

void mouse(QWidget* view, QEvent::Type type, const QPointF& p,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, p, view->mapToGlobal(p), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      modifiers);
    QApplication::sendEvent(view, &event);
}

// Until the view has drawn everything it shows.
void untilCrisp(const HCI::WorksheetRendererView* view)
{
    while (view->isDrawing()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
}

// The upper left quarter of the sheet selected.
void selectQuarter(const std::string& id)
{
    FACADE::Control::getInstance()->actionSelect(
        "default", id, PEL::BoundingBox(PEL::Point(0, 0), PEL::Point(1060, 1500)), 0);
}

// A second of each page, nothing written meanwhile: 4 sheets of 10,000.
void BM_IdleSecondOfPage(benchmark::State& state)
{
    Sheets::fourFull(10000);
    Window w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.oneSecond();
    }
}
BENCHMARK(BM_IdleSecondOfPage)
    ->Arg(Ids::OneSheet)
    ->Arg(Ids::TwoSheets)
    ->Arg(Ids::FourSheets)
    ->Arg(Ids::Editor)
    ->Arg(Ids::MetaData)
    ->ArgName("page")
    ->Unit(benchmark::kMillisecond);

// The same second in the editor with a quarter of the sheet selected.
void BM_IdleSecondOfEditorWithSelection(benchmark::State& state)
{
    const std::string id = Sheets::fourFull(10000).front();
    selectQuarter(id);
    Window w(Ids::Editor);
    for (auto _ : state) {
        w.oneSecond();
    }
    FACADE::Control::getInstance()->actionDeselect("default", id);
}
BENCHMARK(BM_IdleSecondOfEditorWithSelection)->Unit(benchmark::kMillisecond);

// One frame of moving a quarter of the sheet: the mouse moves one pixel, the
// view's timers fire (the frame shows at the latest then), the paint runs.
void BM_EditorDragFrame(benchmark::State& state)
{
    const std::string id = Sheets::fourFull(static_cast<int>(state.range(0))).front();
    selectQuarter(id);
    Window w(Ids::Editor);
    HCI::WorksheetEditorView* view = w.editor()->getRenderer();
    if (state.range(1) != 0) {
        view->setZoom(2.0f);
        view->setScale();
        settle();
    }
    const PEL::MarkPtr grabbed = Sheets::firstSelected(id);
    const QPointF press = at(*view, grabbed->getPoints()[0]);
    mouse(view, QEvent::MouseButtonPress, press);
    const std::vector<HCI::Platform::SceneTimer*> timers = timersBelow(w.editor());
    int step = 0;
    for (auto _ : state) {
        mouse(view, QEvent::MouseMove, press + QPointF(1 + step++ % 20, 0));
        for (HCI::Platform::SceneTimer* t : timers) {
            if (t->periodMs() < 500) {
                t->fire();
            }
        }
        QCoreApplication::processEvents();
    }
    w.editor()->handleResize();  // ends the gesture without a commit
    mouse(view, QEvent::MouseButtonRelease, press);
    FACADE::Control::getInstance()->actionDeselect("default", id);
}
BENCHMARK(BM_EditorDragFrame)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"marks", "zoom2"})
    ->Unit(benchmark::kMillisecond);

// One zoom step in the editor until it shows: the step, the view's timers,
// the paint. In and out in turn, from the fit (`from` 0), from zoom 2 (1) or
// from 2.82 to the highest step, 3.99 (2); with nothing or a quarter of the
// sheet selected. The crisp tiles are drawn on the drawing threads
// afterwards (`crisp` 0: not timed; 1: timed as well, until the last of them
// is shown).
void BM_EditorZoomStep(benchmark::State& state)
{
    const std::string id = Sheets::fourFull(10000).front();
    const bool selection = state.range(2) != 0;
    if (selection) {
        selectQuarter(id);
    }
    Window w(Ids::Editor);
    HCI::EditorScene* page = w.editor();
    HCI::WorksheetEditorView* view = page->getRenderer();
    const float from[] = {0.0f, 2.0f, 2.82f};
    if (state.range(0) != 0) {
        view->setZoom(from[state.range(0)]);
        view->setScale();
        settle();
    }
    const bool timeCrisp = state.range(1) != 0;
    const std::vector<HCI::Platform::SceneTimer*> timers = timersBelow(page);
    untilCrisp(view);
    bool in = true;
    for (auto _ : state) {
        in ? page->zoomIn() : page->zoomOut();
        in = !in;
        for (HCI::Platform::SceneTimer* t : timers) {
            if (t->periodMs() < 500) {
                t->fire();
            }
        }
        QCoreApplication::processEvents();
        if (!timeCrisp) {
            state.PauseTiming();
        }
        untilCrisp(view);
        if (!timeCrisp) {
            state.ResumeTiming();
        }
    }
    if (selection) {
        FACADE::Control::getInstance()->actionDeselect("default", id);
    }
}
BENCHMARK(BM_EditorZoomStep)
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->ArgNames({"from", "crisp", "selection"})
    ->Unit(benchmark::kMillisecond);

// A move committed on a sheet of 50,000 strokes (2.5 M points), a quarter of
// it selected and moved by two sheet units or more, to and fro, at the fit
// zoom (`zoom` 0) or at 3.19 (1): the release (the undo snapshot, the edit,
// the copy of the marks) and the next frame. Apart: `paint_ms`, the frame's
// paint after the release; `ticks_ms`, the timers that fell due meanwhile
// (the ribbon's thumbnail of the sheet drawn again); `crisp_ms`, the time
// after them until the moved marks are drawn again (not in the figure).
void BM_EditorCommittedMove(benchmark::State& state)
{
    const std::string id = "D 1";
    Sheets::stampNewest(Sheets::full(id, 50000));
    selectQuarter(id);
    Window w(Ids::Editor);
    HCI::WorksheetEditorView* view = w.editor()->getRenderer();
    if (state.range(0) != 0) {
        view->setZoom(3.19f);
        view->setScale();
        settle();
    }
    untilCrisp(view);
    QPointF press = at(*view, Sheets::firstSelected(id)->getPoints()[0]);
    // Two sheet units at least.
    double by = std::max(2.0, std::ceil(2.5 * view->zoom()));
    QElapsedTimer clock;
    double paintMs = 0;
    double ticksMs = 0;
    double crispMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Ctrl keeps the quarter selected: the press arms a move of all of it.
        mouse(view, QEvent::MouseButtonPress, press, Qt::ControlModifier);
        mouse(view, QEvent::MouseMove, press + QPointF(by, 0), Qt::ControlModifier);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        mouse(view, QEvent::MouseButtonRelease, press + QPointF(by, 0), Qt::ControlModifier);
        clock.start();
        QCoreApplication::sendPostedEvents();
        paintMs += clock.nsecsElapsed() / 1e6;
        clock.start();
        QCoreApplication::processEvents();
        ticksMs += clock.nsecsElapsed() / 1e6;
        state.PauseTiming();
        clock.start();
        untilCrisp(view);
        crispMs += clock.nsecsElapsed() / 1e6;
        press += QPointF(by, 0);
        by = -by;
        state.ResumeTiming();
    }
    state.counters["paint_ms"] = paintMs / static_cast<double>(state.iterations());
    state.counters["ticks_ms"] = ticksMs / static_cast<double>(state.iterations());
    state.counters["crisp_ms"] = crispMs / static_cast<double>(state.iterations());
    FACADE::Control::getInstance()->actionDeselect("default", id);
    FACADE::Control::getInstance()->actionResetUndo();
}
BENCHMARK(BM_EditorCommittedMove)->Arg(0)->Arg(1)->ArgName("zoom")->Unit(benchmark::kMillisecond);

// Opening the editor from the help page until its first paint: on 10,000
// strokes (1), the same with a quarter selected (2), and on a sheet of two
// dense scribbles of 20,000 points each, one selected (3), none (4).
void BM_OpenEditor(benchmark::State& state)
{
    std::string id;
    if (state.range(0) >= 3) {
        id = Sheets::scribbles();
    } else {
        id = Sheets::fourFull(10000).front();
    }
    if (state.range(0) == 2 || state.range(0) == 3) {
        selectQuarter(id);
    }
    Window w(Ids::Help);
    for (auto _ : state) {
        w.show(Ids::Editor);
        state.PauseTiming();
        w.show(Ids::Help);
        state.ResumeTiming();
    }
    FACADE::Control::getInstance()->actionDeselect("default", id);
}
BENCHMARK(BM_OpenEditor)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->ArgName("case")
    ->Unit(benchmark::kMillisecond);

// A session of `marks` strokes in sheets of 10,000 (as CorvaneAppSim
// --fill 10000 makes 50,000), the first sheet the newest; its id. The
// session is new, so that it holds those strokes alone.
std::string sessionOf(int marks)
{
    FACADE::Control::getInstance()->actionResetUndo();
    FACADE::Control::getInstance()->actionNewSession();
    const int sheets = marks / 10000;
    for (int i = sheets; i >= 1; --i) {
        Sheets::stampNewest(Sheets::full("A " + std::to_string(i), 10000));
    }
    return "A 1";
}

void endSession()
{
    FACADE::Model::getInstance()->canUndo();  // the snapshots written
    FACADE::Control::getInstance()->actionResetUndo();
    FACADE::Control::getInstance()->actionNewSession();
}

// What the undo snapshot before an edit holds the window thread for, in a
// session of `marks` strokes: the first one (`next` 0), or one after an
// edit of the shown sheet since the last (1), which shares the other sheets'
// marks with the last. The snapshot is then written on its own thread
// (waited for between the steps, not timed).
void BM_UndoSnapshotOnWindowThread(benchmark::State& state)
{
    const std::string id = sessionOf(static_cast<int>(state.range(0)));
    const bool next = state.range(1) != 0;
    const PEL::MarkPtr edited = Sheets::sheetOf(id)->getMarks()->front();
    const auto control = FACADE::Control::getInstance();
    int32_t dx = 1;
    for (auto _ : state) {
        if (next) {
            edited->translate(dx, 0);
            dx = -dx;
        } else {
            control->actionResetUndo();
        }
        const auto start = std::chrono::steady_clock::now();
        control->actionSetUndo();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        FACADE::Model::getInstance()->canUndo();
    }
    endSession();
}
// A fixed count: each step waits for a whole snapshot to be written.
BENCHMARK(BM_UndoSnapshotOnWindowThread)
    ->ArgsProduct({{10000, 50000}, {0, 1}})
    ->ArgNames({"marks", "next"})
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// A committed move of a quarter of the sheet until its frame: the release
// (the undo snapshot, the edit, the sheet marked changed), the view's timers
// and the paint. The mouse was pressed on a selected mark and moved 8 pixels
// before (not timed), back and forth in turn.
void BM_EditorCommitFrame(benchmark::State& state)
{
    const std::string id = sessionOf(static_cast<int>(state.range(0)));
    selectQuarter(id);
    Window w(Ids::Editor);
    HCI::WorksheetEditorView* view = w.editor()->getRenderer();
    const std::vector<HCI::Platform::SceneTimer*> timers = timersBelow(w.editor());
    const auto fireTimers = [&timers] {
        for (HCI::Platform::SceneTimer* t : timers) {
            if (t->periodMs() < 500) {
                t->fire();
            }
        }
    };
    const auto untilCrisp = [view] {
        while (view->isDrawing()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QCoreApplication::processEvents();
    };
    untilCrisp();
    double step = 8;
    for (auto _ : state) {
        state.PauseTiming();
        const QPointF press = at(*view, Sheets::firstSelected(id)->getPoints()[0]);
        mouse(view, QEvent::MouseButtonPress, press);
        mouse(view, QEvent::MouseMove, press + QPointF(step, 0));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        mouse(view, QEvent::MouseButtonRelease, press + QPointF(step, 0));
        fireTimers();
        QCoreApplication::processEvents();
        state.PauseTiming();
        untilCrisp();
        FACADE::Model::getInstance()->canUndo();
        step = -step;
        state.ResumeTiming();
    }
    FACADE::Control::getInstance()->actionDeselect("default", id);
    endSession();
}
BENCHMARK(BM_EditorCommitFrame)
    ->Arg(10000)
    ->Arg(50000)
    ->ArgName("marks")
    ->Unit(benchmark::kMillisecond);

}  // namespace
