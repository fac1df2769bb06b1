/*
 * Looks texts up in a list of language tables, where the first table that holds the key wins. The
 * tables are read from resources on the first lookup and kept until useLanguages() marks them
 * stale. Loading turns the language list into table names, parses each file and keeps those with
 * entries. The state sits in function-local statics without locks.
 */
#include "zerOdori/platform/Texts.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <vector>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

// The tables in lookup order: the chosen languages first, English last.
std::vector<QHash<QString, QString>>& tables()
{
    static std::vector<QHash<QString, QString>> loaded;
    return loaded;
}

bool& loadedFlag()
{
    static bool loaded = false;
    return loaded;
}

QStringList& chosenLanguages()
{
    static QStringList languages;
    return languages;
}

// Reads left to right and consumes the character after each backslash, so an escaped backslash
// followed by n gives a backslash and an n, not a line break. A backslash before any other
// character is dropped; one at the very end stays.
QString unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            out += next == 'n' ? QChar('\n') : next == 't' ? QChar('\t') : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "de-DE" is tried as "de_DE", then "de".
QStringList tableNamesFor(const QStringList& languages)
{
    QStringList names;
    for (QString language : languages) {
        language.replace('-', '_');
        // English is held back so that it comes last: "de-DE", "en-US", "fr" give de_DE, de,
        // en_US, fr, en. Were "en" added in its place, it would hide the French texts.
        for (const QString& name : {language, language.section('_', 0, 0)}) {
            if (!name.isEmpty() && name != "en" && !names.contains(name)) {
                names << name;
            }
        }
    }
    names << "en";
    return names;
}

QHash<QString, QString> readTable(const QString& name)
{
    QFile file(":/texts/" + name + ".txt");
    if (!file.open(QIODevice::ReadOnly)) {
        // A language without a table is normal: the empty result makes ensureLoaded() pass over
        // it.
        return {};
    }
    return Texts::parse(file.readAll());
}

}  // namespace

QHash<QString, QString> Texts::parse(const QByteArray& table)
{
    QHash<QString, QString> entries;
    for (const QByteArray& rawLine : table.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        // Splits at the first blank or tab: in "06001  Open" the gap is at 5, and trimming removes
        // the second blank. Unescaping comes after trimming, so a "\n" or "\t" written at the end
        // of a text survives. A key given twice keeps its later text.
        const qsizetype gap = line.indexOf(QRegularExpression("[ \\t]"));
        const QString key = gap < 0 ? line : line.left(gap);
        const QString text = gap < 0 ? QString() : line.mid(gap + 1).trimmed();
        entries.insert(key, unescape(text));
    }
    return entries;
}

void Texts::ensureLoaded()
{
    if (loadedFlag()) {
        return;
    }
    const QStringList languages =
        chosenLanguages().isEmpty() ? QLocale::system().uiLanguages() : chosenLanguages();
    tables().clear();
    for (const QString& name : tableNamesFor(languages)) {
        QHash<QString, QString> table = readTable(name);
        if (!table.isEmpty()) {
            tables().push_back(std::move(table));
        }
    }
    loadedFlag() = true;
}

void Texts::useLanguages(const QStringList& languages)
{
    chosenLanguages() = languages;
    // Only marks the tables stale; the next lookup reads them again.
    loadedFlag() = false;
}

bool Texts::has(const QString& key)
{
    ensureLoaded();
    for (const auto& table : tables()) {
        if (table.contains(key)) {
            return true;
        }
    }
    return false;
}

QString Texts::text(const QString& key)
{
    ensureLoaded();
    for (const auto& table : tables()) {
        const auto found = table.constFind(key);
        // Tests for the entry, not for a non-empty text, so an empty translation is returned as it
        // is and does not fall through to English.
        if (found != table.constEnd()) {
            return *found;
        }
    }
    return key;
}

QString Texts::text(const char* key)
{
    return text(QString::fromUtf8(key));
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
