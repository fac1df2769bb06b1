#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

class QWidget;

namespace Corvane {
namespace HCI {
namespace Platform {

// The program's alerts, always application-modal (counted by ModalGuard).
//
// Tests: setNextAnswer(i) answers the next alert with its button i (0 is the
// first) without showing it. Answers are used in order; clearAnswers() in a
// fixture's tear-down drops those left over and forgets lastAlert(), the texts
// the last alert was asked to show, also when an answer stood in for it.
class MessageBoxes {
public:
    enum Style { Informational, Warning, Critical };

    // Shows `message` with `details` below it and the buttons in the given
    // order; Enter chooses `defaultButton` (the first unless given), Escape
    // the last when there are several. A question whose wrong answer loses
    // work makes its safe answer the last button and the default, so that a
    // stray Enter does no harm. Returns the index of the chosen button.
    static int ask(QWidget* parent, Style style, const QString& message, const QString& details,
                   const QStringList& buttons, const QPixmap& icon = QPixmap(),
                   int defaultButton = 0);

    // A warning whose buttons are `action` and Cancel, in that order, Cancel
    // the default and the Escape answer; true when the user chose `action`.
    static bool confirm(QWidget* parent, const QString& message, const QString& details,
                        const QString& action);

    static void setNextAnswer(int buttonIndex);
    static bool hasPendingAnswers();
    static void clearAnswers();
    // How many alerts have been asked (shown or answered in advance) so far.
    static int askedCount();
    struct Alert {
        QString message;
        QString details;
    };
    static Alert lastAlert();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
