#include "zerOdori/help/ManualLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace Corvane {
namespace HCI {

namespace {

const char* const C_MANUAL_STEM = "HalvernInkora_V1_";
const char* const C_FALLBACK_LANGUAGE = "EN";

QStringList& installedFolders()
{
    static QStringList folders;
    return folders;
}

QString manualName(const QString& code)
{
    return QString(C_MANUAL_STEM) + code + ".pdf";
}

// Only letters, digits and the region separator may reach a file name, so a
// language code can never name another folder.
bool isPlainCode(const QString& code)
{
    if (code.isEmpty()) {
        return false;
    }
    for (const QChar c : code) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '-') {
            return false;
        }
    }
    return true;
}

}  // namespace

QStringList ManualLocator::manualNames(const QString& language)
{
    const QString whole = language.trimmed().toUpper().replace('_', '-');
    const QString part = whole.section('-', 0, 0);
    QStringList names;
    for (const QString& code : {whole, part, QString(C_FALLBACK_LANGUAGE)}) {
        if (isPlainCode(code) && !names.contains(manualName(code))) {
            names.append(manualName(code));
        }
    }
    return names;
}

void ManualLocator::installFolders(const QStringList& folders)
{
    installedFolders() = folders;
}

QStringList ManualLocator::manualFolders()
{
    if (!installedFolders().isEmpty()) {
        return installedFolders();
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, QDir::cleanPath(programFolder + "/../share/corvane")};
}

QString ManualLocator::find(const QString& language, const QStringList& folders)
{
    for (const QString& name : manualNames(language)) {
        for (const QString& folder : folders) {
            const QFileInfo manual(QDir(folder), name);
            if (manual.isFile() && manual.isReadable()) {
                return manual.absoluteFilePath();
            }
        }
    }
    return QString();
}

QString ManualLocator::findForUser()
{
    return find(preferredLanguage(), manualFolders());
}

QString ManualLocator::preferredLanguage()
{
    const QStringList languages = QLocale::system().uiLanguages();
    return languages.isEmpty() ? QString("en") : languages.first();
}

}  // namespace HCI
}  // namespace Corvane
