#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace Corvane {
namespace HCI {
namespace Platform {

// The program's open and save panels. The save panel is application-modal
// (counted by ModalGuard, so the pages' timers stand still); the open panel is
// window-modal, returns at once and hands its answer later to `done`, while the
// pages go on ticking.
//
// Tests: setNextFileName() answers the next panel without showing it; an
// empty name answers Cancel. Answers are used in order; clearAnswers() in a
// fixture's tear-down drops those left over.
class FileDialogs {
public:
    // The chosen path; empty when the user cancelled.
    static QString saveFileName(QWidget* parent, const QString& title,
                                const QString& directory, const QString& suggestedName,
                                const QString& filter);

    // `done` runs once from the event loop with the chosen path, or with an
    // empty one when the user cancelled; never when `context` is gone by then.
    static void openFileName(QWidget* parent, const QString& title, const QString& directory,
                             const QString& filter, QObject* context,
                             std::function<void(const QString&)> done);

    static void setNextFileName(const QString& path);
    static bool hasPendingAnswers();
    static void clearAnswers();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
