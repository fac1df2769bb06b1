/*
 * Answers requests for a file name with a QFileDialog, or from a queue of preset answers that
 * stands in for it. Both kinds of panel first record what they were asked to show, then take a
 * preset if one waits, and only then build a dialog. Saving blocks and puts its result, preset or
 * chosen, through the same check of the required type; opening returns at once and answers from
 * the event loop. An empty path means Cancel throughout. The queue and the record are shared by
 * both kinds, so a preset goes to whichever panel is asked for next.
 */
#include "zerOdori/platform/FileDialogs.h"

#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/ModalGuard.h"
#include "zerOdori/platform/PresetAnswers.h"
#include "zerOdori/platform/Texts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

PresetAnswers<QString>& presets()
{
    return PresetAnswers<QString>::forDialog<FileDialogs>();
}

FileDialogs::Panel& lastShown()
{
    static FileDialogs::Panel panel;
    return panel;
}

QString withRequiredType(const QString& path, const QString& type)
{
    // An empty path must stay empty, or a cancelled panel would turn into a file named just
    // ".pdf". With type "pdf", "plan.PDF" is kept as it is, while "plan.txt" becomes
    // "plan.txt.pdf".
    if (path.isEmpty() || type.isEmpty() || path.endsWith('.' + type, Qt::CaseInsensitive)) {
        return path;
    }
    return path + '.' + type;
}

// The name the panel confirmed, with the type appended where it lacks it.
// The panel asked before replacing only the name it returned, so replacing a
// file of the appended name is asked here; empty when the user cancels.
QString confirmedWithRequiredType(QWidget* parent, const QString& confirmed, const QString& type)
{
    const QString path = withRequiredType(confirmed, type);
    // An unchanged name returns without a question, which also lets Cancel's empty path through.
    if (path == confirmed || !QFileInfo::exists(path)) {
        return path;
    }
    const QString name = QFileInfo(path).fileName();
    return MessageBoxes::confirm(parent, Texts::text("96006").arg(name), Texts::text("96007"),
                                 Texts::text("96008"))
               ? path
               : QString();
}

void showNote(QFileDialog& dialog, const QString& note)
{
    if (note.isEmpty()) {
        return;
    }
    if (dialog.windowTitle().isEmpty()) {
        dialog.setWindowTitle(note);
    }
    // Without a grid layout to extend, the note can appear only as the title set above.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* label = new QLabel(note, &dialog);
        label->setObjectName("panelNote");
        label->setWordWrap(true);
        // Plain text shows characters such as "<" in the note literally instead of reading them as
        // markup.
        label->setTextFormat(Qt::PlainText);
        // rowCount() is one past the last row, so the note gets a new row at the bottom, across
        // the full width.
        grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    }
}

void applyLabels(QFileDialog& dialog, const FileDialogs::Panel& panel)
{
    if (!panel.nameLabel.isEmpty()) {
        dialog.setLabelText(QFileDialog::FileName, panel.nameLabel);
    }
    if (!panel.acceptLabel.isEmpty()) {
        dialog.setLabelText(QFileDialog::Accept, panel.acceptLabel);
    }
}

}  // namespace

QString FileDialogs::saveFileName(QWidget* parent, const Panel& panel)
{
    // Recorded before the preset is taken, because that branch returns early.
    lastShown() = panel;
    if (auto preset = presets().take()) {
        return confirmedWithRequiredType(parent, *preset, panel.requiredType);
    }
    QFileDialog dialog(parent, panel.title, panel.directory, panel.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowModality(Qt::ApplicationModal);
    // A name typed without an extension gets the type here, so that the
    // panel asks before it replaces an existing file of that name.
    dialog.setDefaultSuffix(panel.requiredType);
    applyLabels(dialog, panel);
    showNote(dialog, panel.note);
    dialog.selectFile(panel.suggestedName);
    {
        // The block ends the guard as soon as the panel has closed, before any question about
        // replacing a file.
        ModalGuard guard;
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return QString();
        }
    }
    return confirmedWithRequiredType(parent, dialog.selectedFiles().constFirst(),
                                     panel.requiredType);
}

void FileDialogs::openFileName(QWidget* parent, const Panel& panel, QObject* context,
                               std::function<void(const QString&)> done)
{
    lastShown() = panel;
    // The caller's object may be destroyed while the panel is open; the QPointer then turns null
    // and the answer is dropped.
    QPointer<QObject> guardContext(context);
    auto answer = [guardContext, done](const QString& path) {
        if (guardContext && done) {
            done(path);
        }
    };
    if (auto preset = presets().take()) {
        // Deferred by a zero timer so that a preset, like a real panel, never calls `done` before
        // this function has returned.
        QTimer::singleShot(0, context, [answer, path = *preset] { answer(path); });
        return;
    }
    auto* dialog = new QFileDialog(parent, panel.title, panel.directory, panel.filter);
    // The dialog outlives this call and nobody keeps a pointer to it, so it deletes itself once
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setWindowModality(Qt::WindowModal);
    applyLabels(*dialog, panel);
    // Deletion on close is deferred, so the dialog can still be read here.
    QObject::connect(dialog, &QFileDialog::finished, context, [dialog, answer](int result) {
        const QStringList files = dialog->selectedFiles();
        answer(result == QDialog::Accepted && !files.isEmpty() ? files.constFirst() : QString());
    });
    dialog->open();
}

QString FileDialogs::saveFileName(QWidget* parent, const QString& title, const QString& directory,
                                  const QString& suggestedName, const QString& filter)
{
    Panel panel;
    panel.title = title;
    panel.directory = directory;
    panel.suggestedName = suggestedName;
    panel.filter = filter;
    return saveFileName(parent, panel);
}

void FileDialogs::openFileName(QWidget* parent, const QString& title, const QString& directory,
                               const QString& filter, QObject* context,
                               std::function<void(const QString&)> done)
{
    Panel panel;
    panel.title = title;
    panel.directory = directory;
    panel.filter = filter;
    openFileName(parent, panel, context, std::move(done));
}

void FileDialogs::setNextFileName(const QString& path)
{
    presets().push(path);
}

FileDialogs::Panel FileDialogs::lastPanel()
{
    return lastShown();
}

bool FileDialogs::hasPendingAnswers()
{
    return !presets().empty();
}

void FileDialogs::clearAnswers()
{
    presets().clear();
    lastShown() = Panel();
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
