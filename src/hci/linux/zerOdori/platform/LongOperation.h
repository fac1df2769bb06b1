#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace Corvane {
namespace HCI {
namespace Platform {

// Runs a long file operation (open, import, save, export) on a worker thread
// while the window waits for it under a BusyIndicator: it keeps repainting,
// shows the busy pointer at once and the indicator after half a second,
// disables its commands and drops user input (none of it acts after the
// work), keeps a quit for the end (BusyWindow) and runs no scene tick, so no
// other command can start until the work is done.
//
// The work must touch no widget: it calls the facade, whose host takes its
// locks as on any thread, while the window's painting reads only sheets
// under their own locks. An exception it throws reaches the caller on the
// main thread once the worker has ended.
//
// Tests: isRunning() is true while a work runs.
// Main thread only.
class LongOperation {
public:
    static void run(QWidget* window, const QString& text, const std::function<void()>& work);
    static bool isRunning();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
