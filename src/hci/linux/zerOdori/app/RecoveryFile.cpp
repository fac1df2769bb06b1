/*
 * Writes an unsaved session to one fixed recovery file, offers that file at a start and deletes it
 * on request. The three operations share no variables, only the location that path() works out
 * from the environment on each call. Both the saving and the opening are handed on, to the
 * facade's control and to the window controller.
 */
#include "zerOdori/app/RecoveryFile.h"

#include "zerOdori/app/WindowController.h"
#include "zerOdori/platform/LongOperation.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/Texts.h"

#include "common/util/Log.h"
#include "facade/Control.h"
#include "facade/Model.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Corvane {
namespace HCI {

namespace {

const char* const C_FOLDER = "inkora";
const char* const C_NAME = "recovery.pelx";

// The XDG base folder for state that outlives a run.
QString stateFolder()
{
    const QString given = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (!given.isEmpty() && QDir::isAbsolutePath(given)) {
        return given;
    }
    return QDir::homePath() + "/.local/state";
}

bool makePrivateFolder(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        return false;
    }
    // Sets exactly 0700 on the last folder, also when it existed before; parents that mkpath made
    // keep their default rights.
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

QString RecoveryFile::path()
{
    return stateFolder() + '/' + C_FOLDER + '/' + C_NAME;
}

bool RecoveryFile::save(QWidget* window)
{
    // An unchanged session gives false just as a failed write does, so the result tells only
    // whether a file was written.
    if (!FACADE::Model::getInstance()->getSession()->isUpdated()) {
        return false;
    }
    const QString file = path();
    if (!makePrivateFolder(QFileInfo(file).absolutePath())) {
        CORVANE_LOG(UTIL::logERROR) << "RecoveryFile::save no folder for " << file.toStdString();
        return false;
    }
    Platform::LongOperation::run(window, Platform::Texts::text("96035"), [&] {
        FACADE::Control::getInstance()->actionSaveCopy(QFile::encodeName(file).toStdString());
    });
    // The copy action's outcome is taken from the model, so it must be read before another file
    // operation runs.
    const HOST::FileResult result = FACADE::Model::getInstance()->getLastFileResult();
    if (!result.succeeded()) {
        CORVANE_LOG(UTIL::logERROR) << "RecoveryFile::save could not write " << file.toStdString()
                                    << ", errno " << result.systemError;
        return false;
    }
    return true;
}

void RecoveryFile::offer(WindowController& windowController)
{
    const QString file = path();
    if (!QFileInfo(file).isFile()) {
        return;
    }
    const int open = 0;
    const int later = 1;
    const int chosen = Platform::MessageBoxes::ask(
        windowController.window(), Platform::MessageBoxes::Informational,
        Platform::Texts::text("96040").arg(QDir::toNativeSeparators(file)),
        Platform::Texts::text("96041"),
        {Platform::Texts::text("96042"), Platform::Texts::text("96043")}, QPixmap(), later);
    // Any answer other than the first button leaves the file for the next start.
    if (chosen != open) {
        return;
    }
    const QString opened = QFileInfo(file).absolutePath() + "/recovered-" +
                           QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss") + ".pelx";
    // QFile::rename does not replace an existing file. If it fails, the session is loaded from the
    // recovery file under its old name.
    windowController.loadSession(QFile::rename(file, opened) ? opened : file);
}

void RecoveryFile::remove()
{
    QFile::remove(path());
}

}  // namespace HCI
}  // namespace Corvane
