#pragma once

#include <cstddef>

namespace Corvane {
namespace HOST {

// What one session file may hold, stated once so that every file saved opens
// again: the reader refuses a file beyond it, the writer writes none (the save
// fails and says why), and the program lets no more in where the user types.
struct SessionLimits {
    // The UTF-8 bytes of one metadata key or content (a sheet's notes, the
    // session's title).
    static constexpr std::size_t C_MAX_METADATA_TEXT = 1u << 20;
};

}  // namespace HOST
}  // namespace Corvane
