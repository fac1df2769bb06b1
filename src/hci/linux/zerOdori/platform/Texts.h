#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace Corvane {
namespace HCI {
namespace Platform {

// Every text a user sees, looked up by its numeric key ("06001") in the string
// table of the system's UI language. Tables are resources ":/texts/<lang>.txt"
// ("en.txt", "de.txt", "pt_BR.txt"); English is complete, another language may
// hold only some keys and the rest come from English. A key that no table holds
// shows the key itself, so a missing text is visible but harmless.
//
// Table format, one entry a line, UTF-8: the key, one blank or tab, the text.
// Empty lines and lines starting with '#' are skipped; "\n" in a text is a line
// break. A key with nothing after it has an empty text (an address left empty).
// Main thread only.
class Texts {
public:
    static QString text(const QString& key);
    static QString text(const char* key);

    // True when some table holds the key (its text may be empty).
    static bool has(const QString& key);

    // Loads the tables for these languages, best first (tests pass {"de"});
    // an empty list returns to the system's UI languages.
    static void useLanguages(const QStringList& languages);

    // Parses one table's text; exposed for tests of the format.
    static QHash<QString, QString> parse(const QByteArray& table);

private:
    static void ensureLoaded();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
