// The window controller's document commands. The facade's file commands
// answer nothing; its query of the last file command's result tells whether
// one worked and why not. Each runs off the window's thread, the window
// waiting for it (LongOperation).
#include "zerOdori/app/WindowController.h"

#include "zerOdori/app/FileCause.h"
#include "zerOdori/app/Manager.h"
#include "zerOdori/app/SceneTable.h"
#include "zerOdori/platform/Beep.h"
#include "zerOdori/platform/FileDialogs.h"
#include "zerOdori/platform/LongOperation.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/platform/WholeFile.h"
#include "zerOdori/printing/WorkSessionPrintView.h"
#include "zerOdori/printing/WorksheetPrinterView.h"
#include "zerOdori/scenes/CorvaneScene.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/sheets/SheetOrder.h"
#include "zerOdori/sheets/WorksheetRendererView.h"

#include "common/util/Log.h"
#include "facade/Control.h"
#include "facade/Model.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <functional>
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

// Where the save and export panels start: the folder of the session's own
// file, the home folder while it has none.
QString sessionFolder()
{
    if (openSession()->isDefaultPathname()) {
        return QDir::homePath();
    }
    return QFileInfo(sessionPathname()).absolutePath();
}

// The name an export proposes: the session file's name with every "pelx"
// of its path replaced by the type.
QString exportName(const char* type)
{
    QString proposed = sessionPathname();
    proposed.replace(C_SESSION_TYPE, type);
    return fileNameOf(proposed);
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

// One message: what could not be done with which file, and why.
void tellFailure(QWidget* window, const char* messageKey, const QString& path, const QString& cause)
{
    MessageBoxes::ask(window, MessageBoxes::Warning, Texts::text(messageKey).arg(fileNameOf(path)),
                      cause, {Texts::text("90001")});
}

// Runs one of the facade's file commands on a path while the window waits,
// and hands back how it ended.
HOST::FileResult runFileCommand(QWidget* window, const char* busyKey, const QString& path,
                                const std::function<void(const std::string&)>& command)
{
    const std::string facadePath = toFacadePath(path);
    Platform::LongOperation::run(window, Texts::text(busyKey).arg(fileNameOf(path)),
                                 [&] { command(facadePath); });
    return FACADE::Model::getInstance()->getLastFileResult();
}

HOST::FileResult runFileCommand(QWidget* window, const char* busyKey, const QString& path,
                                void (FACADE::Control::*command)(std::string))
{
    return runFileCommand(window, busyKey, path, [command](const std::string& facadePath) {
        (FACADE::Control::getInstance().get()->*command)(facadePath);
    });
}

enum class SaveOutcome { Saved, Cancelled, Failed };

struct SaveResult {
    SaveOutcome outcome;
    QString path;
    HOST::FileResult result;
};

// Saving to a path, without a panel; once saved, the session's copies kept
// for recovery go.
SaveResult saveTo(QWidget* window, SessionRecovery& recovery, const QString& path)
{
    const HOST::FileResult result =
        runFileCommand(window, "96031", path, &FACADE::Control::actionSaveFile);
    if (!result.succeeded()) {
        return {SaveOutcome::Failed, path, result};
    }
    recovery.sessionSaved();
    return {SaveOutcome::Saved, path, result};
}

void tellSaveFailed(QWidget* window, const SaveResult& attempt)
{
    tellFailure(window, "96004", attempt.path,
                Texts::text("96005").arg(FileCause::of(attempt.result)));
}

// The Save As panel and the save, one beep when the file was written. A
// session that has a file of its own is offered in that file's folder under
// its name, so that saving replaces it; one that has none in the home folder
// under its default name.
SaveResult runSaveAsPanel(QWidget* window, SessionRecovery& recovery)
{
    FileDialogs::Panel panel = sessionFilePanel();
    panel.directory = sessionFolder();
    panel.note = recovery.saveAsNote();
    const QString file = sessionPathname();
    panel.suggestedName =
        fileNameOf(openSession()->isDefaultPathname() ? Manager::getBrandedString(file) : file);
    panel.requiredType = C_SESSION_TYPE;
    const QString chosen = FileDialogs::saveFileName(window, panel);
    if (chosen.isEmpty()) {
        return {SaveOutcome::Cancelled, chosen, HOST::FileResult::success()};
    }
    const SaveResult attempt = saveTo(window, recovery, chosen);
    if (attempt.outcome == SaveOutcome::Saved) {
        Platform::Beep::beep();
    }
    return attempt;
}

// Save As, and a save that failed told.
SaveOutcome saveAsTold(QWidget* window, SessionRecovery& recovery)
{
    const SaveResult attempt = runSaveAsPanel(window, recovery);
    if (attempt.outcome == SaveOutcome::Failed) {
        tellSaveFailed(window, attempt);
    }
    return attempt.outcome;
}

// True when the changes may go: the user chose Discard. The question also
// says what becomes of the session's copies kept for recovery.
bool askToDiscardChanges(QWidget* window, const SaveResult& attempt, const QString& recoveryNote)
{
    const QString question =
        recoveryNote.isEmpty() ? Texts::text("96002") : recoveryNote + ' ' + Texts::text("96002");
    if (attempt.outcome == SaveOutcome::Failed) {
        return MessageBoxes::confirm(window, Texts::text("96004").arg(fileNameOf(attempt.path)),
                                     FileCause::of(attempt.result) + ' ' + question,
                                     Texts::text("96003"));
    }
    return MessageBoxes::confirm(window, Texts::text("96001").arg(fileNameOf(sessionPathname())),
                                 question, Texts::text("96003"));
}

// A save panel of an export, in the session's folder under its export
// name; the chosen path, empty when cancelled.
QString runExportPanel(QWidget* window, const char* type, const char* titleKey,
                       const char* filterKey)
{
    FileDialogs::Panel panel;
    panel.title = Texts::text(titleKey);
    panel.directory = sessionFolder();
    panel.suggestedName = exportName(type);
    panel.filter = Texts::text(filterKey);
    panel.nameLabel = Texts::text("99101");
    panel.requiredType = type;
    return FileDialogs::saveFileName(window, panel);
}

// The picture as the bytes of a JPEG file, checked before anything is
// written: not empty, a JPEG of the picture's size whose data decode to the
// end. Empty when the picture could not be made into one.
QByteArray encodedJpeg(const QImage& picture)
{
    QByteArray bytes;
    QBuffer output(&bytes);
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, "jpg");
    writer.setQuality(C_JPEG_QUALITY);
    if (!writer.write(picture)) {
        CORVANE_LOG(UTIL::logERROR) << "WindowController::exportJPG could not encode the picture: "
                                    << writer.errorString().toStdString();
        return QByteArray();
    }
    output.close();
    QBuffer input(&bytes);
    QImageReader reader(&input, "jpg");
    const bool sized = reader.size() == picture.size();
    // Decoded at an eighth of its size, the whole of the data is read at a
    // small cost.
    reader.setScaledSize((picture.size() / 8).expandedTo(QSize(1, 1)));
    if (!sized || reader.read().isNull()) {
        CORVANE_LOG(UTIL::logERROR)
            << "WindowController::exportJPG the encoded picture does not read back";
        return QByteArray();
    }
    return bytes;
}

