#pragma once

// Pen and dongle messages as the receiver would send them, decoded, for tests
// that hand them to the managers on the test's own thread.

#include "common/proto/DongleOLEH.h"
#include "common/proto/DonglePenConfig.h"
#include "common/proto/DonglePenState.h"
#include "common/proto/LinkEvent.h"
#include "common/proto/PenCoordinate.h"
#include "common/proto/PenUp.h"
#include "common/util/Packet.h"
#include "host/DongleMgr.h"
#include "support/PaperCoordinates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvane {
namespace TEST {

inline void putLE(std::vector<uint8_t>& bytes, uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline UTIL::PacketPtr packetOf(const std::vector<uint8_t>& bytes)
{
    return std::make_shared<UTIL::Packet>(bytes.data(), bytes.size());
}

// The 34 bytes of a pen event; x and y are the 29-bit raw coordinates.
inline UTIL::PacketPtr penEventBytes(uint8_t type, PROTO::PenId penId, uint32_t x, uint32_t y)
{
    std::vector<uint8_t> bytes = {1, 34, 0, type, 1};
    putLE(bytes, penId, 8);
    bytes.push_back(0);
    putLE(bytes, static_cast<uint64_t>(x) << 3, 4);
    putLE(bytes, static_cast<uint64_t>(y) << 3, 4);
    bytes.resize(34, 0);
    return packetOf(bytes);
}

inline PROTO::PenCoordinatePtr position(PROTO::PenId penId, int x, int y)
{
    auto message = std::make_shared<PROTO::PenCoordinate>();
    EXPECT_TRUE(message->decode(penEventBytes(0x41, penId, x, y)));
    return message;
}

// A position at sheet coordinates (px, py) of printed sheet index.
inline PROTO::PenCoordinatePtr positionOnSheet(PROTO::PenId penId, int index, int px, int py)
{
    return position(penId, sheetX(index) + px, C_SHEET_Y + py);
}

inline PROTO::PenUpPtr penUp(PROTO::PenId penId)
{
    auto message = std::make_shared<PROTO::PenUp>();
    EXPECT_TRUE(message->decode(penEventBytes(0x42, penId, 0, 0)));
    return message;
}

inline PROTO::DonglePenStatePtr penStatus(PROTO::PenId penId, uint8_t rssi, uint8_t qol,
                                          uint32_t flags, uint8_t discReason)
{
    std::vector<uint8_t> bytes = {1, 20, 0, 0x32, 0};
    putLE(bytes, penId, 8);
    bytes.push_back(rssi);
    bytes.push_back(qol);
    putLE(bytes, flags, 4);
    bytes.push_back(discReason);
    auto message = std::make_shared<PROTO::DonglePenState>();
    EXPECT_TRUE(message->decode(packetOf(bytes)));
    return message;
}

// Link up and the dongle's announcement: the dongle manager reports connected.
inline void connectDongle()
{
    const HOST::DongleMgrPtr dongle = HOST::DongleMgr::getInstance();
    dongle->process(std::make_shared<PROTO::LinkEvent>(0x10));
    dongle->process(std::make_shared<PROTO::DongleOLEH>());
    ASSERT_EQ(HOST::DONGLE_CONNECTED, dongle->getState());
}

// The dongle's configuration report for a pen (needs a connected dongle).
inline void reportInk(PROTO::PenId penId, uint16_t colourId)
{
    HOST::DongleMgr::getInstance()->process(
        std::make_shared<PROTO::DonglePenConfig>(penId, colourId, 0x1234, 2, 5));
}

}  // namespace TEST
}  // namespace Corvane
