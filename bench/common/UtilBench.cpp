// Costs of the utilities every other part leans on: log statements (filtered
// and written), packet copies and changes, the queue hand-over, hex dumps.
#include "common/util/ConcurrentQueue.h"
#include "common/util/HexString.h"
#include "common/util/Log.h"
#include "common/util/Packet.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace Corvane::UTIL;

namespace {

// Written lines go to a throw-away folder, never the user's log; it goes when
// the program ends.
struct ScratchLogFolder {
    // The static s_scratch runs this before main, so TMPDIR is already changed when the first
    // benchmark starts. If no folder can be made, m_folder stays empty and TMPDIR names a path
    // that should not exist.
    ScratchLogFolder()
    {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "corvane-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_folder = pattern;
        ::setenv("TMPDIR", m_folder.empty() ? "/nonexistent" : m_folder.c_str(), 1);
    }
    ~ScratchLogFolder()
    {
        // With an error code, a failed removal is not thrown out of the destructor.
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }
    std::string m_folder;
} s_scratch;

void BM_LogFiltered(benchmark::State& state)
{
    libraryReportingLevel = logWARNING;
    int value = 0;
    for (auto _ : state) {
        CORVANE_LOG(logTRACE) << "Packet::getu16( unsigned long ) " << value;
        benchmark::DoNotOptimize(++value);
    }
}
BENCHMARK(BM_LogFiltered);

void BM_LogWritten(benchmark::State& state)
{
    libraryReportingLevel = logTRACE;
    int value = 0;
    for (auto _ : state)
        CORVANE_LOG(logTRACE) << "Packet::getu16( unsigned long ) - returns 0x" << std::hex
                              << ++value;
    // The level is global: left at trace, it would make later benchmarks write their log lines
    // too.
    libraryReportingLevel = logWARNING;
}
// One writer alone, then four at once, to show what contention adds.
BENCHMARK(BM_LogWritten)->Threads(1)->Threads(4);

void BM_PacketCopy(benchmark::State& state)
{
    const Packet report(64, 0xA5);
    for (auto _ : state) {
        Packet copy(report);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_PacketCopy);

void BM_PacketAppend(benchmark::State& state)
{
    const Packet message(static_cast<unsigned long>(state.range(0)), 0x5A);
    for (auto _ : state) {
        Packet report(1, 0x02);
        // Pads to 57 bytes whatever the argument: 1 + 5 + 51 or 1 + 37 + 19. The count is
        // unsigned, so a message over 56 bytes would wrap it to a huge number.
        report.append(message).append(57 - 1 - message.size(), 0);
        benchmark::DoNotOptimize(report.data());
    }
}
BENCHMARK(BM_PacketAppend)->Arg(5)->Arg(37);

void BM_PacketReadWords(benchmark::State& state)
{
    const Packet report(64, 0x11);
    for (auto _ : state) {
        // The four reads lie end to end and cover bytes 0 to 14.
        uint64_t sum = report.getu8(0) + report.getu16(1) + report.getu32(3) + report.getu64(7);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PacketReadWords);

void BM_QueuePushPop(benchmark::State& state)
{
    ConcurrentQueue<PacketPtr> queue;
    const PacketPtr packet = std::make_shared<Packet>(64, 0);
    PacketPtr out;
    for (auto _ : state) {
        // Each push is popped at once on the same thread, so the queue stays short and no waiting
        // is measured.
        queue.push(packet);
        queue.try_pop(out);
    }
}
BENCHMARK(BM_QueuePushPop);

void BM_HexDump(benchmark::State& state)
{
    const Packet report(64, 0xAB);
    for (auto _ : state)
        benchmark::DoNotOptimize(HexString::str(report.data(), report.size(), true));
}
BENCHMARK(BM_HexDump);

}  // namespace
