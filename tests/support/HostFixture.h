#pragma once

// Shared by the tests of the host core and its managers: a private folder as
// HOME and the settings folder, no update server, the simulated dongle
// installed in place of the real receiver, and every thread stopped again at
// the end.

#include "host/DongleMgr.h"
#include "host/HID_Mgr.h"
#include "host/Host.h"
#include "host/ModelMgr.h"
#include "support/Eventually.h"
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
        m_receiver = SimulatedDongle::install();
    }

    void TearDown() override
    {
        HOST::Host::getInstance()->stop();
        HOST::HID_Mgr::getInstance()->stop();
        HOST::DongleMgr::getInstance()->stop();
        HOST::ModelMgr::getInstance()->stop();
        takeTheLinkDown();
        SimulatedDongle::uninstall();
        m_receiver.reset();
        TempLogFolder::TearDown();
    }

    std::shared_ptr<SimulatedDongle> m_receiver;

private:
    // Stopping leaves the dongle manager connected with its pens; the next
    // test starts unplugged, as after a removed receiver. (Its announcement
    // stays by design: a test that must not see one runs in a fresh process.)
    static void takeTheLinkDown()
    {
        const HOST::DongleMgrPtr dongle = HOST::DongleMgr::getInstance();
        if (dongle->getState() != HOST::DONGLE_NO_LINK) {
            dongle->process(std::make_shared<PROTO::LinkEvent>(PROTO::C_PROTO_TYPE_LINK_DISCONNECT));
        }
    }
};

}  // namespace TEST
}  // namespace Corvane
