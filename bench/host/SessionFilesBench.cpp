// A long workshop: 200 sheets, 20,000 marks, 1,000,000 points (argument 1).
// Saving and loading should each take under 2 s, an undo snapshot (taken
// before every edit) under 0.5 s, the PDF export under 2 s, all on one core;
// what the snapshot holds its caller for, a few milliseconds at most.
// Each figure comes with the peak resident memory the operation reached.
// Argument 4 is a workshop four times as long: 80,000 marks, 4,000,000 points.

#include "common/pel/Folder.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "common/util/Log.h"
#include "host/ModelMgr.h"
#include "host/PaperMgr.h"
#include "host/XmlParser.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

namespace {

using namespace Corvane;

const int C_SHEETS = 200;
const int C_MARKS_PER_SHEET = 100;  // per million points
const int C_POINTS_PER_MARK = 50;

std::string g_dir;
int g_millions = 0;  // the size of the session built

std::string sheetName(int index)
{
    static const struct {
        char letter;
        int first;
    } pads[] = {{'A', 0}, {'B', 20}, {'C', 80}, {'D', 140}};
    int pad = 3;
    while (index < pads[pad].first)
        --pad;
    return std::string(1, pads[pad].letter) + " " + std::to_string(index - pads[pad].first + 1);
}

void buildSession(int millions)
{
    const HOST::ModelMgrPtr mgr = HOST::ModelMgr::getInstance();
    mgr->resetUndo();
    mgr->newSession();
    const PEL::FolderPtr folder = mgr->getFolder("default");
    for (int s = 0; s < C_SHEETS; ++s) {
        const std::string id = sheetName(s);
        auto sheet = std::make_shared<PEL::Worksheet>(id);
        sheet->setPaperInfo(HOST::PaperMgr::getInstance()->findPaperInfo(id));
        sheet->setLastEventTime(1700000000 + s);
        (*sheet->getMetadata())["META-NOTES"] =
            std::make_shared<PEL::MetadataItem>("META-NOTES", "2024-05-01");
        for (int m = 0; m < C_MARKS_PER_SHEET * millions; ++m) {
            auto mark = std::make_shared<PEL::Mark>(1 + m % 4);
            mark->setColour(0xFF0000FF);
            PEL::PointSeq points;
            for (int p = 0; p < C_POINTS_PER_MARK; ++p)
                points.push_back(PEL::Point(20 * m % 2000 + p * 3, 1000 + (p * 37 + m) % 1900));
            mark->setPoints(points);
            sheet->addMark(mark);
        }
        (*folder->getWorksheets())[id] = sheet;
    }
}

std::string loadedPath()
{
    return g_dir + "/loaded.pelx";
}

// A private folder as HOME and TMPDIR, and the XML library started.
void setUpProcess()
{
    static std::once_flag once;
    std::call_once(once, [] {
        char pattern[] = "/tmp/corvane-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        g_dir = pattern;
        ::setenv("HOME", g_dir.c_str(), 1);
        ::setenv("TMPDIR", g_dir.c_str(), 1);
        std::atexit([] { std::filesystem::remove_all(g_dir); });
        if (!HOST::XmlParser::initializeLibrary())
            std::abort();
    });
}

// The session of the benchmark's argument, in millions of points, open and
// saved as loadedPath().
void setUp(const benchmark::State& state)
{
    setUpProcess();
    const int millions = static_cast<int>(state.range(0));
    if (millions == g_millions)
        return;
    buildSession(millions);
    HOST::ModelMgr::getInstance()->saveSession(loadedPath());
    g_millions = millions;
}

// Peak resident memory since the last reset, in MiB.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void report(benchmark::State& state)
{
    state.counters["peak_MiB"] = peakMiB();
}

void BM_Save(benchmark::State& state)
{
    setUp(state);
    const HOST::ModelMgrPtr mgr = HOST::ModelMgr::getInstance();
    resetPeak();
    for (auto _ : state) {
        if (!mgr->saveSession(g_dir + "/saved.pelx"))
            state.SkipWithError("save failed");
    }
    report(state);
    struct stat st;
    ::stat((g_dir + "/saved.pelx").c_str(), &st);
    state.counters["file_MiB"] = st.st_size / 1048576.0;
}

void BM_Load(benchmark::State& state)
{
    setUp(state);
    const HOST::ModelMgrPtr mgr = HOST::ModelMgr::getInstance();
    resetPeak();
    for (auto _ : state) {
        if (!mgr->loadSession(loadedPath()))
            state.SkipWithError("load failed");
    }
    report(state);
}

// What setUndo() holds its caller for: the image of the session; its
// snapshot is then written on the snapshot writer's thread (waited for
// outside the timing).
void BM_UndoSnapshot(benchmark::State& state)
{
    setUp(state);
    const HOST::ModelMgrPtr mgr = HOST::ModelMgr::getInstance();
    resetPeak();
    for (auto _ : state) {
        mgr->setUndo();
        state.PauseTiming();
        mgr->canUndo();
        mgr->resetUndo();
        state.ResumeTiming();
    }
    report(state);
}

// The snapshot until it is on the stack: the image and the writing.
void BM_UndoSnapshotWritten(benchmark::State& state)
{
    setUp(state);
    const HOST::ModelMgrPtr mgr = HOST::ModelMgr::getInstance();
    resetPeak();
    for (auto _ : state) {
        mgr->setUndo();
        mgr->canUndo();
        state.PauseTiming();
        mgr->resetUndo();
        state.ResumeTiming();
    }
    report(state);
}

void BM_Undo(benchmark::State& state)
{
    setUp(state);
    const HOST::ModelMgrPtr mgr = HOST::ModelMgr::getInstance();
    resetPeak();
    for (auto _ : state) {
        state.PauseTiming();
        mgr->resetUndo();
        mgr->setUndo();
        mgr->canUndo();  // the snapshot written
        state.ResumeTiming();
        mgr->undo();  // a snapshot of the present for redo, then the restore
    }
    report(state);
    mgr->resetUndo();
}

void BM_ExportPDF(benchmark::State& state)
{
    setUp(state);
    const HOST::ModelMgrPtr mgr = HOST::ModelMgr::getInstance();
    resetPeak();
    for (auto _ : state) {
        if (!mgr->exportAsPDF(g_dir + "/session.pdf"))
            state.SkipWithError("export failed");
    }
    report(state);
}

// A hostile file: 200,000 attributes on one element, 2.6 MB. Refused, and
// in far less time than a real session takes to load (0.1 s at most).
void BM_RefuseWideElement(benchmark::State& state)
{
    setUpProcess();
    const std::string path = g_dir + "/wide.pelx";
    {
        std::ofstream file(path);
        file << "<session";
        for (int i = 0; i < 200000; ++i)
            file << " a" << i << "=\"10\"";
        file << "/>";
    }
    const HOST::ModelMgrPtr mgr = HOST::ModelMgr::getInstance();
    UTIL::libraryReportingLevel = -1;  // one refusal line per iteration otherwise
    for (auto _ : state) {
        if (mgr->loadSession(path))
            state.SkipWithError("the file was loaded");
    }
    UTIL::libraryReportingLevel = UTIL::logWARNING;
    struct stat st;
    ::stat(path.c_str(), &st);
    state.counters["file_MiB"] = st.st_size / 1048576.0;
}
BENCHMARK(BM_RefuseWideElement)->Unit(benchmark::kMillisecond);

// Every benchmark at one size before any at the next: the session is built
// once per size.
const bool g_registered = [] {
    const struct {
        const char* name;
        void (*run)(benchmark::State&);
    } benchmarks[] = {{"BM_Save", BM_Save},
                      {"BM_Load", BM_Load},
                      {"BM_UndoSnapshot", BM_UndoSnapshot},
                      {"BM_UndoSnapshotWritten", BM_UndoSnapshotWritten},
                      {"BM_Undo", BM_Undo},
                      {"BM_ExportPDF", BM_ExportPDF}};
    for (int millions : {1, 4}) {
        for (const auto& b : benchmarks) {
            benchmark::RegisterBenchmark(b.name, b.run)
                ->Arg(millions)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    }
    return true;
}();

}  // namespace
