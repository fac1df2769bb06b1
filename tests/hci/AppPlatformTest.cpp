/*
 * Checks the helpers between the user interface and the desktop: text tables, web addresses, file
 * dialogs, message boxes and the conversion of sheet ids. Dialogs are never answered by a person
 * here: a test queues the answers first, then makes the calls that use them up in the same order.
 * Addresses passed on to the desktop are counted in m_opened, which comes from the fixture.
 */
#include "support/AppFixture.h"

#include "zerOdori/platform/Desktop.h"
#include "zerOdori/platform/FileDialogs.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/widgets/TextConversions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

using Corvane::HCI::Platform::Desktop;
using Corvane::HCI::Platform::FileDialogs;
using Corvane::HCI::Platform::MessageBoxes;
using Corvane::HCI::Platform::Texts;

class AppPlatformTest : public Corvane::TEST::AppFixture {};

TEST_F(AppPlatformTest, TextsComeFromTheEnglishTableAndAMissingKeyShowsItself)
{
    // No table is expected for this made-up language, so the texts must come from the English one.
    Texts::useLanguages({"xx-YY"});
    EXPECT_FALSE(Texts::text("06001").isEmpty());
    // A missing key returns itself, so a text that differs from its key shows that the key was
    // found.
    EXPECT_NE(QString("06001"), Texts::text("06001"));
    EXPECT_EQ(QString("99999"), Texts::text("99999"));
    EXPECT_FALSE(Texts::has("99999"));
    EXPECT_TRUE(Texts::has("00001")) << "an address left empty is a key with an empty text";
    EXPECT_EQ(QString(), Texts::text("00001"));
}

TEST_F(AppPlatformTest, TextTableFormat)
{
    // The doubled backslash puts a backslash and an n into the table, which parsing turns into a
    // line break. A key ends at the first blank or tab, blanks at the end of a line are dropped,
    // and a key alone has an empty text.
    const auto table =
        Texts::parse("# comment\n\n01001 Two words\\nnext line\n00002\n02001\tTab  \n");
    EXPECT_EQ(3, table.size());
    EXPECT_EQ(QString("Two words\nnext line"), table.value("01001"));
    EXPECT_EQ(QString(), table.value("00002"));
    EXPECT_TRUE(table.contains("00002"));
    EXPECT_EQ(QString("Tab"), table.value("02001"));
}

// Pages are written by several hands, each taking keys of its own: a key
// given twice silently shows one page the other page's text.
TEST_F(AppPlatformTest, EveryKeyOfTheTextTablesIsGivenOnce)
{
    for (const QString& table : QDir(":/texts").entryList()) {
        SCOPED_TRACE(table.toStdString());
        QFile file(":/texts/" + table);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Starts empty for each table, so the same key may stand in several tables but not twice
        // in one.
        QSet<QString> seen;
        // Reads the raw lines, because a parsed table looked up by key would no longer show a
        // repeat.
        for (const QByteArray& line : file.readAll().split('\n')) {
            // Takes the first field only: "01001 Two words" gives "01001".
            const QString key =
                QString::fromUtf8(line).trimmed().section(QRegularExpression("\\s"), 0, 0);
            if (key.isEmpty() || key.startsWith('#')) {
                continue;
            }
            EXPECT_FALSE(seen.contains(key)) << key.toStdString() << " is given twice";
            seen.insert(key);
        }
    }
}

// Only web addresses from outside are handed to the desktop.
TEST_F(AppPlatformTest, OpenUrlOpensOnlyHttpAndHttps)
{
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://example.org/download", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/x", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/file", false},
        {"/usr/bin/xterm", false},
        {"example.org", false},
        {"http://", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Cleared for each address, so that the count below belongs to this one alone.
        m_opened.clear();
        EXPECT_EQ(c.opened, Desktop::openUrl(c.address));
        EXPECT_EQ(c.opened ? 1u : 0u, m_opened.size());
    }
}

TEST_F(AppPlatformTest, DialogsTakeTheAnswersGivenInAdvanceInOrder)
{
    FileDialogs::setNextFileName("/tmp/one.pelx");
    // A null name stands for Cancel and takes its own place in the queue.
    FileDialogs::setNextFileName(QString());
    EXPECT_EQ(QString("/tmp/one.pelx"), FileDialogs::saveFileName(nullptr, "t", "", "", ""));
    EXPECT_EQ(QString(), FileDialogs::saveFileName(nullptr, "t", "", "", "")) << "Cancel";
    // Nothing may be left over, or the next dialog would receive it.
    EXPECT_FALSE(FileDialogs::hasPendingAnswers());

    QObject context;
    QString opened = "untouched";
    FileDialogs::setNextFileName("/tmp/two.pelx");
    FileDialogs::openFileName(nullptr, "t", "", "", &context,
                              [&](const QString& path) { opened = path; });
    EXPECT_EQ(QString("untouched"), opened) << "the open panel answers later";
    // Only now does the callback run; until then opened keeps its first value.
    Corvane::TEST::processQueued();
    EXPECT_EQ(QString("/tmp/two.pelx"), opened);

    // The count is compared with its earlier value, as questions asked before would also be in it.
    const int before = MessageBoxes::askedCount();
    MessageBoxes::setNextAnswer(1);
    EXPECT_EQ(1, MessageBoxes::ask(nullptr, MessageBoxes::Warning, "m", "d", {"OK", "Cancel"}));
    EXPECT_EQ(before + 1, MessageBoxes::askedCount());
}

TEST(TextConversionsTest, SheetIdsRoundTrip)
{
    using namespace Corvane::HCI;
    // The last id has a letter outside ASCII, which survives only if both directions use the same
    // encoding.
    for (const char* id : {"A 1", "V 12", "", "Ä 3"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(std::string(id),
                  convertManagedStringToCharPtr(convertUnmanagedStringToManagedString(id)));
    }
    // The cast gives the null pointer the type const char*; the result must be an empty text.
    EXPECT_EQ(QString(), convertUnmanagedStringToManagedString(static_cast<const char*>(nullptr)));
}

}  // namespace
