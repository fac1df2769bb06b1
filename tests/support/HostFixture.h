#pragma once

// Shared by the tests of the host core and its managers: a private folder as
// HOME and the settings folder, no update server, the simulated dongle
// installed in place of the real receiver, and fresh managers for the next
// test.

#include "support/Eventually.h"
#include "support/FreshManagers.h"
#include "support/SimulatedDongle.h"
#include "support/TempLogFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace Corvane {
namespace TEST {

class HostFixture : public TempLogFolder {
protected:
    void SetUp() override
    {
        TempLogFolder::SetUp();
        ::setenv("HOME", folder().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", folder().c_str(), 1);
        ::unsetenv("INKORA_UPDATE_SERVER");
        m_managers.reset(new FreshManagers);
        m_receiver = SimulatedDongle::install();
    }

    void TearDown() override
    {
        m_managers->end();
        SimulatedDongle::uninstall();
        m_receiver.reset();
        TempLogFolder::TearDown();
    }

    std::unique_ptr<FreshManagers> m_managers;
    std::shared_ptr<SimulatedDongle> m_receiver;
};

}  // namespace TEST
}  // namespace Corvane
