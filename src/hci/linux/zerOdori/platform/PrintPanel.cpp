/*
 * Shows Qt's print dialog on the caller's printer, or lets a queued answer set that printer up
 * instead. Both ways return whether to print, and both are counted.
 */
#include "zerOdori/platform/PrintPanel.h"

#include "zerOdori/platform/ModalGuard.h"
#include "zerOdori/platform/PresetAnswers.h"

#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

PresetAnswers<PrintPanel::Answer>& presets()
{
    return PresetAnswers<PrintPanel::Answer>::forDialog<PrintPanel>();
}

int s_shown = 0;

}  // namespace

bool PrintPanel::exec(QWidget* parent, QPrinter& printer, int pageCount)
{
    ++s_shown;
    if (auto preset = presets().take()) {
        // The answer works on the caller's own printer, so its settings come back just as the
        // dialog's would.
        return (*preset)(printer);
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setMinMax(1, pageCount);
    // Declared after the dialog, so it is destroyed first: the count drops before the dialog
    // itself goes.
    ModalGuard guard;
    return dialog.exec() == QDialog::Accepted;
}

void PrintPanel::setNextAnswer(Answer answer)
{
    presets().push(std::move(answer));
}

bool PrintPanel::hasPendingAnswers()
{
    return !presets().empty();
}

void PrintPanel::clearAnswers()
{
    presets().clear();
}

int PrintPanel::shownCount()
{
    return s_shown;
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
