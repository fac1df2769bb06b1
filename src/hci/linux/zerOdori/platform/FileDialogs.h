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
// A save panel with a required type returns a name that ends in it: a name
// typed without it, or with another extension, gets "." and the type appended
// (a preset answer too), so the caller writes the kind of file it asked for.
// When a file of the appended name exists, the user is asked (a Replace /
// Cancel alert of MessageBoxes, Cancel the default) before it is returned;
// Cancel there answers the panel with Cancel.
//
// Tests: setNextFileName() answers the next panel without showing it; an
// empty name answers Cancel. Answers are used in order; clearAnswers() in a
// fixture's tear-down drops those left over and forgets lastPanel(), which is
// what the last panel was asked to show, also when an answer stood in for it.
class FileDialogs {
public:
    // What a panel shows; an empty text keeps the platform's own.
    struct Panel {
        QString title;
        QString directory;
        QString suggestedName;
        QString filter;
        // The label of the name field and of the confirming button.
        QString nameLabel;
        QString acceptLabel;
        // Save panels: the extension, without the dot, that the name must end in.
        QString requiredType;
        // Save panels: a sentence the panel shows below its fields, and as its
        // title when it has none of its own (all a platform's own panel shows).
        QString note;
    };

    // The chosen path; empty when the user cancelled.
    static QString saveFileName(QWidget* parent, const Panel& panel);
    // `done` runs once from the event loop with the chosen path, or with an
    // empty one when the user cancelled; never when `context` is gone by then.
    static void openFileName(QWidget* parent, const Panel& panel, QObject* context,
                             std::function<void(const QString&)> done);

    // The same with only a title, a folder, a name and a filter.
    static QString saveFileName(QWidget* parent, const QString& title, const QString& directory,
                                const QString& suggestedName, const QString& filter);
    static void openFileName(QWidget* parent, const QString& title, const QString& directory,
                             const QString& filter, QObject* context,
                             std::function<void(const QString&)> done);

    static void setNextFileName(const QString& path);
    static Panel lastPanel();
    static bool hasPendingAnswers();
    static void clearAnswers();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
