#pragma once

// Shared by the model manager's tests: a private folder as HOME, so the first
// session's name belongs to this test alone, and fresh managers for the next
// test.

#include "host/ModelMgr.h"
#include "support/Eventually.h"
#include "support/FreshManagers.h"
#include "support/PenMessages.h"
#include "support/TempLogFolder.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace Corvane {
namespace TEST {

class ModelMgrTest : public TempLogFolder {
protected:
    void SetUp() override
    {
        TempLogFolder::SetUp();
        ::setenv("HOME", folder().c_str(), 1);
        m_managers.reset(new FreshManagers);
    }

    void TearDown() override
    {
        m_managers->end();
        TempLogFolder::TearDown();
    }

    PEL::FolderPtr defaultFolder() const
    {
        return HOST::ModelMgr::getInstance()->getFolder("default");
    }

    PEL::WorksheetPtr sheet(const std::string& name) const
    {
        return HOST::ModelMgr::getInstance()->getWorksheet("default", name);
    }

private:
    std::unique_ptr<FreshManagers> m_managers;
};

}  // namespace TEST
}  // namespace Corvane
