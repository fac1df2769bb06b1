// Pen positions through ModelMgr::process, as the worker applies them. The
// receiver delivers at most a few hundred positions a second per pen; the model
// manager has to stay far ahead of that on one core.

#include "common/proto/PenCoordinate.h"
#include "common/proto/PenUp.h"
#include "common/util/Packet.h"
#include "host/ModelMgr.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Corvane;

const int C_SHEET_Y = 0x15800020;

UTIL::PacketPtr penEventBytes(uint8_t type, PROTO::PenId penId, uint32_t x, uint32_t y)
{
    std::vector<uint8_t> bytes = {1, 34, 0, type, 1};
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<uint8_t>(penId >> (8 * i)));
    bytes.push_back(0);
    for (uint64_t value : {static_cast<uint64_t>(x) << 3, static_cast<uint64_t>(y) << 3})
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    bytes.resize(34, 0);
    return std::make_shared<UTIL::Packet>(bytes.data(), bytes.size());
}

PROTO::MessagePtr position(PROTO::PenId penId, int sheetIndex, int px, int py)
{
    auto message = std::make_shared<PROTO::PenCoordinate>();
    message->decode(
        penEventBytes(0x41, penId, 0x17800020 + sheetIndex * 8192 + px, C_SHEET_Y + py));
    return message;
}

PROTO::MessagePtr penUp(PROTO::PenId penId)
{
    auto message = std::make_shared<PROTO::PenUp>();
    message->decode(penEventBytes(0x42, penId, 0, 0));
    return message;
}

// Strokes of 500 points with a pen-up between them; `sheets` pens write at
// once, pen k on sheet k, their positions interleaved.
std::vector<PROTO::MessagePtr> strokes(int sheets)
{
    std::vector<PROTO::MessagePtr> messages;
    for (int step = 0; step < 500; ++step)
        for (int k = 0; k < sheets; ++k)
            messages.push_back(position(k + 1, k, 100 + step, 100 + (step * 7) % 2000));
    for (int k = 0; k < sheets; ++k)
        messages.push_back(penUp(k + 1));
    return messages;
}

void runPositions(benchmark::State& state, int sheets)
{
    const HOST::ModelMgrPtr model = HOST::ModelMgr::getInstance();
    model->newSession();
    const std::vector<PROTO::MessagePtr> messages = strokes(sheets);
    size_t next = 0;
    for (auto _ : state) {
        model->process(messages[next]);
        if (++next == messages.size())
            next = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PositionsOnOneSheet(benchmark::State& state)
{
    runPositions(state, 1);
}

void BM_PositionsOver200Sheets(benchmark::State& state)
{
    runPositions(state, 200);
}

}  // namespace

BENCHMARK(BM_PositionsOnOneSheet);
BENCHMARK(BM_PositionsOver200Sheets);
