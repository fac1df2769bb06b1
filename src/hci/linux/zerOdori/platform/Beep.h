#pragma once

namespace Corvane {
namespace HCI {
namespace Platform {

// The system's alert sound, for an action that cannot be done now.
// Tests read count() before and after.
class Beep {
public:
    static void beep();
    static int count();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