// How writing a picture ended: not encoded, or written unless the system
// refused (its errno).
struct JpegWrite {
    bool encoded = false;
    int systemError = 0;

    bool written() const { return encoded && systemError == 0; }
    QString cause() const
    {
        return encoded ? FileCause::systemSaid(FileCause::systemText(systemError))
                       : Texts::text("96028");
    }
};

// The picture written whole or not at all: a file of that name is replaced
// only once the picture is written. Off the window's thread: no texts here.
JpegWrite writeJpeg(const QImage& picture, const QString& path)
{
    JpegWrite outcome;
    const QByteArray bytes = encodedJpeg(picture);
    outcome.encoded = !bytes.isEmpty();
    if (outcome.encoded) {
        outcome.systemError = Platform::WholeFile::write(path, bytes);
    }
    return outcome;
}

// A job printed to a file that could not be written is told like an
// export; a printer tells its own failures.
void tellPrintOutcome(QWidget* window, const WorksheetPrinterView::Outcome& outcome)
{
    if (outcome.kind != WorksheetPrinterView::Outcome::Failed || outcome.file.isEmpty()) {
        return;
    }
    const QString cause = outcome.systemError != 0
                              ? FileCause::systemSaid(FileCause::systemText(outcome.systemError))
                              : Texts::text("96024");
    tellFailure(window, "96016", outcome.file, cause);
}

}  // namespace

