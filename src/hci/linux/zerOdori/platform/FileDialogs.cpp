#include "zerOdori/platform/FileDialogs.h"

#include "zerOdori/platform/ModalGuard.h"
#include "zerOdori/platform/PresetAnswers.h"

#include <QFileDialog>
#include <QPointer>
#include <QTimer>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

PresetAnswers<QString>& presets()
{
    return PresetAnswers<QString>::forDialog<FileDialogs>();
}

}  // namespace

QString FileDialogs::saveFileName(QWidget* parent, const QString& title,
                                  const QString& directory, const QString& suggestedName,
                                  const QString& filter)
{
    if (auto preset = presets().take()) {
        return *preset;
    }
    QFileDialog dialog(parent, title, directory, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.selectFile(suggestedName);
    ModalGuard guard;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

void FileDialogs::openFileName(QWidget* parent, const QString& title, const QString& directory,
                               const QString& filter, QObject* context,
                               std::function<void(const QString&)> done)
{
    QPointer<QObject> guardContext(context);
    auto answer = [guardContext, done](const QString& path) {
        if (guardContext && done) {
            done(path);
        }
    };
    if (auto preset = presets().take()) {
        QTimer::singleShot(0, context, [answer, path = *preset] { answer(path); });
        return;
    }
    auto* dialog = new QFileDialog(parent, title, directory, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setWindowModality(Qt::WindowModal);
    QObject::connect(dialog, &QFileDialog::finished, context, [dialog, answer](int result) {
        const QStringList files = dialog->selectedFiles();
        answer(result == QDialog::Accepted && !files.isEmpty() ? files.constFirst() : QString());
    });
    dialog->open();
}

void FileDialogs::setNextFileName(const QString& path)
{
    presets().push(path);
}

bool FileDialogs::hasPendingAnswers()
{
    return !presets().empty();
}

void FileDialogs::clearAnswers()
{
    presets().clear();
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
