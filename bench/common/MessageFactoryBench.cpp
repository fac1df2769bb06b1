// Decoding pen positions through the message factory, as the receiver's
// thread does for every report. A full-speed receiver delivers at most 1,000
// reports a second; the figure to read is items_per_second.

#include "common/proto/MessageFactory.h"
#include "common/proto/PenCoordinate.h"
#include "common/util/Log.h"
#include "common/util/Packet.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Corvane;

namespace {

UTIL::PacketPtr penCoordinatePacket()
{
    PROTO::InputReportPtr report = std::make_shared<PROTO::InputReport>();
    const uint8_t position[] = {0x00, 0x10, 0x27, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00};
    std::copy(position, position + sizeof position, report->getInputReportData()->m_bytes);
    UTIL::PacketPtr packet;
    PROTO::PenCoordinate(0x0123456789ABCDEFull, report).encode(packet);
    return packet;
}

void decodePenCoordinate(benchmark::State& state)
{
    UTIL::libraryReportingLevel = UTIL::logWARNING;
    const UTIL::PacketPtr packet = penCoordinatePacket();
    for (auto _ : state) {
        const PROTO::MessagePtr message = PROTO::MessageFactory::newInstance(packet);
        const PROTO::PenCoordinate& coordinate = static_cast<const PROTO::PenCoordinate&>(*message);
        benchmark::DoNotOptimize(coordinate.getX() + coordinate.getY());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(decodePenCoordinate);
