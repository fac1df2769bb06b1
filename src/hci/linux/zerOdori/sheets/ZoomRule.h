#pragma once

namespace Corvane {
namespace HCI {

// The zoom buttons' rule on every page that has them: a step multiplies the
// zoom by 1.414 in or 0.7072 out (0.7072, not exactly 1 / 1.414), and is
// refused when the product is not below 4.0 (in) or not above 0.05 (out).
struct ZoomRule {
    static constexpr float C_IN = 1.414f;
    static constexpr float C_OUT = 0.7072f;
    static constexpr float C_MAX = 4.0f;
    static constexpr float C_MIN = 0.05f;

    // The product of one step by `factor` into `product` when it stays in
    // range; false (and `product` untouched) when it is refused.
    static bool step(float zoom, float factor, float* product)
    {
        const float stepped = zoom * factor;
        const bool inRange = factor > 1.0f ? stepped < C_MAX : stepped > C_MIN;
        if (inRange) {
            *product = stepped;
        }
        return inRange;
    }
};

}  // namespace HCI
}  // namespace Corvane
