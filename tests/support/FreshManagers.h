#pragma once

#include "host/DongleMgr.h"
#include "host/HID_Mgr.h"
#include "host/Host.h"
#include "host/ModelMgr.h"
#include "host/PaperMgr.h"

#include <cstdint>

namespace Corvane {
namespace TEST {

// The host's managers are singletons: a fixture that uses them keeps one of
// these, made in its set-up and ended in its tear-down: the test numbers its
// virtual sheets from 1, as a process does, and the next test of the same
// process meets fresh managers.
class FreshManagers {
public:
    FreshManagers() : m_nextVirtualSheet(HOST::PaperMgr::s_vId) { HOST::PaperMgr::s_vId = 1; }

    // Stops every manager's threads, then drops the managers.
    void end()
    {
        HOST::Host::getInstance()->stop();
        HOST::HID_Mgr::getInstance()->stop();
        HOST::DongleMgr::getInstance()->stop();
        HOST::ModelMgr::getInstance()->stop();
        HOST::Host::releaseInstance();
        HOST::HID_Mgr::releaseInstance();
        HOST::DongleMgr::releaseInstance();
        HOST::ModelMgr::releaseInstance();
        HOST::PaperMgr::s_vId = m_nextVirtualSheet;
    }

private:
    const uint32_t m_nextVirtualSheet;
};

}  // namespace TEST
}  // namespace Corvane
