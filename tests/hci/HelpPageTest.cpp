/*
 * Checks the help page's text fields, its manual button and links, and the search for the manual
 * behind the button. Receiver details travel from a simulated dongle's report through the running
 * host into the dongle manager, so a test announces them before it opens the page. The folders
 * searched for manuals are shared by the whole process: they are installed before the page opens
 * and reset after each test. Formatting, file names and lookup are also tested directly, without a
 * page.
 */
#include "support/AppFixture.h"

#include "zerOdori/help/HelpScene.h"
#include "zerOdori/help/ManualLocator.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/widgets/Hyperlink.h"

#include "facade/Model.h"
#include "support/FreshProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include <string>
#include <vector>

namespace {

using Corvane::HCI::HelpScene;
using Corvane::HCI::Hyperlink;
using Corvane::HCI::ManualLocator;
using Corvane::HCI::Platform::MessageBoxes;
using Corvane::TEST::eventually;
using Corvane::TEST::SimulatedDongle;
using Corvane::TEST::TempFolder;

// The code goes into the name as given, so callers pass it in the upper case that file names use,
// such as "EN" or "FR-FR".
QString manual(const char* code)
{
    return QString("HalvernInkora_V1_%1.pdf").arg(code);
}

class HelpPageTest : public Corvane::TEST::AppFixture {
protected:
    void TearDown() override
    {
        // The folders outlast the fixture, so they are cleared here; otherwise a later test would
        // search a temporary folder of this one. With none installed the locator uses the
        // program's own folders, which TheBuiltManualIsFoundBesideTheProgram counts on.
        ManualLocator::installFolders({});
        AppFixture::TearDown();
    }

    HelpScene* openHelpPage()
    {
        controller().changeViewControllerNow(Corvane::HCI::SceneIds::Help);
        // The cast gives null if the scene now on show is not the help page, so callers assert on
        // the result before using it.
        return qobject_cast<HelpScene*>(controller().currentScene());
    }

    // The page with only an English manual to be found, in the folder.
    HelpScene* openHelpPageWithTheEnglishManual(const TempFolder& folder)
    {
        // The folder is installed before the page opens. It belongs to the caller, who keeps it
        // for as long as the page needs the file.
        ManualLocator::installFolders({folderWith(folder, {manual("EN")})});
        return openHelpPage();
    }

    static QString field(HelpScene* page, int number)
    {
        auto* label = page->view()->findChild<QLabel*>(QString("textfield%1").arg(number));
        // A missing label gives a marker text, so the comparison fails readably instead of
        // crashing, and cannot be taken for a label that is empty.
        return label ? label->text() : QString("<no field>");
    }

