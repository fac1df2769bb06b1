/*
 * Keeps recovery copies of the open session and tracks which of them hold its work. keep() writes
 * a copy, then its record, and leaves either an entry in m_copies or a reason in m_keepFailure,
 * from which the two notes are built. opened() ties the session to the copy it came from.
 * sessionSaved() deletes the tracked copies from disk, while sessionReplaced() only forgets them.
 */
#include "zerOdori/app/SessionRecovery.h"

#include "zerOdori/app/FileCause.h"
#include "zerOdori/app/RecoveryCopy.h"
#include "zerOdori/platform/LongOperation.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/sheets/SheetOrder.h"

#include "common/util/Log.h"
#include "facade/Control.h"
#include "facade/Model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace Corvane {
namespace HCI {

namespace {

using Platform::Texts;

QString sessionFileOf(const PEL::SessionPtr& session)
{
    return session->isDefaultPathname()
               ? QString()
               : QFile::decodeName(QByteArray::fromStdString(session->getPathname()));
}

}  // namespace

void SessionRecovery::keep(QWidget* window)
{
    // Cleared before the early return, so the notes cannot repeat the failure of an earlier call.
    m_keepFailure.clear();
    const PEL::SessionPtr session = FACADE::Model::getInstance()->getSession();
    if (!session->isUpdated()) {
        return;
    }
    if (const int error = RecoveryCopy::makeFolder()) {
        m_keepFailure = FileCause::systemSaid(FileCause::systemText(error));
        CORVANE_LOG(UTIL::logERROR) << "SessionRecovery::keep no folder "
                                    << RecoveryCopy::folder().toStdString() << ", errno " << error;
        return;
    }
    // The pens may add a sheet while the copy is written; the record says
    // what the session had as the copy began.
    const RecoveryCopy copy =
        RecoveryCopy::fresh(static_cast<int>(SheetOrder().size()), sessionFileOf(session));
    const std::string path = QFile::encodeName(copy.path()).toStdString();
    Platform::LongOperation::run(window, Texts::text("96035"),
                                 [&] { FACADE::Control::getInstance()->actionSaveCopy(path); });
    const HOST::FileResult result = FACADE::Model::getInstance()->getLastFileResult();
    if (!result.succeeded()) {
        m_keepFailure = FileCause::of(result);
        CORVANE_LOG(UTIL::logERROR)
            << "SessionRecovery::keep could not write " << path << ", errno " << result.systemError;
        return;
    }
    // Without its record the copy is still offered, only told less of.
    copy.writeRecord();
    // Reached only after the copy was written, whether or not its record was. A further keep()
    // adds another entry, and a save removes them all.
    m_copies.push_back(copy);
}

void SessionRecovery::quitAnswered()
{
    m_keepFailure.clear();
}

void SessionRecovery::opened(const RecoveryCopy& copy)
{
    // Replaces the list, so copies tracked before are forgotten but stay on disk.
    m_copies = {copy};
    m_fileToConfirm = copy.sessionFile();
}

void SessionRecovery::sessionSaved()
{
    // The files must go first, since sessionReplaced() empties the list that names them.
    for (const RecoveryCopy& copy : m_copies) {
        copy.remove();
    }
    sessionReplaced();
}

void SessionRecovery::sessionReplaced()
{
    m_copies.clear();
    m_fileToConfirm.clear();
}

bool SessionRecovery::mayWriteOver(QWidget* window, const QString& path) const
{
    // Asks only when the target is the very file the opened copy belonged to and it still exists.
    // The paths are compared as text, so another spelling of the same file does not match.
    if (m_fileToConfirm.isEmpty() || path != m_fileToConfirm || !QFileInfo::exists(path)) {
        return true;
    }
    return Platform::MessageBoxes::confirm(window,
                                           Texts::text("96006").arg(QFileInfo(path).fileName()),
                                           Texts::text("96007"), Texts::text("96008"));
}

QString SessionRecovery::saveAsNote() const
{
    return m_keepFailure.isEmpty() ? QString() : Texts::text("96057").arg(m_keepFailure);
}

QString SessionRecovery::discardNote() const
{
    QStringList notes;
    if (!m_keepFailure.isEmpty()) {
        notes << Texts::text("96056").arg(m_keepFailure);
    }
    if (!m_copies.empty()) {
        notes << Texts::text("96055").arg(QDir::toNativeSeparators(RecoveryCopy::folder()));
    }
    // With neither a failure nor a tracked copy the list is empty and so is the note.
    return notes.join(' ');
}

}  // namespace HCI
}  // namespace Corvane
