#pragma once

namespace Corvane {
namespace HCI {

// The handles on a selection's envelope, clockwise from the top-left corner.
// Top is the edge of least y on the sheet, left the edge of least x.
enum GrabberKind {
    GrabberNone = -1,
    GrabberTopLeft = 0,
    GrabberTop = 1,
    GrabberTopRight = 2,
    GrabberRight = 3,
    GrabberBottomRight = 4,
    GrabberBottom = 5,
    GrabberBottomLeft = 6,
    GrabberLeft = 7
};

}  // namespace HCI
}  // namespace Corvane
