// Costs of the editor's area and click selections on a full sheet: 10,000
// strokes of 50 points each. Box and point selections run on every click and
// drag, so they must stay well under a millisecond once the index is built.
#include "common/pel/WorkSheet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

using namespace Corvane::PEL;

namespace {

const int kMarks = 10000;
const int kPointsPerMark = 50;
const int32_t kWidth = 2121;
const int32_t kHeight = 3000;

typedef boost::recursive_mutex::scoped_lock Lock;

// Handwriting-like strokes: a random start, then short random steps.
WorksheetPtr fullSheet()
{
    static WorksheetPtr sheet;
    if (sheet)
        return sheet;
    sheet = std::make_shared<Worksheet>("A 1");
    sheet->setPaperInfo(
        std::make_shared<PaperInfo>("A 1", 0, C_PAPERID_A1, Point(0, 0), kWidth, kHeight));
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int32_t> startX(0, kWidth - 1);
    std::uniform_int_distribution<int32_t> startY(0, kHeight - 1);
    std::uniform_int_distribution<int32_t> step(-4, 4);
    for (int m = 0; m < kMarks; ++m) {
        MarkPtr mark = std::make_shared<Mark>(1);
        int32_t x = startX(random);
        int32_t y = startY(random);
        for (int p = 0; p < kPointsPerMark; ++p) {
            mark->addPoint(Point(x, y));
            x = std::clamp(x + step(random), 0, kWidth - 1);
            y = std::clamp(y + step(random), 0, kHeight - 1);
        }
        sheet->addMark(mark);
    }
    return sheet;
}

// A tenth of the sheet's area, in its middle.
BoundingBox tenthOfTheSheet()
{
    const int32_t w = 671;
    const int32_t h = 949;
    const int32_t x = (kWidth - w) / 2;
    const int32_t y = (kHeight - h) / 2;
    return BoundingBox(Point(x, y), Point(x + w - 1, y + h - 1));
}

void BM_IndexRebuild(benchmark::State& state)
{
    WorksheetPtr sheet = fullSheet();
    std::time_t time = 1;
    for (auto _ : state) {
        sheet->setLastEventTime(++time);
        Lock lock(sheet->m_mutex);
        benchmark::DoNotOptimize(&sheet->getIndex());
    }
}
BENCHMARK(BM_IndexRebuild)->Unit(benchmark::kMillisecond);

void BM_IndexFindTenth(benchmark::State& state)
{
    WorksheetPtr sheet = fullSheet();
    const BoundingBox box = tenthOfTheSheet();
    Lock lock(sheet->m_mutex);
    SpatialIndex& index = sheet->getIndex();
    std::size_t candidates = 0;
    for (auto _ : state)
        candidates = index.find(box)->size();
    state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_IndexFindTenth)->Unit(benchmark::kMicrosecond);

// What a drag selection costs: the candidates, then the exact clipping test.
void BM_BoxSelectionTenth(benchmark::State& state)
{
    WorksheetPtr sheet = fullSheet();
    const BoundingBox box = tenthOfTheSheet();
    std::size_t selected = 0;
    for (auto _ : state) {
        Lock lock(sheet->m_mutex);
        selected = 0;
        const MarkSeqPtr candidates = sheet->getIndex().find(box);
        for (const MarkPtr& mark : *candidates)
            selected += mark->intersection(box) ? 1 : 0;
    }
    state.counters["selected"] = static_cast<double>(selected);
}
BENCHMARK(BM_BoxSelectionTenth)->Unit(benchmark::kMicrosecond);

// What a click costs when it misses: every mark is hit-tested.
void BM_PointHitTestAllMarks(benchmark::State& state)
{
    WorksheetPtr sheet = fullSheet();
    const Point click(kWidth / 2, kHeight / 2);
    std::size_t hits = 0;
    for (auto _ : state) {
        Lock lock(sheet->m_mutex);
        hits = 0;
        const MarkSeqPtr marks = sheet->getMarks();
        for (const MarkPtr& mark : *marks)
            hits += mark->selected(click, 22) ? 1 : 0;
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_PointHitTestAllMarks)->Unit(benchmark::kMicrosecond);

}  // namespace
