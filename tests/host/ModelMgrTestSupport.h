#pragma once

// Shared by the model manager's tests: a private folder for HOME and the log,
// messages as the receiver would send them, and a dongle manager driven into
// the connected state on the test's own thread.

#include "common/proto/DongleOLEH.h"
#include "common/proto/DonglePenConfig.h"
#include "common/proto/DonglePenState.h"
#include "common/proto/LinkEvent.h"
#include "common/proto/PenCoordinate.h"
#include "common/proto/PenUp.h"
#include "common/util/Packet.h"
#include "host/DongleMgr.h"
#include "host/ModelMgr.h"

#include <gtest/gtest.h>

#include <boost/thread/thread.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace ModelMgrTestSupport {

using namespace Corvane;

// Raw x of the origin of printed sheet index i, and the shared origin y.
inline int sheetX(int index)
{
    return 0x17800020 + index * 8192;
}
const int C_SHEET_Y = 0x15800020;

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

// Waits, without timing anything, until the condition holds or a generous
// bound has passed; the caller asserts the result.
inline bool eventually(const std::function<bool()>& condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        boost::this_thread::sleep_for(boost::chrono::milliseconds(5));
    }
    return true;
}

// A fresh folder that serves as HOME and TMPDIR, so the first session's name
// and the log file belong to this test alone.
class ModelMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "corvane-model-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        m_dir = pattern;
        setenv("HOME", m_dir.c_str(), 1);
        setenv("TMPDIR", m_dir.c_str(), 1);
    }

    void TearDown() override
    {
        HOST::ModelMgr::getInstance()->stop();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    std::string log() const
    {
        std::ifstream in(m_dir + "/inkora.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool logHas(const std::string& text) const { return log().find(text) != std::string::npos; }

    PEL::FolderPtr defaultFolder() const
    {
        return HOST::ModelMgr::getInstance()->getFolder("default");
    }

    PEL::WorksheetPtr sheet(const std::string& name) const
    {
        return HOST::ModelMgr::getInstance()->getWorksheet("default", name);
    }

    std::string m_dir;
};

}  // namespace ModelMgrTestSupport
