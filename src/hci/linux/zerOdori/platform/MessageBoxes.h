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
// first, the default button) without showing it. Answers are used in order;
// clearAnswers() in a fixture's tear-down drops those left over.
class MessageBoxes {
public:
    enum Style { Informational, Warning, Critical };

    // Shows `message` with `details` below it and the buttons in the given
    // order, the first the default; Escape chooses the last when there are
    // several. Returns the index of the chosen button.
    static int ask(QWidget* parent, Style style, const QString& message, const QString& details,
                   const QStringList& buttons, const QPixmap& icon = QPixmap());

    static void setNextAnswer(int buttonIndex);
    static bool hasPendingAnswers();
    static void clearAnswers();
    // How many alerts have been asked (shown or answered in advance) so far.
    static int askedCount();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
