#pragma once

#include "common/pel/Pen.h"

#include <vector>

namespace Corvane {
namespace HCI {

// The paired pens as the facade reports them now, in ascending pen id order.
// The dongle's tables change on their own thread, so a pen listed as paired
// may be gone when it is fetched: such a pen is left out, as are pens without
// a configuration or a state. Main thread only.
class PairedPens {
public:
    static std::vector<PEL::PenPtr> list();
    // The pen with its configuration and state, or an empty pointer.
    static PEL::PenPtr fetch(const PEL::PenId& penId);
    // The pen's flags; false when the pen cannot be fetched.
    static bool flagsOf(const PEL::PenId& penId, uint32_t* flags);
};

}  // namespace HCI
}  // namespace Corvane
