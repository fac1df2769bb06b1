/*
 * Describes recovery copies of unsaved sessions, gives them names in a private state folder, and
 * finds, reads and removes them. To keep one, a caller runs makeFolder(), takes a description from
 * fresh(), writes the session file at its path() by other means and then calls writeRecord(),
 * which stores just the small text record beside it. Later findAll() lists the folder, and read()
 * rebuilds each description from the file's time and its record. The folder is the only state
 * these calls share.
 */
#include "zerOdori/app/RecoveryCopy.h"

#include "common/util/Log.h"
#include "host/AtomicFileTarget.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace Corvane {
namespace HCI {

namespace {

const char* const C_FOLDER = "inkora";
// Appended to the whole file name, so "a.pelx" has the record "a.pelx.record", which the "*.pelx"
// filter in findAll does not match.
const char* const C_RECORD = ".record";
// A record holds three short lines; anything larger is no record of ours.
const qint64 C_MAX_RECORD_BYTES = 64 * 1024;
const mode_t C_PRIVATE_FILE = 0600;
const mode_t C_PRIVATE_FOLDER = 0700;

// The XDG base folder for state that outlives a run.
QString stateHome()
{
    const QString given = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (!given.isEmpty() && QDir::isAbsolutePath(given)) {
        return given;
    }
    return QDir::homePath() + "/.local/state";
}

// 0, or the errno of the first folder of the path that could not be made.
int makeFolders(const QByteArray& path)
{
    // The search starts at 1 to skip the root slash. For "/a/b/c" the loop makes "/a" and "/a/b",
    // and the last line makes "/a/b/c". EEXIST counts as success even when the name is a plain
    // file; makeFolder checks for that.
    for (int slash = path.indexOf('/', 1); slash != -1; slash = path.indexOf('/', slash + 1)) {
        if (::mkdir(path.left(slash).constData(), C_PRIVATE_FOLDER) != 0 && errno != EEXIST) {
            return errno;
        }
    }
    return ::mkdir(path.constData(), C_PRIVATE_FOLDER) != 0 && errno != EEXIST ? errno : 0;
}

// The record's lines, "<key> <value>".
QByteArray recordText(int64_t keptAtMs, int sheets, const QString& sessionFile)
{
    QByteArray text = "kept " + QByteArray::number(static_cast<qlonglong>(keptAtMs)) + '\n' +
                      "sheets " + QByteArray::number(sheets) + '\n';
    // Left out for a session without a file, which read() then reports as an empty name. "/x/a
    // b.pelx" is stored as "/x/a%20b.pelx".
    if (!sessionFile.isEmpty()) {
        // Any byte of a file name, a line break too, stays within its line.
        text += "session " + QFile::encodeName(sessionFile).toPercentEncoding("/") + '\n';
    }
    return text;
}

}  // namespace

QString RecoveryCopy::folder()
{
    return stateHome() + '/' + C_FOLDER;
}

int RecoveryCopy::makeFolder()
{
    const QByteArray path = QFile::encodeName(folder());
    if (const int error = makeFolders(path)) {
        return error;
    }
    struct stat st;
    if (::stat(path.constData(), &st) != 0) {
        return errno;
    }
    if (!S_ISDIR(st.st_mode)) {
        return ENOTDIR;
    }
    // Keeps the owner's bits as they are and drops the rest: 0755 becomes 0700, but 0550 becomes
    // 0500, which the access test below then turns down for an ordinary user.
    const mode_t own = st.st_mode & 0700;
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), own) != 0) {
        return errno;
    }
    return ::access(path.constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

std::vector<RecoveryCopy> RecoveryCopy::findAll()
{
    std::vector<RecoveryCopy> copies;
    const QDir dir(folder());
    for (const QFileInfo& file : dir.entryInfoList({"*.pelx"}, QDir::Files)) {
        if (file.isFile()) {
            copies.push_back(read(file.absoluteFilePath()));
        }
    }
    // Equal times are ordered by path, so the list has the same order each time the folder is
    // read.
    std::sort(copies.begin(), copies.end(), [](const RecoveryCopy& a, const RecoveryCopy& b) {
        return a.m_keptAtMs != b.m_keptAtMs ? a.m_keptAtMs > b.m_keptAtMs : a.m_path > b.m_path;
    });
    return copies;
}

RecoveryCopy RecoveryCopy::fresh(int sheets, const QString& sessionFile)
{
    RecoveryCopy copy;
    const QDateTime now = QDateTime::currentDateTime();
    copy.m_keptAtMs = now.toMSecsSinceEpoch();
    copy.m_sheets = sheets;
    copy.m_sessionFile = sessionFile;
    // True before any record is on disk, because the values are known here at first hand.
    copy.m_recorded = true;
    do {
        copy.m_path = folder() + "/recovery-" + now.toString("yyyyMMdd-HHmmss") + '-' +
                      QString::number(::getpid()) + '-' +
                      QString::number(QRandomGenerator::system()->generate(), 16) + ".pelx";
    } while (QFileInfo::exists(copy.m_path));
    return copy;
}

RecoveryCopy RecoveryCopy::read(const QString& path)
{
    RecoveryCopy copy;
    copy.m_path = path;
    // The file's time stands in until a valid "kept" line replaces it.
    copy.m_keptAtMs = QFileInfo(path).lastModified().toMSecsSinceEpoch();
    QFile record(copy.recordPath());
    if (!QFileInfo(record).isFile() || !record.open(QIODevice::ReadOnly)) {
        return copy;
    }
    // Asks for one byte above the limit, so a record of exactly 65536 bytes is accepted and a
    // longer one is told apart without reading it all.
    const QByteArray text = record.read(C_MAX_RECORD_BYTES + 1);
    if (text.size() > C_MAX_RECORD_BYTES) {
        return copy;
    }
    for (const QByteArray& line : text.split('\n')) {
        const int blank = line.indexOf(' ');
        const QByteArray key = line.left(blank);
        const QByteArray value = blank < 0 ? QByteArray() : line.mid(blank + 1);
        bool number = false;
        if (key == "kept") {
            const qlonglong ms = value.toLongLong(&number);
            copy.m_keptAtMs = number ? ms : copy.m_keptAtMs;
            // Only the "kept" line decides this. Without a valid one the copy counts as not
            // recorded, though values from its other lines still apply.
            copy.m_recorded = number;
        } else if (key == "sheets") {
            const int sheets = value.toInt(&number);
            // Text that is no number, or a negative one, gives -1, the mark for an unknown count.
            copy.m_sheets = number && sheets >= 0 ? sheets : -1;
        } else if (key == "session") {
            const QString file = QFile::decodeName(QByteArray::fromPercentEncoding(value));
            copy.m_sessionFile = QDir::isAbsolutePath(file) ? file : QString();
        }
    }
    return copy;
}

const QString& RecoveryCopy::path() const
{
    return m_path;
}

QDateTime RecoveryCopy::keptAt() const
{
    return QDateTime::fromMSecsSinceEpoch(m_keptAtMs);
}

int RecoveryCopy::sheets() const
{
    return m_sheets;
}

const QString& RecoveryCopy::sessionFile() const
{
    return m_sessionFile;
}

bool RecoveryCopy::isRecorded() const
{
    return m_recorded;
}

bool RecoveryCopy::writeRecord() const
{
    const QByteArray text = recordText(m_keptAtMs, m_sheets, m_sessionFile);
    const std::string path = QFile::encodeName(recordPath()).toStdString();
    // Only the target's own Failure becomes a false result; any other exception goes on to the
    // caller.
    try {
        HOST::AtomicFileTarget target(path, C_PRIVATE_FILE);
        target.writeChars(reinterpret_cast<const XMLByte*>(text.constData()),
                          static_cast<XMLSize_t>(text.size()), nullptr);
        target.commit();
    } catch (const HOST::AtomicFileTarget::Failure& failure) {
        CORVANE_LOG(UTIL::logERROR) << "RecoveryCopy::writeRecord could not write " << path
                                    << ", errno " << failure.systemError();
        return false;
    }
    return true;
}

void RecoveryCopy::remove() const
{
    // A record left alone, should the program end in between, is no copy.
    QFile::remove(m_path);
    QFile::remove(recordPath());
}

QString RecoveryCopy::recordPath() const
{
    return m_path + C_RECORD;
}

}  // namespace HCI
}  // namespace Corvane
