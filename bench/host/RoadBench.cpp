// The whole road of a pen position: an input report leaves the (simulated)
// receiver, the HID thread frames and decodes it, the link thread routes it and
// the model manager's worker appends it to a mark. Four pens write at once,
// each on a sheet of its own.
//
// Throughput: reports queued up in the receiver as fast as the road takes
// them. Latency: one report every millisecond, the rate of a full-speed USB
// receiver, each timed from leaving the receiver to its point in the mark.

#include "host/DongleMgr.h"
#include "host/Host.h"
#include "host/ModelMgr.h"

#include "support/SimulatedDongle.h"

#include <benchmark/benchmark.h>

#include <boost/chrono.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Corvane;
using Corvane::TEST::SimulatedDongle;
typedef boost::chrono::steady_clock Clock;

const int C_PENS = 4;
const char C_PAD = 'B';

PROTO::PenId penOf(int k)
{
    return 0xBE0C0000 + k;
}

std::string sheetOf(int k)
{
    return std::string(1, C_PAD) + " " + std::to_string(k + 1);
}

// The n-th point of a pen's stroke: never the same as the one before.
std::pair<int32_t, int32_t> pointOf(long n)
{
    return {static_cast<int32_t>(n % 2000), static_cast<int32_t>(n / 2000)};
}

bool waitUntil(const std::function<bool()>& condition, int seconds = 60)
{
    const auto giveUp = Clock::now() + boost::chrono::seconds(seconds);
    while (!condition()) {
        if (Clock::now() > giveUp)
            return false;
        boost::this_thread::sleep_for(boost::chrono::microseconds(200));
    }
    return true;
}

// One host, connected to the simulated receiver with four paired pens and
// capture on, for the whole run.
class Road {
public:
    // The road for one benchmark, which starts from an empty session of its
    // own: marks an earlier benchmark left on the same sheets would count.
    // Null, the benchmark skipped, when the host did not connect.
    static Road* begin(benchmark::State& state)
    {
        static Road road;
        if (!road.m_ready) {
            state.SkipWithError("the host did not connect to the simulated receiver");
            return nullptr;
        }
        HOST::ModelMgr::getInstance()->newSession();
        return &road;
    }

    // Points on pen k's sheet so far (the stroke never ends, so one mark).
    size_t points(int k) const
    {
        const PEL::WorksheetPtr sheet =
            HOST::ModelMgr::getInstance()->getWorksheet("default", sheetOf(k));
        if (!sheet)
            return 0;
        PEL::MarkPtr mark;
        {
            boost::recursive_mutex::scoped_lock lock(sheet->m_mutex);
            if (sheet->getMarks()->empty())
                return 0;
            mark = sheet->getMarks()->back();
        }
        boost::recursive_mutex::scoped_lock lock(mark->m_mutex);
        return mark->getPoints().size();
    }
    size_t allPoints() const
    {
        size_t n = 0;
        for (int k = 0; k < C_PENS; ++k)
            n += points(k);
        return n;
    }

    SimulatedDongle::Bytes nextReport(int k)
    {
        const auto p = pointOf(m_sent[k]++);
        return SimulatedDongle::positionReport(penOf(k),
                                               SimulatedDongle::sheetX(C_PAD, k + 1, p.first),
                                               SimulatedDongle::sheetY(p.second));
    }

    SimulatedDongle& receiver() { return *m_receiver; }

private:
    Road()
    {
        std::string folder =
            (std::filesystem::temp_directory_path() / "corvane-road-XXXXXX").string();
        if (!mkdtemp(folder.data()))
            return;
        m_folder = folder;
        setenv("TMPDIR", folder.c_str(), 1);
        setenv("HOME", folder.c_str(), 1);
        unsetenv("INKORA_UPDATE_SERVER");
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);

        m_receiver = SimulatedDongle::install();
        for (int k = 0; k < C_PENS; ++k)
            m_receiver->addPen({penOf(k), 9});
        m_receiver->plug();
        const HOST::HostPtr host = HOST::Host::getInstance();
        host->start();
        m_ready = waitUntil([&] {
            return host->isDongleConnected() &&
                   host->getPairedPenIds()->size() == static_cast<size_t>(C_PENS);
        });
        host->setCaptureMode(true);
    }
    ~Road()
    {
        HOST::Host::getInstance()->stop();
        SimulatedDongle::uninstall();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::shared_ptr<SimulatedDongle> m_receiver;
    std::string m_folder;
    long m_sent[C_PENS] = {};
    bool m_ready = false;
};

void BM_RoadThroughput(benchmark::State& state)
{
    Road* const begun = Road::begin(state);
    if (!begun)
        return;
    Road& road = *begun;
    const long batch = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<SimulatedDongle::Bytes> reports;
        for (long i = 0; i < batch; ++i)
            reports.push_back(road.nextReport(static_cast<int>(i % C_PENS)));
        const size_t target = road.allPoints() + static_cast<size_t>(batch);
        state.ResumeTiming();

        road.receiver().send(reports);
        if (!waitUntil([&] { return road.allPoints() >= target; })) {
            state.SkipWithError("points went missing on the road");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_RoadThroughput)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

void BM_RoadLatencyAt1000PerSecond(benchmark::State& state)
{
    Road* const begun = Road::begin(state);
    if (!begun)
        return;
    Road& road = *begun;
    const long reports = state.range(0);
    std::vector<double> latencies;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (long i = 0; i < reports; ++i) {
            const int k = static_cast<int>(i % C_PENS);
            const SimulatedDongle::Bytes report = road.nextReport(k);
            const size_t target = road.points(k) + 1;
            boost::this_thread::sleep_until(start + boost::chrono::milliseconds(i));
            const auto sent = Clock::now();
            road.receiver().send(report);
            while (road.points(k) < target) {
                if (Clock::now() - sent > boost::chrono::seconds(5)) {
                    state.SkipWithError("a point went missing on the road");
                    return;
                }
                boost::this_thread::yield();
            }
            latencies.push_back(
                boost::chrono::duration_cast<boost::chrono::duration<double, boost::micro>>(
                    Clock::now() - sent)
                    .count());
        }
    }
    state.counters["median_us"] = percentile(latencies, 0.5);
    state.counters["p99_us"] = percentile(latencies, 0.99);
    state.counters["max_us"] = percentile(latencies, 1.0);
}
BENCHMARK(BM_RoadLatencyAt1000PerSecond)
    ->Arg(5000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
