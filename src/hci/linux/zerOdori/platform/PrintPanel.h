#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace Corvane {
namespace HCI {
namespace Platform {

// The platform's print panel, application-modal (counted by ModalGuard, so
// the pages' timers stand still while it is open). It offers the pages 1 to
// `pageCount` and a range of them; on Print the printer comes back set up as
// the user chose (printer or file, paper, range, order). Printing to a file,
// the panel offers its own name for the file in `fileFolder`, as the export
// panels start in the session file's folder.
//
// Tests: setNextAnswer() answers the next panel without showing it: the
// answer sets the printer up (a PDF file, a paper, a range) and returns
// whether to print. Answers are used in order; clearAnswers() in a fixture's
// tear-down drops those left over. shownCount() counts the panels asked for;
// lastFileFolder() is the folder the last one was given.
// Main thread only.
class PrintPanel {
public:
    typedef std::function<bool(QPrinter&)> Answer;

    // True when the user chose Print.
    static bool exec(QWidget* parent, QPrinter& printer, int pageCount, const QString& fileFolder);

    static void setNextAnswer(Answer answer);
    static bool hasPendingAnswers();
    static void clearAnswers();
    static int shownCount();
    static QString lastFileFolder();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
