#include "support/EditorFixture.h"

#include "zerOdori/EditorRibbon.h"
#include "zerOdori/MetaDataScene.h"
#include "zerOdori/SceneIds.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/platform/Texts.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>
#include <string>

namespace {

using Corvane::FACADE::Model;
using Corvane::HCI::MetaDataScene;
using Corvane::PEL::MetadataItem;
using Corvane::PEL::MetadataPtr;

// The form on the open session, through the window controller as the
// navigation bar opens it.
class MetaDataFormTest : public Corvane::TEST::EditorFixture {
protected:
    // Two sheets, "A 3" written last, each with its notes.
    void twoSheetsWithNotes()
    {
        addNotes(addSheet("A 3", 1002), "notes of A 3");
        addNotes(addSheet("B 7", 1001), "notes of B 7");
    }

    static void addNotes(const Corvane::PEL::WorksheetPtr& sheet, const std::string& notes)
    {
        sheet->getMetadata()->insert(
            {"META-NOTES", std::make_shared<MetadataItem>("META-NOTES", notes)});
    }

    MetaDataScene* openForm()
    {
        controller().changeViewControllerNow(Corvane::HCI::SceneIds::MetaData);
        m_form = qobject_cast<MetaDataScene*>(controller().currentScene());
        return m_form;
    }

    QLineEdit* field(const char* name) const { return m_form->view()->findChild<QLineEdit*>(name); }
    QPlainTextEdit* notes() const
    {
        return m_form->view()->findChild<QPlainTextEdit*>("notesField");
    }
    void apply() const { m_form->view()->findChild<QPushButton*>("m_button")->click(); }

    static MetadataPtr sessionItems() { return Model::getInstance()->getSession()->getMetadata(); }
    static std::string content(const MetadataPtr& items, const char* key)
    {
        const auto found = items->find(key);
        return found == items->end() ? "<none>" : found->second->getContent();
    }
    static std::string notesOf(const char* sheet)
    {
        return content(Model::getInstance()->getWorksheet(sheet)->getMetadata(), "META-NOTES");
    }

    MetaDataScene* m_form = nullptr;
};

TEST_F(MetaDataFormTest, OpensOnTheSessionsItemsAndTheLatestSheetsNotes)
{
    twoSheetsWithNotes();
    ASSERT_NE(nullptr, openForm());
    EXPECT_TRUE(m_form->isLoaded());
    EXPECT_EQ(900, m_form->timer()->periodMs());
    const QString title = QString::fromStdString(content(sessionItems(), "META-TITLE"));
    EXPECT_FALSE(title.isEmpty());
    EXPECT_EQ(title, field("titleField")->text());
    EXPECT_EQ(QDate::currentDate().toString("yyyy-MM-dd"), field("dateField")->text());
    EXPECT_EQ("", field("authorField")->text());
    EXPECT_EQ("", field("companyField")->text());
    EXPECT_EQ("", field("attendeesField")->text());
    EXPECT_EQ("notes of A 3", notes()->toPlainText());
    EXPECT_EQ("A 3", m_form->notesWorksheetId());
    EXPECT_EQ(Corvane::HCI::Platform::Texts::text("04003"),
              m_form->view()->findChild<QLabel*>("authorLabel")->text());
    EXPECT_EQ(Corvane::HCI::Platform::Texts::text("04007"),
              m_form->view()->findChild<QPushButton*>("m_button")->text());
}

// Every field goes in as UTF-8 and shows the same after the reload.
TEST_F(MetaDataFormTest, ApplyWritesTheFieldsMarksTheSessionChangedAndReloads)
{
    twoSheetsWithNotes();
    ASSERT_NE(nullptr, openForm());
    Model::getInstance()->getSession()->setUpdated(false);
    const struct {
        const char* field;
        const char* key;
        const char* text;
    } edits[] = {
        {"titleField", "META-TITLE", "Réunion d’équipe"},
        {"dateField", "META-DATE", "next Tuesday"},
        {"authorField", "META-AUTHOR", "Zoë Ångström"},
        {"companyField", "META-COMPANY", "東京 Works"},
        {"attendeesField", "META-ATTENDEES", "Anna, Bjørn, Çelik"},
    };
    for (const auto& e : edits) {
        field(e.field)->setText(QString::fromUtf8(e.text));
    }
    notes()->setPlainText(QString::fromUtf8("Ideen für 2027 ✓\nsecond line"));
    apply();
    EXPECT_TRUE(Model::getInstance()->getSession()->isUpdated());
    EXPECT_FALSE(m_form->isLoaded());
    for (const auto& e : edits) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(e.text, content(sessionItems(), e.key));
    }
    EXPECT_EQ("Ideen für 2027 ✓\nsecond line", notesOf("A 3"));

