// The window controller's document commands. The facade's file commands
// answer nothing; its query of the last file command's result tells whether
// one worked and why not. Each runs off the window's thread, the window
// waiting for it (LongOperation).
#include "zerOdori/app/WindowController.h"

#include "zerOdori/app/Manager.h"
#include "zerOdori/app/SceneTable.h"
#include "zerOdori/metadata/TextByteLimit.h"
#include "zerOdori/platform/Beep.h"
#include "zerOdori/platform/FileDialogs.h"
#include "zerOdori/platform/LongOperation.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/printing/WorkSessionPrintView.h"
#include "zerOdori/printing/WorksheetPrinterView.h"
#include "zerOdori/scenes/CorvaneScene.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/sheets/SheetOrder.h"
#include "zerOdori/sheets/WorksheetRendererView.h"

#include "common/util/Log.h"
#include "facade/Control.h"
#include "facade/Model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <cstring>
#include <string>

namespace Corvane {
namespace HCI {

namespace {

using Platform::FileDialogs;
using Platform::MessageBoxes;
using Platform::Texts;

const char* const C_SESSION_TYPE = "pelx";
const char* const C_PDF_TYPE = "pdf";
const char* const C_JPG_TYPE = "jpg";
// The compression factor 0.9 on Qt's scale of 0 to 100.
const int C_JPEG_QUALITY = 90;

PEL::SessionPtr openSession()
{
    return FACADE::Model::getInstance()->getSession();
}

bool hasUnsavedChanges()
{
    return openSession()->isUpdated();
}

// Paths cross to the facade as the file system's own bytes, so a name that
// is not UTF-8 still names its file.
std::string toFacadePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString sessionPathname()
{
    return QFile::decodeName(QByteArray::fromStdString(openSession()->getPathname()));
}

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// The page's row when Copy and Print Sheet take its shown sheet.
const SceneRow* picturePageOf(const CorvaneScene* page)
{
    if (!page || page->isTornDown()) {
        return nullptr;
    }
    const SceneRow* row = SceneTable::rowNamed(page->resourceName());
    return row && row->picture != PagePicture::None ? row : nullptr;
}

// The open and import panels start in the home folder and offer session files.
FileDialogs::Panel sessionFilePanel()
{
    FileDialogs::Panel panel;
    panel.directory = QDir::homePath();
    panel.filter = Texts::text("96011");
    return panel;
}

// The system's words for an errno.
QString systemText(int error)
{
    char buffer[256];
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

// The system's or Qt's words as the cause of a failure.
QString systemSaid(QString words)
{
    while (words.endsWith('.')) {
        words.chop(1);
    }
    return Texts::text("96023").arg(words);
}

// Why a file command failed, in a sentence for the user.
QString causeOf(const HOST::FileResult& result)
{
    switch (result.cause) {
    case HOST::FileResult::SYSTEM_ERROR:
        return systemSaid(systemText(result.systemError));
    case HOST::FileResult::NOT_A_SESSION:
        return Texts::text("96020");
    case HOST::FileResult::NOTHING_TO_EXPORT:
        return Texts::text("96021");
    case HOST::FileResult::TEXT_TOO_LONG:
        return Texts::text("96022").arg(TextByteLimit::shown(TextByteLimit::C_MAX_BYTES));
    case HOST::FileResult::UNKNOWN_TYPE:
        return Texts::text("96025");
    case HOST::FileResult::LIBRARY_ERROR:
    case HOST::FileResult::SUCCEEDED:
        break;
    }
    return Texts::text("96024");
}

// One message: what could not be done with which file, and why.
void tellFailure(QWidget* window, const char* messageKey, const QString& path, const QString& cause)
{
    MessageBoxes::ask(window, MessageBoxes::Warning, Texts::text(messageKey).arg(fileNameOf(path)),
                      cause, {Texts::text("90001")});
}

// Runs one of the facade's file commands on a path while the window waits,
// and hands back how it ended.
HOST::FileResult runFileCommand(QWidget* window, const char* busyKey, const QString& path,
                                void (FACADE::Control::*command)(std::string))
{
    const std::string facadePath = toFacadePath(path);
    Platform::LongOperation::run(window, Texts::text(busyKey).arg(fileNameOf(path)), [&] {
        (FACADE::Control::getInstance().get()->*command)(facadePath);
    });
    return FACADE::Model::getInstance()->getLastFileResult();
}

enum class SaveOutcome { Saved, Cancelled, Failed };

struct SaveResult {
    SaveOutcome outcome;
    QString path;
    HOST::FileResult result;
};

// Saving to a path, without a panel.
SaveResult saveTo(QWidget* window, const QString& path)
{
    const HOST::FileResult result =
        runFileCommand(window, "96031", path, &FACADE::Control::actionSaveFile);
    return {result.succeeded() ? SaveOutcome::Saved : SaveOutcome::Failed, path, result};
}

void tellSaveFailed(QWidget* window, const SaveResult& attempt)
{
    tellFailure(window, "96004", attempt.path, Texts::text("96005").arg(causeOf(attempt.result)));
}

// The Save As panel and the save, one beep when the file was written. A
// session that has a file of its own is offered in that file's folder under
// its name, so that saving replaces it; one that has none in the home folder
// under its default name.
SaveResult runSaveAsPanel(QWidget* window)
{
    FileDialogs::Panel panel = sessionFilePanel();
    const QFileInfo file(sessionPathname());
    if (openSession()->isDefaultPathname()) {
        panel.suggestedName = fileNameOf(Manager::getBrandedString(file.filePath()));
    } else {
        panel.directory = file.absolutePath();
        panel.suggestedName = file.fileName();
    }
    panel.requiredType = C_SESSION_TYPE;
    const QString chosen = FileDialogs::saveFileName(window, panel);
    if (chosen.isEmpty()) {
        return {SaveOutcome::Cancelled, chosen, HOST::FileResult::success()};
    }
    const SaveResult attempt = saveTo(window, chosen);
    if (attempt.outcome == SaveOutcome::Saved) {
        Platform::Beep::beep();
    }
    return attempt;
}

// Save As, and a save that failed told.
SaveOutcome saveAsTold(QWidget* window)
{
    const SaveResult attempt = runSaveAsPanel(window);
    if (attempt.outcome == SaveOutcome::Failed) {
        tellSaveFailed(window, attempt);
    }
    return attempt.outcome;
}

// True when the changes may go: the user chose Discard.
bool askToDiscardChanges(QWidget* window, const SaveResult& attempt)
{
    if (attempt.outcome == SaveOutcome::Failed) {
        return MessageBoxes::confirm(window, Texts::text("96004").arg(fileNameOf(attempt.path)),
                                     causeOf(attempt.result) + ' ' + Texts::text("96002"),
                                     Texts::text("96003"));
    }
    return MessageBoxes::confirm(window, Texts::text("96001").arg(fileNameOf(sessionPathname())),
                                 Texts::text("96002"), Texts::text("96003"));
}

// A save panel of an export: the session's file name with every "pelx"
// replaced by the type; the chosen path, empty when cancelled.
QString runExportPanel(QWidget* window, const char* type, const char* titleKey,
                       const char* filterKey)
{
    QString proposed = sessionPathname();
    proposed.replace(C_SESSION_TYPE, type);
    FileDialogs::Panel panel;
    panel.title = Texts::text(titleKey);
    panel.directory = QDir::homePath();
    panel.suggestedName = fileNameOf(proposed);
    panel.filter = Texts::text(filterKey);
    panel.nameLabel = Texts::text("99101");
    panel.requiredType = type;
    return FileDialogs::saveFileName(window, panel);
}

// The whole file or none: a file of that name is replaced only once the
// picture is written. Empty when written, else Qt's words for what failed.
QString writeJpeg(const QImage& picture, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    QImageWriter writer(&file, "jpg");
    writer.setQuality(C_JPEG_QUALITY);
    if (!writer.write(picture)) {
        file.cancelWriting();
        return writer.errorString();
    }
    return file.commit() ? QString() : file.errorString();
}

}  // namespace

bool WindowController::closeSession()
{
    if (!hasUnsavedChanges()) {
        return true;
    }
    const SaveOutcome outcome = saveAsTold(m_window);
    resyncRootScene();
    return outcome == SaveOutcome::Saved;
}

bool WindowController::mayReplaceSession()
{
    if (!hasUnsavedChanges()) {
        return true;
    }
    const SaveResult attempt = runSaveAsPanel(m_window);
    resyncRootScene();
    return attempt.outcome == SaveOutcome::Saved || askToDiscardChanges(m_window, attempt);
}

void WindowController::showOpenPanel()
{
    FileDialogs::openFileName(m_window, sessionFilePanel(), this,
                              [this](const QString& path) { loadSession(path); });
}

void WindowController::loadSession(const QString& path)
{
    if (path.isEmpty() || !mayReplaceSession()) {
        return;
    }
    const HOST::FileResult result =
        runFileCommand(m_window, "96030", path, &FACADE::Control::actionLoadFile);
    if (result.succeeded()) {
        FACADE::Control::getInstance()->actionResetUndo();
        sessionReplaced();
    } else {
        // The open session stays; without a word the user would take it for the file's.
        tellFailure(m_window, "96009", path, Texts::text("96010").arg(causeOf(result)));
    }
    changeViewController(SceneIds::OneSheet);
    resyncRootScene();
}

void WindowController::showImportPanel()
{
    FileDialogs::Panel panel = sessionFilePanel();
    panel.title = Texts::text("99108");
    panel.acceptLabel = Texts::text("99108");
    FileDialogs::openFileName(m_window, panel, this,
                              [this](const QString& path) { importSession(path); });
}

// The file's sheets join the open session, whose changes stay: nothing to
// offer saving first.
void WindowController::importSession(const QString& path)
{
    if (path.isEmpty()) {
        return;
    }
    const HOST::FileResult result =
        runFileCommand(m_window, "96032", path, &FACADE::Control::actionImportFile);
    if (!result.succeeded()) {
        tellFailure(m_window, "96014", path, Texts::text("96010").arg(causeOf(result)));
    }
}

void WindowController::newSession()
{
    if (!mayReplaceSession()) {
        return;
    }
    FACADE::Control::getInstance()->actionNewSession();
    FACADE::Control::getInstance()->actionResetUndo();
    sessionReplaced();
    changeViewController(SceneIds::OneSheet);
    resyncRootScene();
}

void WindowController::saveSession()
{
    if (openSession()->isDefaultPathname()) {
        saveAsSession();
        return;
    }
    const SaveResult attempt = saveTo(m_window, sessionPathname());
    if (attempt.outcome == SaveOutcome::Failed) {
        tellSaveFailed(m_window, attempt);
    }
    resyncRootScene();
}

void WindowController::saveAsSession()
{
    saveAsTold(m_window);
    resyncRootScene();
}

void WindowController::exportSessionPDF()
{
    const QString path = runExportPanel(m_window, C_PDF_TYPE, "99107", "96012");
    if (path.isEmpty()) {
        return;
    }
    const HOST::FileResult result =
        runFileCommand(m_window, "96033", path, &FACADE::Control::actionExportPDF);
    if (!result.succeeded()) {
        tellFailure(m_window, "96015", path, causeOf(result));
    }
}

void WindowController::exportJPG()
{
    if (!currentPageExportsPicture()) {
        Platform::Beep::beep();
        return;
    }
    WorksheetRendererView* view = currentSheetView();
    const QImage picture = view ? view->getImage() : QImage();
    if (picture.isNull()) {
        QString proposed = sessionPathname();
        proposed.replace(C_SESSION_TYPE, C_JPG_TYPE);
        tellFailure(m_window, "96015", proposed, Texts::text("96026"));
        return;
    }
    const QString path = runExportPanel(m_window, C_JPG_TYPE, "99114", "96013");
    if (path.isEmpty()) {
        return;
    }
    QString failure;
    Platform::LongOperation::run(m_window, Texts::text("96033").arg(fileNameOf(path)),
                                 [&] { failure = writeJpeg(picture, path); });
    if (!failure.isEmpty()) {
        CORVANE_LOG(UTIL::logERROR)
            << "WindowController::exportJPG could not write " << path.toStdString();
        tellFailure(m_window, "96015", path, systemSaid(failure));
    }
}

void WindowController::printCurrentSession()
{
    const SheetOrder sheets;
    if (sheets.empty()) {
        return;
    }
    WorkSessionPrintView printView(sheets.ids());
    printView.print(m_window);
}

void WindowController::printCurrentWorksheet()
{
    const SheetOrder sheets;
    if (sheets.empty()) {
        return;
    }
    QString worksheetId = sheets.idAt(0);
    if (WorksheetRendererView* view = currentSheetView()) {
        if (sheets.positionOf(view->getWorkSheetId()) >= 0) {
            worksheetId = view->getWorkSheetId();
        }
    }
    WorksheetPrinterView printView(worksheetId);
    printView.print(m_window);
}

bool WindowController::currentPageExportsPicture() const
{
    const SceneRow* page = picturePageOf(m_currentScene.data());
    return page && page->picture == PagePicture::CopyPrintAndExport;
}

WorksheetRendererView* WindowController::currentSheetView() const
{
    return picturePageOf(m_currentScene.data()) ? m_currentScene->getRenderer() : nullptr;
}

}  // namespace HCI
}  // namespace Corvane
