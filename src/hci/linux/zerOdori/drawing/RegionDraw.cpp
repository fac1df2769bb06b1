/*
 * Gives uncancellable draws a reference to one static flag that stays false.
 */
#include "zerOdori/drawing/RegionDraw.h"

namespace Corvane {
namespace HCI {

const std::atomic<bool>& neverCancelled()
{
    static const std::atomic<bool> s_never{false};
    return s_never;
}

}  // namespace HCI
}  // namespace Corvane
