#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace Corvane {
namespace HCI {
namespace Platform {

// An alert that lists items, one a line, and offers buttons that act on the
// item chosen in the list, or on none. Application-modal (counted by
// ModalGuard), like every alert of MessageBoxes.
//
// The first `itemButtons` buttons act on the chosen item: they are enabled
// only while one is chosen, and a double click on an item is the first of
// them. The first item is chosen when the alert opens. Enter chooses
// `defaultButton`; Escape and closing the alert choose the last button, which
// must not act on an item.
//
// Tests: setNextAnswer(button, item) answers the next list without showing
// it. Answers are used in order; clearAnswers() in a fixture's tear-down drops
// those left over and forgets lastShown(), what the last list was asked to
// show, also when an answer stood in for it.
class ChoiceList {
public:
    struct Choice {
        int button;
        // The chosen item; -1 when the button acts on none.
        int item;
    };

    static Choice ask(QWidget* parent, const QString& message, const QString& details,
                      const QStringList& items, const QStringList& buttons, int itemButtons,
                      int defaultButton);

    static void setNextAnswer(int button, int item = -1);
    static bool hasPendingAnswers();
    static void clearAnswers();
    struct Shown {
        QString message;
        QString details;
        QStringList items;
        QStringList buttons;
    };
    static Shown lastShown();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
