#include "zerOdori/platform/PrintPanel.h"

#include "zerOdori/platform/ModalGuard.h"
#include "zerOdori/platform/PresetAnswers.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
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

QString& lastFolder()
{
    static QString folder;
    return folder;
}

// The platform's panel has a field of its own for the file ("filename"):
// its proposed name is kept and moved into the folder. A panel without
// one keeps its own folder.
void offerFileIn(QPrintDialog& dialog, const QString& folder)
{
    auto* file = dialog.findChild<QLineEdit*>("filename");
    if (file && !folder.isEmpty()) {
        file->setText(QDir(folder).filePath(QFileInfo(file->text()).fileName()));
    }
}

}  // namespace

bool PrintPanel::exec(QWidget* parent, QPrinter& printer, int pageCount, const QString& fileFolder)
{
    ++s_shown;
    lastFolder() = fileFolder;
    if (auto preset = presets().take()) {
        return (*preset)(printer);
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setMinMax(1, pageCount);
    offerFileIn(dialog, fileFolder);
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
    lastFolder().clear();
}

int PrintPanel::shownCount()
{
    return s_shown;
}

QString PrintPanel::lastFileFolder()
{
    return lastFolder();
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