    // A folder holding empty files of these names.
    static QString folderWith(const TempFolder& folder, const std::vector<QString>& names)
    {
        const QString path = QString::fromStdString(folder.path());
        for (const QString& name : names) {
            // Opening for writing creates the file and the destructor closes it. Empty files are
            // enough, because the lookup goes by name.
            QFile file(path + "/" + name);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        return path;
    }

    // The receiver announces itself with these details, and nothing else.
    // Returns once this announcement, not one an earlier test left, is kept.
    void announce(const std::vector<uint8_t>& details)
    {
        // Remembered because the dongle manager may still hold an announcement from before; the
        // wait at the end needs something to tell the new one from.
        const auto earlier = Corvane::HOST::DongleMgr::getInstance()->getDongleOLEH();
        // Keeps the simulated receiver from answering the greeting itself, so that the details
        // given here are the ones that arrive.
        m_receiver->setAnswersGreeting(false);
        m_receiver->plug();
        Corvane::HOST::Host::getInstance()->start();
        std::vector<uint8_t> message = {0x01, 0x25, 0x00, 0x30, 0x00, 'O', 'L', 'E', 'H'};
        message.insert(message.end(), details.begin(), details.end());
        // A report has a fixed size: the id comes first, the message follows from byte 1, and the
        // rest stays zero. The message must therefore be at least one byte shorter than the
        // report.
        std::vector<uint8_t> report(SimulatedDongle::C_INPUT_REPORT_SZ, 0);
        report[0] = SimulatedDongle::C_INPUT_REPORT_ID;
        std::copy(message.begin(), message.end(), report.begin() + 1);
        // The host has to have sent its greeting before the answer goes out, so this wait must
        // stay ahead of send().
        ASSERT_TRUE(m_receiver->waitForOutputs(0x20, 1)) << "greeted first";
        m_receiver->send(report);
        // The report is handled in the background, so the result is polled for. A non-null value
        // is not enough, as it could be the earlier announcement.
        ASSERT_TRUE(eventually([&] {
            const auto kept = Corvane::HOST::DongleMgr::getInstance()->getDongleOLEH();
            return kept && kept != earlier;
        }));
    }
};

// The dongle manager keeps a receiver's announcement for the rest of the
// process, so this runs where no earlier test can have plugged one in.
TEST_F(HelpPageTest, ShowsItsTextsAndPlaceholdersBeforeTheReceiverAnnouncedItself)
{
    Corvane::TEST::inFreshProcess([this] {
        HelpScene* page = openHelpPage();
        ASSERT_NE(nullptr, page);
        using Corvane::HCI::Platform::Texts;
        EXPECT_EQ("Halvern Inkora", field(page, 1));
        EXPECT_EQ(Texts::text("02006"), field(page, 2));
        EXPECT_EQ(Texts::text("02002"), field(page, 6));
        EXPECT_EQ(Texts::text("02008"), field(page, 4)) << "no address: plain title";
        EXPECT_EQ(Texts::text("02009"), field(page, 5));
        EXPECT_EQ(Texts::text("02003") + " 1.0.9 ", field(page, 7));
        EXPECT_EQ(Texts::text("02004") + " ??.?? ??.??", field(page, 8));
        EXPECT_EQ(Texts::text("02005") + " ????????", field(page, 9));
        EXPECT_EQ(Texts::text("02010") +
                      " ????"
                      "-????"
                      "-????",
                  field(page, 10));
        EXPECT_EQ(Texts::text("02007"),
                  page->view()->findChild<QPushButton*>("manualButton")->text());
    });
}

TEST_F(HelpPageTest, ShowsTheReceiverDetailsItAnnounced)
{
    // hardware 0x0102, firmware 0x0304, dongle id 00 11 22 33 44 aa, code 255
    announce({0x02, 0x01, 0x04, 0x03, 0x00, 0x11, 0x22, 0x33, 0x44, 0xaa, 0x00, 0x00, 0xff, 0x00,
              0x00, 0x00});
    HelpScene* page = openHelpPage();
    ASSERT_NE(nullptr, page);
    using Corvane::HCI::Platform::Texts;
    // Numbers arrive with the low byte first: 02 01 is 0x0102 and shows as "01.02". Each version
    // brings a space on both sides, hence the two spaces between them. The id's bytes are shown in
    // the order they arrive, in pairs.
    EXPECT_EQ(Texts::text("02004") + " 01.02  03.04 ", field(page, 8));
    EXPECT_EQ(Texts::text("02005") + " 000000ff", field(page, 9));
    EXPECT_EQ(Texts::text("02010") + " 0011-2233-44aa", field(page, 10));
}

TEST_F(HelpPageTest, ReceiverTextFormats)
{
    // The high byte stands before the dot and the low byte after it, each as two lower-case hex
    // digits with leading zeros, so 0xab0c gives "ab.0c" and 0 gives "00.00".
    EXPECT_EQ(" ab.0c ", HelpScene::versionText(0xab0c));
    EXPECT_EQ(" 00.00 ", HelpScene::versionText(0));
    EXPECT_EQ(" ffffffff", HelpScene::serialText(0xffffffffu));
    const uint8_t id[6] = {0xa1, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6};
    EXPECT_EQ(" a1a2-a3a4-a5a6", HelpScene::addressText(id));
}

TEST_F(HelpPageTest, TheManualButtonOpensTheManualOfTheUsersLanguage)
{
    TempFolder folder;
    HelpScene* page = openHelpPageWithTheEnglishManual(folder);
    ASSERT_NE(nullptr, page);
    // The English manual is found whatever the user's language is, because English is the last
    // name tried for every language.
    EXPECT_EQ(QString::fromStdString(folder.path()) + "/" + manual("EN"), page->manualPath());
    page->view()->findChild<QPushButton*>("manualButton")->click();
    ASSERT_EQ(1u, m_opened.size());
    EXPECT_EQ(QUrl::fromLocalFile(page->manualPath()).toString(), m_opened[0]);
}

// With no program for PDF documents the desktop opens nothing: the user is
// told which file, and where it is.
TEST_F(HelpPageTest, AManualNoProgramCanShowIsTold)
{
    TempFolder folder;
    HelpScene* page = openHelpPageWithTheEnglishManual(folder);
    ASSERT_NE(nullptr, page);
    Corvane::HCI::Platform::Desktop::installOpener([](const QUrl&) { return false; });
    // The count runs on across tests, so it is compared with its value before the click. The
    // answer is set before the click too, since the alert comes up while the click is handled.
    const int asked = MessageBoxes::askedCount();
    MessageBoxes::setNextAnswer(0);
    page->view()->findChild<QPushButton*>("manualButton")->click();
    EXPECT_EQ(asked + 1, MessageBoxes::askedCount());
    EXPECT_TRUE(MessageBoxes::lastAlert().message.contains(manual("EN")));
    EXPECT_TRUE(MessageBoxes::lastAlert().details.contains(page->manualPath()));
}

TEST_F(HelpPageTest, WithoutAManualTheButtonOpensNothing)
{
    TempFolder folder;
    // Installing a folder without a manual replaces the program's own folders, where a built
    // manual could otherwise be found.
    ManualLocator::installFolders({QString::fromStdString(folder.path())});
    HelpScene* page = openHelpPage();
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->manualPath().isEmpty());
    page->view()->findChild<QPushButton*>("manualButton")->click();
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(HelpPageTest, ManualNamesGoFromTheWholeLanguageCodeToItsLanguageToEnglish)
{
    // Codes are put in upper case and "_" becomes "-", so "pt_BR" gives PT-BR, then PT, then EN.
    // English is not listed twice for "en". An empty code, or one with a slash in it, gives the
    // English name alone, so no path separator gets into a file name.
    const struct {
        const char* language;
        std::vector<QString> names;
    } cases[] = {
        {"fr-FR", {manual("FR-FR"), manual("FR"), manual("EN")}},
        {"pt_BR", {manual("PT-BR"), manual("PT"), manual("EN")}},
        {"de", {manual("DE"), manual("EN")}},
        {"en-GB", {manual("EN-GB"), manual("EN")}},
        {"en", {manual("EN")}},
        {"", {manual("EN")}},
        {"../../etc", {manual("EN")}},
        {"fr/FR", {manual("EN")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const QStringList names = ManualLocator::manualNames(c.language);
        EXPECT_EQ(c.names, std::vector<QString>(names.begin(), names.end()));
    }
}

TEST_F(HelpPageTest, ManualLookupPrefersTheLanguageThenTheProgramsFolder)
{
    // The name counts before the folder: for "fr-CA" the French manual in the second folder wins
    // over the English one in the first. The folder order decides between equal names, as in the
    // "fr" row. A manual in some other language is not offered, so "de-AT" with just a French one
    // finds nothing.
    const struct {
        const char* language;
        std::vector<QString> first;
        std::vector<QString> second;
        const char* found;  // "1/NAME" or "2/NAME", empty for none
    } cases[] = {
        {"fr-FR",
         {manual("FR-FR"), manual("FR"), manual("EN")},
         {},
         "1/HalvernInkora_V1_FR-FR.pdf"},
        {"fr-FR", {manual("FR"), manual("EN")}, {}, "1/HalvernInkora_V1_FR.pdf"},
        {"fr-CA", {manual("EN")}, {manual("FR")}, "2/HalvernInkora_V1_FR.pdf"},
        {"fr", {manual("EN")}, {manual("EN")}, "1/HalvernInkora_V1_EN.pdf"},
        {"de-AT", {}, {manual("EN")}, "2/HalvernInkora_V1_EN.pdf"},
        {"de-AT", {manual("FR")}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // New folders for each case, so that files of the previous case cannot be found.
        TempFolder one;
        TempFolder two;
        const QStringList folders = {folderWith(one, c.first), folderWith(two, c.second)};
        QString expected;
        if (*c.found) {
            const QString found(c.found);
            // The first character picks the folder and mid(2) skips the digit and the slash. For
            // an empty entry the expected path stays empty, which is what find() gives when there
            // is no manual.
            expected = folders.at(found.at(0) == '1' ? 0 : 1) + "/" + found.mid(2);
        }
        EXPECT_EQ(expected, ManualLocator::find(c.language, folders));
    }
}

// The program looks beside itself (the build tree) and then in the installed
// share folder; the built manual is found there.
TEST_F(HelpPageTest, TheBuiltManualIsFoundBesideTheProgram)
{
    const QString program = QCoreApplication::applicationDirPath();
    // The program's folder comes first. cleanPath() resolves the "..", so a program in /usr/bin
    // looks in /usr/share/corvane next.
    EXPECT_EQ((QStringList{program, QDir::cleanPath(program + "/../share/corvane")}),
              ManualLocator::manualFolders());
#ifdef CORVANE_MANUAL_PDF
    // Runs when the build names a manual; without the macro the test checks just the folder list.
    const QFileInfo built(CORVANE_MANUAL_PDF);
    ASSERT_TRUE(built.isFile());
    EXPECT_EQ(built.absoluteFilePath(),
              ManualLocator::find("it-IT", {program, built.absolutePath()}));
#endif
}

TEST_F(HelpPageTest, LinksAreMadeOnlyOfWebAddresses)
{
    // Only http and https addresses become links, and spaces around them are dropped. An address
    // without a scheme, or with another one such as file or mailto, leaves plain text.
    const struct {
        const char* address;
        bool link;
    } cases[] = {
        {"https://example.org/help?a=1&b=2", true},
        {"http://example.org", true},
        {" https://example.org/ ", true},
        {"", false},
        {"example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:help@example.org", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        m_opened.clear();
        QLabel field;
        Hyperlink::setHyperlink(&field, c.address, "Support <&>", Qt::white);
        if (!c.link) {
            EXPECT_EQ(Qt::PlainText, field.textFormat());
            // As plain text the title is shown as it is. As rich text below it must be escaped, or
            // "<&>" would be read as markup.
            EXPECT_EQ("Support <&>", field.text());
            continue;
        }
        EXPECT_EQ(Qt::RichText, field.textFormat());
        EXPECT_TRUE(field.text().contains("Support &lt;&amp;&gt;")) << field.text().toStdString();
        const QString address = QString(c.address).trimmed();
        // Emitting the label's signal stands in for a click on the link and must open exactly one
        // address, the trimmed one. The list is emptied at the start of each case for this
        // comparison.
        emit field.linkActivated(address);
        EXPECT_EQ((std::vector<QString>{QUrl(address).toString()}), m_opened);
    }
}

}  // namespace
