#pragma once

#include "common/pel/PenConfig.h"
#include "common/pel/PenState.h"
#include "common/proto/DonglePenConfig.h"
#include "common/proto/DonglePenState.h"
#include "common/util/Export.h"

namespace Corvane {
namespace HOST {

// The dongle's reports of a pen as the model keeps them: new objects, the
// same for the paired pen table and for the pens of the session.
CORVANE_EXPORT PEL::PenConfigPtr penConfigOf(const PROTO::DonglePenConfig& report);
// The disconnect reason is not carried over: only a pen status event sets it.
CORVANE_EXPORT PEL::PenStatePtr penStateOf(const PROTO::DonglePenState& report);

}  // namespace HOST
}  // namespace Corvane
