#pragma once

// Shared by the tests of the host core and its managers: a private folder for
// the log (TMPDIR), HOME and the settings, the simulated receiver installed in
// place of the real one, and every thread stopped again at the end.

#include "host/DongleMgr.h"
#include "host/HID_Mgr.h"
#include "host/Host.h"
#include "host/ModelMgr.h"
#include "host/sim/SimReceiver.h"

#include <gtest/gtest.h>

#include <boost/chrono.hpp>
#include <boost/thread/thread.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace Corvane {
namespace TEST {

// Waits until the condition holds or a generous bound has passed (threads
// under a sanitizer can be slow); the caller asserts the result.
inline bool eventually(const std::function<bool()>& condition,
                       boost::chrono::milliseconds bound = boost::chrono::seconds(20))
{
    const auto giveUp = boost::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (boost::chrono::steady_clock::now() > giveUp)
            return false;
        boost::this_thread::sleep_for(boost::chrono::milliseconds(5));
    }
    return true;
}

// Seconds on the steady clock, to check how far apart two events were.
inline double steadySeconds()
{
    using namespace boost::chrono;
    return duration_cast<duration<double>>(steady_clock::now().time_since_epoch()).count();
}

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The system's folder, not the TMPDIR an earlier test of this process set.
        static const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::string pattern = (base / "corvane-host-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        m_dir = pattern;
        setenv("TMPDIR", m_dir.c_str(), 1);
        setenv("HOME", m_dir.c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        unsetenv("INKORA_UPDATE_SERVER");
        m_receiver = SimReceiver::install();
    }

    void TearDown() override
    {
        HOST::Host::getInstance()->stop();
        HOST::HID_Mgr::getInstance()->stop();
        HOST::DongleMgr::getInstance()->stop();
        HOST::ModelMgr::getInstance()->stop();
        SimReceiver::uninstall();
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

    size_t logCount(const std::string& text) const
    {
        const std::string all = log();
        size_t count = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++count;
        return count;
    }

    bool logHas(const std::string& text) const { return logCount(text) > 0; }

    std::string m_dir;
    std::shared_ptr<SimReceiver> m_receiver;
};

}  // namespace TEST
}  // namespace Corvane