    for (const auto& e : edits) {
        field(e.field)->clear();
    }
    m_form->timer()->fire();
    EXPECT_TRUE(m_form->isLoaded());
    for (const auto& e : edits) {
        SCOPED_TRACE(e.field);
        EXPECT_EQ(QString::fromUtf8(e.text), field(e.field)->text());
    }
}

TEST_F(MetaDataFormTest, AnApplyThatChangesNothingLeavesTheSessionUnchanged)
{
    twoSheetsWithNotes();
    ASSERT_NE(nullptr, openForm());
    Model::getInstance()->getSession()->setUpdated(false);
    apply();
    EXPECT_FALSE(Model::getInstance()->getSession()->isUpdated());
    EXPECT_FALSE(m_form->isLoaded()) << "it reloads all the same";
}

// The notes belong to the sheet they were loaded from, whichever sheet the
// ribbon shows when the user applies.
TEST_F(MetaDataFormTest, NotesGoToTheSheetTheyWereLoadedFromAfterTheRibbonStepped)
{
    twoSheetsWithNotes();
    ASSERT_NE(nullptr, openForm());
    notes()->setPlainText("edited notes");
    field("authorField")->setText("Kim");
    m_form->ribbon()->next();
    EXPECT_EQ("B 7", m_form->ribbon()->getWorksheetId());
    m_form->timer()->fire();
    EXPECT_EQ("edited notes", notes()->toPlainText()) << "stepping reloads nothing";
    EXPECT_EQ("Kim", field("authorField")->text());

    apply();
    EXPECT_EQ("edited notes", notesOf("A 3"));
    EXPECT_EQ("notes of B 7", notesOf("B 7"));
    m_form->timer()->fire();
    EXPECT_EQ("notes of B 7", notes()->toPlainText());
    EXPECT_EQ("B 7", m_form->notesWorksheetId());
}

TEST_F(MetaDataFormTest, MissingItemsAreNeitherLoadedNorCreated)
{
    sessionItems()->erase("META-COMPANY");
    addSheet("A 3", 1002);  // a sheet without notes
    ASSERT_NE(nullptr, openForm());
    EXPECT_EQ("", field("companyField")->text());
    EXPECT_EQ("", notes()->toPlainText());
    EXPECT_EQ("", m_form->notesWorksheetId());
    field("companyField")->setText("ACME");
    notes()->setPlainText("no item to hold me");
    field("authorField")->setText("Kim");
    apply();
    EXPECT_EQ("<none>", content(sessionItems(), "META-COMPANY"));
    EXPECT_EQ("<none>", notesOf("A 3"));
    EXPECT_EQ("Kim", content(sessionItems(), "META-AUTHOR"));
    m_form->timer()->fire();
    EXPECT_EQ("ACME", field("companyField")->text()) << "never loaded, so left as typed";
}

TEST_F(MetaDataFormTest, WithoutSheetsTheNotesAreLeftAlone)
{
    ASSERT_NE(nullptr, openForm());
    EXPECT_EQ("", m_form->ribbon()->getWorksheetId());
    // A sheet written after the form loaded: its notes were never shown.
    addNotes(addSheet("A 1", 1000), "notes of A 1");
    notes()->setPlainText("typed");
    apply();
    EXPECT_EQ("notes of A 1", notesOf("A 1"));
}

TEST_F(MetaDataFormTest, AHiddenFormDoesNotReload)
{
    twoSheetsWithNotes();
    ASSERT_NE(nullptr, openForm());
    apply();
    field("authorField")->setText("unsaved");
    m_form->setViewHidden(true);
    m_form->timer()->fire();
    EXPECT_FALSE(m_form->isLoaded());
    EXPECT_EQ("unsaved", field("authorField")->text());
}

}  // namespace
