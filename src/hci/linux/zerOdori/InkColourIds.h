#pragma once

namespace Corvane {
namespace HCI {

// The ink colour ids a pen reports in its configuration.
struct InkColourIds {
    static constexpr int C_BLACK = 7;
    static constexpr int C_BLUE = 9;
    static constexpr int C_GREEN = 54;
    static constexpr int C_RED = 119;
};

}  // namespace HCI
}  // namespace Corvane
