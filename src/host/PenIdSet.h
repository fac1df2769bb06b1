#pragma once

#include "common/pel/Types.h"

#include <memory>
#include <set>

namespace Corvane {
namespace HOST {

// A new set of paired pen ids, ascending, owned by the caller alone.
typedef std::set<PEL::PenId> PenIdSet;
typedef std::shared_ptr<PenIdSet> PenIdSetPtr;

}  // namespace HOST
}  // namespace Corvane
