#pragma once

// Shared by the model manager's tests: a private folder as HOME, so the first
// session's name belongs to this test alone, and the manager stopped again at
// the end.

#include "host/ModelMgr.h"
#include "support/Eventually.h"
#include "support/PenMessages.h"
#include "support/TempLogFolder.h"

#include <cstdlib>
#include <string>

namespace Corvane {
namespace TEST {

class ModelMgrTest : public TempLogFolder {
protected:
    void SetUp() override
    {
        TempLogFolder::SetUp();
        ::setenv("HOME", folder().c_str(), 1);
    }

    void TearDown() override
    {
        HOST::ModelMgr::getInstance()->stop();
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
};

}  // namespace TEST
}  // namespace Corvane