bool WindowController::closeSession()
{
    applyPendingEdits();
    if (!hasUnsavedChanges()) {
        return true;
    }
    const SaveOutcome outcome = saveAsTold(m_window, m_recovery);
    resyncRootScene();
    return outcome == SaveOutcome::Saved;
}

bool WindowController::mayReplaceSession()
{
    applyPendingEdits();
    if (!hasUnsavedChanges()) {
        return true;
    }
    const SaveResult attempt = runSaveAsPanel(m_window, m_recovery);
    resyncRootScene();
    return attempt.outcome == SaveOutcome::Saved ||
           askToDiscardChanges(m_window, attempt, m_recovery.discardNote());
}

void WindowController::showOpenPanel()
{
    FileDialogs::openFileName(m_window, sessionFilePanel(), this,
                              [this](const QString& path) { loadSession(path); });
}

void WindowController::loadSession(const QString& path)
{
    if (path.isEmpty()) {
        return;
    }
    replaceSessionBy(path, [](const std::string& file) {
        FACADE::Control::getInstance()->actionLoadFile(file);
    });
}

void WindowController::openRecoveryCopy(const RecoveryCopy& copy)
{
    const std::string sessionFile = toFacadePath(copy.sessionFile());
    if (replaceSessionBy(copy.path(), [&sessionFile](const std::string& file) {
            FACADE::Control::getInstance()->actionLoadCopy(file, sessionFile);
        })) {
        m_recovery.opened(copy);
    }
}

bool WindowController::replaceSessionBy(const QString& path,
                                        const std::function<void(const std::string&)>& load)
{
    if (!mayReplaceSession()) {
        return false;
    }
    const HOST::FileResult result = runFileCommand(m_window, "96030", path, load);
    if (result.succeeded()) {
        FACADE::Control::getInstance()->actionResetUndo();
        m_recovery.sessionReplaced();
        sessionReplaced();
    } else {
        // The open session stays; without a word the user would take it for the file's.
        tellFailure(m_window, "96009", path, Texts::text("96010").arg(FileCause::of(result)));
    }
    changeViewController(SceneIds::OneSheet);
    resyncRootScene();
    return result.succeeded();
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
        tellFailure(m_window, "96014", path, Texts::text("96010").arg(FileCause::of(result)));
    }
}

void WindowController::newSession()
{
    if (!mayReplaceSession()) {
        return;
    }
    FACADE::Control::getInstance()->actionNewSession();
    FACADE::Control::getInstance()->actionResetUndo();
    m_recovery.sessionReplaced();
    sessionReplaced();
    changeViewController(SceneIds::OneSheet);
    resyncRootScene();
}

void WindowController::saveSession()
{
    applyPendingEdits();
    if (openSession()->isDefaultPathname()) {
        saveAsSession();
        return;
    }
    const QString path = sessionPathname();
    if (m_recovery.mayWriteOver(m_window, path)) {
        const SaveResult attempt = saveTo(m_window, m_recovery, path);
        if (attempt.outcome == SaveOutcome::Failed) {
            tellSaveFailed(m_window, attempt);
        }
    }
    resyncRootScene();
}

void WindowController::saveAsSession()
{
    applyPendingEdits();
    saveAsTold(m_window, m_recovery);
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
        tellFailure(m_window, "96015", path, FileCause::of(result));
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
        // A session without sheets shows a white sheet that is no sheet yet.
        const char* cause = SheetOrder().empty() ? "96027" : "96026";
        tellFailure(m_window, "96015", exportName(C_JPG_TYPE), Texts::text(cause));
        return;
    }
    const QString path = runExportPanel(m_window, C_JPG_TYPE, "99114", "96013");
    if (path.isEmpty()) {
        return;
    }
    JpegWrite outcome;
    Platform::LongOperation::run(m_window, Texts::text("96033").arg(fileNameOf(path)),
                                 [&] { outcome = writeJpeg(picture, path); });
    if (!outcome.written()) {
        CORVANE_LOG(UTIL::logERROR)
            << "WindowController::exportJPG could not write " << path.toStdString();
        tellFailure(m_window, "96015", path, outcome.cause());
    }
}

void WindowController::printCurrentSession()
{
    const SheetOrder sheets;
    if (sheets.empty()) {
        return;
    }
    WorkSessionPrintView printView(sheets.ids());
    tellPrintOutcome(m_window, printView.print(m_window, sessionFolder()));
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
    tellPrintOutcome(m_window, printView.print(m_window, sessionFolder()));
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
