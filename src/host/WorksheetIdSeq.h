#pragma once

#include "common/pel/Types.h"

#include <memory>
#include <vector>

namespace Corvane {
namespace HOST {

// Results of the folder and sheet listings: new vectors owned by the caller.
typedef std::vector<PEL::FolderId> FolderIdSeq;
typedef std::shared_ptr<FolderIdSeq> FolderIdSeqPtr;
typedef std::vector<PEL::WorksheetId> WorksheetIdSeq;
typedef std::shared_ptr<WorksheetIdSeq> WorksheetIdSeqPtr;

}  // namespace HOST
}  // namespace Corvane
