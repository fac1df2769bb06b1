#pragma once

#include <QString>
#include <QStringList>

namespace Corvane {
namespace HCI {

// Finds the user manual PDF, "HalvernInkora_V1_<LANGUAGE>.pdf". The names
// tried, best first: the preferred language's whole code upper-cased
// ("FR-CA" for "fr-CA" or "fr_CA"), then its language part ("FR"), then
// English ("EN"). Each name is looked for in the folders in their order: the
// program's own folder (the build tree puts the manual beside the program),
// then "../share/corvane" relative to it (an installed program). Main thread
// only.
//
// Tests: installFolders() replaces the program's folders; an empty list
// restores them.
class ManualLocator {
public:
    // The names for a language code, best first, without duplicates.
    static QStringList manualNames(const QString& language);
    // The program's folders to look in, best first.
    static QStringList manualFolders();
    // The first existing manual of the names in the folders; empty when none.
    static QString find(const QString& language, const QStringList& folders);
    // The manual for the user's preferred language in the program's folders.
    static QString findForUser();
    static void installFolders(const QStringList& folders);
    // The user's preferred UI language ("fr-CA"); "en" when the system names none.
    static QString preferredLanguage();
};

}  // namespace HCI
}  // namespace Corvane
