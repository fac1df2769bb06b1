// The window controller's document commands. The facade's file commands
// report nothing, so the session tells what happened: a save happened when the
// session has no unsaved changes afterwards, a load when the open session is
// another object afterwards.
#include "zerOdori/WindowController.h"

#include "zerOdori/CorvaneScene.h"
#include "zerOdori/Manager.h"
#include "zerOdori/SceneIds.h"
#include "zerOdori/SceneTable.h"
#include "zerOdori/SheetOrder.h"
#include "zerOdori/WorkSessionPrintView.h"
#include "zerOdori/WorksheetPrinterView.h"
#include "zerOdori/WorksheetRendererView.h"
#include "zerOdori/platform/Beep.h"
#include "zerOdori/platform/FileDialogs.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/Texts.h"

#include "common/util/Log.h"
#include "facade/Control.h"
#include "facade/Model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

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

// Every panel starts in the home folder; these offer session files.
FileDialogs::Panel sessionFilePanel()
{
    FileDialogs::Panel panel;
    panel.directory = QDir::homePath();
    panel.filter = Texts::text("96011");
    return panel;
}

enum class SaveOutcome { Saved, Cancelled, Failed };

struct SaveResult {
    SaveOutcome outcome;
    QString path;
};

// The Save As panel and the save; one beep when the file was written.
SaveResult runSaveAsPanel(QWidget* window)
{
    FileDialogs::Panel panel = sessionFilePanel();
    panel.suggestedName = fileNameOf(Manager::getBrandedString(sessionPathname()));
    panel.requiredType = C_SESSION_TYPE;
    const QString chosen = FileDialogs::saveFileName(window, panel);
    if (chosen.isEmpty()) {
        return {SaveOutcome::Cancelled, chosen};
    }
    FACADE::Control::getInstance()->actionSaveFile(toFacadePath(chosen));
    if (hasUnsavedChanges()) {
        return {SaveOutcome::Failed, chosen};
    }
    Platform::Beep::beep();
    return {SaveOutcome::Saved, chosen};
}

void tellFailure(QWidget* window, const char* messageKey, const char* detailsKey,
                 const QString& path)
{
    MessageBoxes::ask(window, MessageBoxes::Warning, Texts::text(messageKey).arg(fileNameOf(path)),
                      Texts::text(detailsKey), {Texts::text("90001")});
}

void tellSaveFailed(QWidget* window, const QString& path)
{
    tellFailure(window, "96004", "96005", path);
}

// True when the changes may go: the user chose Discard.
bool askToDiscardChanges(QWidget* window, const SaveResult& attempt)
{
    const QString message = attempt.outcome == SaveOutcome::Failed
                                ? Texts::text("96004").arg(fileNameOf(attempt.path))
                                : Texts::text("96001").arg(fileNameOf(sessionPathname()));
    return MessageBoxes::confirm(window, message, Texts::text("96002"), Texts::text("96003"));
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
// picture is written.
bool writeJpeg(const QImage& picture, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QImageWriter writer(&file, "jpg");
    writer.setQuality(C_JPEG_QUALITY);
    return writer.write(picture) && file.commit();
}

}  // namespace

bool WindowController::closeSession()
{
    if (!hasUnsavedChanges()) {
        return true;
    }
    const SaveResult attempt = runSaveAsPanel(m_window);
    resyncRootScene();
    if (!hasUnsavedChanges()) {
        return true;
    }
    return askToDiscardChanges(m_window, attempt);
}

void WindowController::showOpenPanel()
{
    FileDialogs::openFileName(m_window, sessionFilePanel(), this,
                              [this](const QString& path) { loadSession(path); });
}

void WindowController::loadSession(const QString& path)
{
    if (path.isEmpty() || !closeSession()) {
        return;
    }
    const PEL::SessionPtr replaced = openSession();
    FACADE::Control::getInstance()->actionLoadFile(toFacadePath(path));
    if (openSession() != replaced) {
        FACADE::Control::getInstance()->actionResetUndo();
    } else {
        // The open session stays; without a word the user would take it for the file's.
        tellFailure(m_window, "96009", "96010", path);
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
    FACADE::Control::getInstance()->actionImportFile(toFacadePath(path));
}

void WindowController::newSession()
{
    if (!closeSession()) {
        return;
    }
    FACADE::Control::getInstance()->actionNewSession();
    FACADE::Control::getInstance()->actionResetUndo();
    changeViewController(SceneIds::OneSheet);
    resyncRootScene();
}

void WindowController::saveSession()
{
    if (openSession()->isDefaultPathname()) {
        saveAsSession();
        return;
    }
    const QString path = sessionPathname();
    FACADE::Control::getInstance()->actionSaveFile(toFacadePath(path));
    if (hasUnsavedChanges()) {
        tellSaveFailed(m_window, path);
    }
    resyncRootScene();
}

void WindowController::saveAsSession()
{
    const SaveResult attempt = runSaveAsPanel(m_window);
    if (attempt.outcome == SaveOutcome::Failed) {
        tellSaveFailed(m_window, attempt.path);
    }
    resyncRootScene();
}

void WindowController::exportSessionPDF()
{
    const QString path = runExportPanel(m_window, C_PDF_TYPE, "99107", "96012");
    if (!path.isEmpty()) {
        FACADE::Control::getInstance()->actionExportPDF(toFacadePath(path));
    }
}

void WindowController::exportJPG()
{
    WorksheetRendererView* view = currentPageExportsPicture() ? currentSheetView() : nullptr;
    const QImage picture = view ? view->getImage() : QImage();
    if (picture.isNull()) {
        Platform::Beep::beep();
        return;
    }
    const QString path = runExportPanel(m_window, C_JPG_TYPE, "99114", "96013");
    if (!path.isEmpty() && !writeJpeg(picture, path)) {
        CORVANE_LOG(UTIL::logERROR)
            << "WindowController::exportJPG could not write " << path.toStdString();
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
