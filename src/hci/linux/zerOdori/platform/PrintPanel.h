#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace Corvane {
namespace HCI {
namespace Platform {

// The platform's print panel, application-modal (counted by ModalGuard, so
// the pages' timers stand still while it is open). It offers the pages 1 to
// `pageCount` and a range of them; on Print the printer comes back set up as
// the user chose (printer or file, paper, range, order).
//
// Tests: setNextAnswer() answers the next panel without showing it: the
// answer sets the printer up (a PDF file, a paper, a range) and returns
// whether to print. Answers are used in order; clearAnswers() in a fixture's
// tear-down drops those left over. shownCount() counts the panels asked for.
// Main thread only.
class PrintPanel {
public:
    typedef std::function<bool(QPrinter&)> Answer;

    // True when the user chose Print.
    static bool exec(QWidget* parent, QPrinter& printer, int pageCount);

    static void setNextAnswer(Answer answer);
    static bool hasPendingAnswers();
    static void clearAnswers();
    static int shownCount();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
