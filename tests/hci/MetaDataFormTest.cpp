/*
 * Follows text between the metadata form and the session, first with the form on an open session,
 * then in the whole application with saving, quitting and recovery copies. Loading copies items
 * into the fields; Apply, a ribbon step and a page switch carry edits back into the session or the
 * shown sheet. Apply also marks the form as not loaded until its timer fires, so tests fire that
 * timer by hand where they need the reload. The session is reached through the Model singleton,
 * and the answers and the count of asked messages are static, so tests clear leftovers and compare
 * counts with a starting value. The later tests check the byte limit for each way of entering
 * text.
 */
#include "support/DocumentFixture.h"
#include "support/EditorFixture.h"

#include "zerOdori/app/RecoveryCopy.h"
#include "zerOdori/editor/EditorRibbon.h"
#include "zerOdori/metadata/BoundedLineEdit.h"
#include "zerOdori/metadata/BoundedTextEdit.h"
#include "zerOdori/metadata/MetaDataScene.h"
#include "zerOdori/metadata/TextByteLimit.h"
#include "zerOdori/navigation/GridViewController.h"
#include "zerOdori/navigation/TopButtonViewController.h"
#include "zerOdori/platform/Clipboard.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/widgets/HoverButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace {

using Corvane::FACADE::Model;
using Corvane::HCI::MetaDataScene;
using Corvane::HCI::Platform::MessageBoxes;
using Corvane::PEL::MetadataItem;
using Corvane::PEL::MetadataPtr;

// The form on the open session, through the window controller as the
// navigation bar opens it.
class MetaDataFormTest : public Corvane::TEST::EditorFixture {
protected:
    // Two sheets, "A 3" written last, each with its notes.
    void twoSheetsWithNotes()
    {
        // The higher number, 1002, makes "A 3" the latest sheet although it is added first, so the
        // order of adding cannot be mistaken for the order of writing.
        addNotes(addSheet("A 3", 1002), "notes of A 3");
        addNotes(addSheet("B 7", 1001), "notes of B 7");
    }

    // Puts the item straight into the sheet's metadata, past the form, which sees it only when it
    // loads that sheet's notes.
    static void addNotes(const Corvane::PEL::WorksheetPtr& sheet, const std::string& notes)
    {
        sheet->getMetadata()->insert(
            {"META-NOTES", std::make_shared<MetadataItem>("META-NOTES", notes)});
    }

    // Switches the page at once and remembers it. The result is null if the current page is of
    // another class, so the tests assert it before they use field(), notes() or apply(), which all
    // go through m_form.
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
    // click() runs the button's handler before it returns, so the tests can look at the session
    // directly afterwards.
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

    // Points to the page that openForm() found last; the fixture does not own it.
    MetaDataScene* m_form = nullptr;
};

TEST_F(MetaDataFormTest, OpensOnTheSessionsItemsAndTheLatestSheetsNotes)
{
    twoSheetsWithNotes();
    ASSERT_NE(nullptr, openForm());
    EXPECT_TRUE(m_form->isLoaded());
    EXPECT_EQ(900, m_form->timer()->periodMs());
    const QString title = QString::fromStdString(content(sessionItems(), "META-TITLE"));
    // Checked first, so that the comparison with the field cannot succeed on two empty titles.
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
    // Preparing the sheets may have marked the session as changed. The mark is taken off so that
    // it can only come back through the form.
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
    // Apply has written the texts but the reload is still due: isLoaded() turns true again when
    // the timer fires.
    EXPECT_FALSE(m_form->isLoaded());
    for (const auto& e : edits) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(e.text, content(sessionItems(), e.key));
    }
    EXPECT_EQ("Ideen für 2027 ✓\nsecond line", notesOf("A 3"));

    // With the fields emptied, the texts found after the timer can only have come from the
    // session.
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
    // Nothing was edited, so the values written would equal those held, and the session must not
    // be marked as changed.
    apply();
    EXPECT_FALSE(Model::getInstance()->getSession()->isUpdated());
    EXPECT_FALSE(m_form->isLoaded()) << "it reloads all the same";
}

// The notes field belongs to the sheet the ribbon shows: a step shows that
// sheet's notes, and what was typed before it stays, in every field alike:
// the session's fields in the session, the notes with the sheet they were
// typed for.
TEST_F(MetaDataFormTest, SteppingTheRibbonKeepsWhatWasTypedInEveryField)
{
    twoSheetsWithNotes();
    ASSERT_NE(nullptr, openForm());
    Model::getInstance()->getSession()->setUpdated(false);
    // The form opened on "A 3", the latest sheet; next() leads to "B 7" and prev() leads back.
    m_form->ribbon()->next();
    EXPECT_EQ("B 7", m_form->ribbon()->getWorksheetId());
    EXPECT_EQ("notes of B 7", notes()->toPlainText());
    EXPECT_FALSE(Model::getInstance()->getSession()->isUpdated()) << "nothing was typed";

    // The author belongs to the session and not to a sheet. The step alone, without Apply, must
    // bring it into the session and leave it in the field.
    field("authorField")->setText("Kim");
    m_form->ribbon()->prev();
    EXPECT_EQ("Kim", content(sessionItems(), "META-AUTHOR")) << "kept like the notes";
    EXPECT_EQ("Kim", field("authorField")->text());
    EXPECT_TRUE(Model::getInstance()->getSession()->isUpdated());
    EXPECT_TRUE(m_form->isLoaded()) << "a step reloads nothing";

    m_form->ribbon()->next();
    notes()->setPlainText("typed for B 7");
    apply();
    // Apply writes the notes to the sheet on show and to no other.
    EXPECT_EQ("typed for B 7", notesOf("B 7"));
    EXPECT_EQ("notes of A 3", notesOf("A 3"));

    // This is typed while the reload after Apply is still due, as the timer has not fired. The
    // step has to keep the text even in that state.
    notes()->setPlainText("typed for B 7, then stepped");
    field("titleField")->setText("stepped title");
    m_form->ribbon()->prev();
    EXPECT_EQ("notes of A 3", notes()->toPlainText());
    EXPECT_EQ("typed for B 7, then stepped", notesOf("B 7"));
    EXPECT_EQ("stepped title", content(sessionItems(), "META-TITLE"));
    // After the step the field holds the notes of "A 3". A form that still took them for those of
    // "B 7", or kept the old text, would mix up the two sheets here.
    apply();
    EXPECT_EQ("notes of A 3", notesOf("A 3"));
    EXPECT_EQ("A 3", m_form->notesWorksheetId());
}

TEST_F(MetaDataFormTest, MissingItemsAreNeitherLoadedNorCreated)
{
    // Without its item the company field has nothing to load from and nothing to write to.
    sessionItems()->erase("META-COMPANY");
    addSheet("A 3", 1002);  // a sheet without notes
    ASSERT_NE(nullptr, openForm());
    EXPECT_EQ("", field("companyField")->text());
    EXPECT_EQ("", notes()->toPlainText());
    EXPECT_EQ("", m_form->notesWorksheetId());
    // Two of the three texts have no item to go to and one has. Apply must pass over the first two
    // without adding items, and still write the author.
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
    // The ribbon shows no sheet at this moment, so the notes field belongs to none. A sheet that
    // turns up later must not become its target, or Apply would replace notes the user has never
    // seen.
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
    // Typed after Apply, while the reload is due. A reload would put the session's author back in
    // its place, so the text shows whether the hidden form kept still.
    field("authorField")->setText("unsaved");
    m_form->setViewHidden(true);
    m_form->timer()->fire();
    EXPECT_FALSE(m_form->isLoaded());
    EXPECT_EQ("unsaved", field("authorField")->text());
}

// Before anything was ever copied on the desktop, the clipboard holds data of
// no format at all (as an X11 clipboard without an owner does); the paste
// keys then insert nothing, in every field.
TEST_F(MetaDataFormTest, PastingAnEmptyClipboardInsertsNothing)
{
    twoSheetsWithNotes();
    ASSERT_NE(nullptr, openForm());
    // The fields can take the focus, and with it the keys, only in a window that is shown.
    controller().window()->show();
    // The clipboard takes over the ownership of this object, so nothing here deletes it. With no
    // format set, it offers no text at all.
    QApplication::clipboard()->setMimeData(new QMimeData);
    const struct {
        const char* name;
        QKeySequence keys;
    } pastes[] = {{"Ctrl+V", QKeySequence(Qt::CTRL | Qt::Key_V)},
                  {"Shift+Insert", QKeySequence(Qt::SHIFT | Qt::Key_Insert)}};
    QWidget* fields[] = {notes(), field("titleField"), field("attendeesField")};
    for (QWidget* editable : fields) {
        for (const auto& paste : pastes) {
            SCOPED_TRACE(editable->objectName().toStdString() + ", " + paste.name);
            editable->setFocus();
            QTest::keySequence(editable, paste.keys);
        }
    }
    // The notes start with text and the attendees without, so the checks cover both that nothing
    // is added and that nothing is replaced.
    EXPECT_EQ("notes of A 3", notes()->toPlainText());
    EXPECT_EQ("", field("attendeesField")->text());
}

// A session file holds at most TextByteLimit::C_MAX_BYTES of one text, in
// UTF-8: no field lets the user go beyond, whether the text is pasted or
// typed, and a refused edit is told and changes nothing.
TEST_F(MetaDataFormTest, NoFieldTakesMoreThanASessionFileHolds)
{
    using Corvane::HCI::TextByteLimit;
    using Corvane::HCI::Platform::MessageBoxes;
    twoSheetsWithNotes();
    ASSERT_NE(nullptr, openForm());
    controller().window()->show();
    // QString sizes are signed, hence the conversion from the constant's type.
    const int limit = static_cast<int>(TextByteLimit::C_MAX_BYTES);
    // Two bytes each: the limit in bytes is half of it in characters.
    const QString toTheLimit(limit / 2, QChar(0xE9));
    // One character short is two bytes short. The paste of three bytes onto it ends one byte
    // beyond the limit and is refused. With one x added it is one byte short, so that the typed
    // key just fills it.
    const QString oneShort(limit / 2 - 1, QChar(0xE9));
    const struct {
        const char* name;
        QString start;
        QString pasted;  // empty: the key x typed
        bool accepted;
        bool atStart;  // the cursor before the text, else after it
    } cases[] = {
        {"a paste to the limit", QString(), toTheLimit, true, false},
        {"a paste one byte beyond", oneShort, "\xc3\xa9x", false, false},
        {"a key at the limit", toTheLimit, QString(), false, false},
        {"a key one byte short", oneShort + "x", QString(), true, false},
        {"a paste of the limit and one byte", QString(), QString(limit + 1, 'x'), false, false},
        {"a paste beyond, before a long text", QString(limit / 2, 'y'), QString(limit / 2 + 1, 'x'),
         false, true},
    };
    // The two kinds of field share no common way to read their text. A widget that is not a line
    // edit can only be the notes here.
    const auto textOf = [this](QWidget* w) {
        auto* line = qobject_cast<QLineEdit*>(w);
        return line ? line->text() : notes()->toPlainText();
    };
    QWidget* fields[] = {notes(), field("titleField")};
    for (QWidget* editable : fields) {
        for (const auto& c : cases) {
            SCOPED_TRACE(editable->objectName().toStdString() + ": " + c.name);
            // The starting text is set by the program and not typed, so it brings the field to the
            // limit without a message. The cursor at the start covers an insertion whose size has
            // to be added to the text behind it: a half and a half plus one is one byte too many.
            if (auto* line = qobject_cast<QLineEdit*>(editable)) {
                line->setText(c.start);
                line->setCursorPosition(c.atStart ? 0 : static_cast<int>(c.start.size()));
            } else {
                m_form->view()->findChild<Corvane::HCI::BoundedTextEdit*>()->setText(c.start);
                notes()->moveCursor(c.atStart ? QTextCursor::Start : QTextCursor::End);
            }
            editable->setFocus();
            const int asked = MessageBoxes::askedCount();
            // Queued in every case for the message that a refusal brings. Accepted edits leave it
            // unused, so it is cleared below before the next case.
            MessageBoxes::setNextAnswer(0);
            if (c.pasted.isEmpty()) {
                QTest::keyClick(editable, Qt::Key_X);
            } else {
                Corvane::HCI::Platform::Clipboard::setText(c.pasted);
                QTest::keySequence(editable, QKeySequence(Qt::CTRL | Qt::Key_V));
            }
            // The message is shown from the queued events, so the count is taken only after these
            // have run.
            Corvane::TEST::processQueued();
            MessageBoxes::clearAnswers();
            const QString expected =
                c.accepted ? c.start + (c.pasted.isEmpty() ? QString("x") : c.pasted) : c.start;
            // Compared as a condition, so that a failure prints a length and not a text of the
            // full limit.
            EXPECT_TRUE(expected == textOf(editable)) << textOf(editable).size() << " characters";
            EXPECT_EQ(c.accepted ? asked : asked + 1, MessageBoxes::askedCount());
        }
    }
}

// Qt's line edits stop at 32,767 characters unless told otherwise: a longer
// title, opened from a file, must come back whole when another field is
// applied.
TEST_F(MetaDataFormTest, ALongTitleIsWrittenBackWhole)
{
    // 100,000 characters lie well above Qt's own default, so a line edit left at that default
    // would cut the title. It is put into the session directly, as a loaded file would do it.
    const std::string title(100000, 't');
    sessionItems()->at("META-TITLE")->setContent(title);
    ASSERT_NE(nullptr, openForm());
    field("authorField")->setText("Kim");
    // Only the author was edited, yet the title has passed through its field. Its size in the
    // session shows whether the way there and back has cost anything.
    apply();
    EXPECT_EQ(title.size(), content(sessionItems(), "META-TITLE").size());
    EXPECT_EQ("Kim", content(sessionItems(), "META-AUTHOR"));
}

// Qt's word wrap lays out a run wider than the field in time that grows with
// its square (minutes for a 1 MiB paste without a blank): such a run wraps
// anywhere, and the notes of an ordinary sheet wrap at words again.
TEST_F(MetaDataFormTest, ARunWithoutBlanksWrapsAnywhere)
{
    twoSheetsWithNotes();
    ASSERT_NE(nullptr, openForm());
    // Ordinary notes are shown with word wrap, which is the state to return to at the end.
    EXPECT_EQ(QTextOption::WordWrap, notes()->wordWrapMode());
    notes()->setFocus();
    // One character more than C_LONG_RUN, without a blank, is enough to change the wrap mode.
    Corvane::HCI::Platform::Clipboard::setText(
        QString(Corvane::HCI::BoundedTextEdit::C_LONG_RUN + 1, 'x'));
    QTest::keySequence(notes(), QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(QTextOption::WrapAnywhere, notes()->wordWrapMode());
    // The long run goes to "A 3", then the step shows "B 7" and the timer completes the reload.
    // The short notes loaded there must bring word wrap back.
    apply();
    m_form->ribbon()->next();
    m_form->timer()->fire();
    EXPECT_EQ("notes of B 7", notes()->toPlainText());
    EXPECT_EQ(QTextOption::WordWrap, notes()->wordWrapMode());
}

// Keys typed at the limit are refused one by one, but the message comes once,
// and again only once the text has been shorter; a paste, one deliberate act,
// is told each time.
TEST_F(MetaDataFormTest, ARefusalIsToldOnceUntilTheTextIsShorter)
{
    twoSheetsWithNotes();
    ASSERT_NE(nullptr, openForm());
    controller().window()->show();
    // One byte for each character this time, so a single Backspace makes room for exactly one key.
    const QString toTheLimit(static_cast<int>(Corvane::HCI::TextByteLimit::C_MAX_BYTES), 'a');
    QWidget* fields[] = {notes(), field("titleField")};
    for (QWidget* editable : fields) {
        SCOPED_TRACE(editable->objectName().toStdString());
        if (auto* line = qobject_cast<QLineEdit*>(editable)) {
            line->setText(toTheLimit);
        } else {
            m_form->view()->findChild<Corvane::HCI::BoundedTextEdit*>()->setText(toTheLimit);
            notes()->moveCursor(QTextCursor::End);
        }
        editable->setFocus();
        const int asked = MessageBoxes::askedCount();
        // Four messages are expected in all: one for the keys, one after the Backspace and two for
        // the pastes. The fifth answer is a spare and is cleared at the end.
        for (int answer = 0; answer < 5; ++answer) {
            MessageBoxes::setNextAnswer(0);
        }
        QTest::keyClicks(editable, "xyz");
        Corvane::TEST::processQueued();
        EXPECT_EQ(asked + 1, MessageBoxes::askedCount()) << "three keys refused, told once";
        // The Backspace frees one byte, b fills it and c is refused. Since the text was shorter in
        // between, the refusal of c is told anew.
        QTest::keyClick(editable, Qt::Key_Backspace);
        QTest::keyClicks(editable, "bc");
        Corvane::TEST::processQueued();
        EXPECT_EQ(asked + 2, MessageBoxes::askedCount()) << "room made, the limit met again";
        Corvane::HCI::Platform::Clipboard::setText("pasted");
        for (int paste = 0; paste < 2; ++paste) {
            QTest::keySequence(editable, QKeySequence(Qt::CTRL | Qt::Key_V));
        }
        Corvane::TEST::processQueued();
        EXPECT_EQ(asked + 4, MessageBoxes::askedCount()) << "a paste is told every time";
        MessageBoxes::clearAnswers();
        const QString shown = qobject_cast<QLineEdit*>(editable) ? field("titleField")->text()
                                                                 : notes()->toPlainText();
        // What remains is the full text less its last a, plus the b; x, y, z, c and both pastes
        // have left no trace.
        EXPECT_TRUE(toTheLimit.chopped(1) + "b" == shown);
    }
}

// Each way of pasting into a line (the keys, its menu, a drop, the middle
// button where the desktop has a selection) puts in what fits and refuses
// whole, with a message, what does not; in every one of the five fields.
TEST_F(MetaDataFormTest, EveryWayOfPastingIntoALineKeepsTheLimit)
{
    twoSheetsWithNotes();
    ASSERT_NE(nullptr, openForm());
    controller().window()->show();
    // Makes a way of pasting from a key sequence. The sequence is captured by value because the
    // returned function is used long after this call has ended.
    const auto keys = [](QKeySequence sequence) {
        return [sequence](QLineEdit* f, const QString& text) {
            Corvane::HCI::Platform::Clipboard::setText(text);
            QTest::keySequence(f, sequence);
        };
    };
    const struct {
        const char* name;
        std::function<void(QLineEdit*, const QString&)> paste;
    } ways[] = {
        {"Ctrl+V", keys(QKeySequence(Qt::CTRL | Qt::Key_V))},
        {"Shift+Insert", keys(QKeySequence(Qt::SHIFT | Qt::Key_Insert))},
        {"the menu's Paste",
         [](QLineEdit* f, const QString& text) {
             Corvane::HCI::Platform::Clipboard::setText(text);
             QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                     f->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(f, &event);
             // The menu is not a child the test could know in advance, so it is fetched as the
             // popup that is open after the event.
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(nullptr, menu);
             // Qt may add the shortcut behind the label, so only the start of the text is
             // compared.
             for (QAction* action : menu->actions()) {
                 if (action->text().startsWith("&Paste")) {
                     action->trigger();
                 }
             }
             menu->close();
         }},
        {"a drop",
         [](QLineEdit* f, const QString& text) {
             // The data can live on the stack: sendEvent() handles the event before it returns, so
             // neither event outlasts it.
             QMimeData data;
             data.setText(text);
             // The line is sent the enter before the drop, in the order of a real drag.
             QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(f, &enter);
             QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(f, &drop);
         }},
        {"the middle button",
         [](QLineEdit* f, const QString& text) {
             // A middle click pastes from the selection, which is separate from the clipboard that
             // the keys use.
             QApplication::clipboard()->setText(text, QClipboard::Selection);
             QTest::mouseClick(f, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
         }},
    };
    const QString tooLong(static_cast<int>(Corvane::HCI::TextByteLimit::C_MAX_BYTES) + 1, 'x');
    for (const char* name :
         {"titleField", "dateField", "authorField", "companyField", "attendeesField"}) {
        QLineEdit* line = field(name);
        for (const auto& way : ways) {
            // Only some platforms have such a selection, X11 among them; elsewhere this way is
            // left out.
            if (std::string(way.name) == "the middle button" &&
                !QApplication::clipboard()->supportsSelection()) {
                continue;
            }
            for (const QString& pasted : {QString("fits"), tooLong}) {
                SCOPED_TRACE(std::string(name) + ", " + way.name + ", " +
                             std::to_string(pasted.size()) + " characters");
                line->setText(QString());
                line->setFocus();
                const int asked = MessageBoxes::askedCount();
                MessageBoxes::setNextAnswer(0);
                // A new spy for each paste, so its count starts at zero. It shows whether the line
                // itself refused the text, apart from the message that follows.
                QSignalSpy refusals(qobject_cast<Corvane::HCI::BoundedLineEdit*>(line),
                                    &Corvane::HCI::BoundedLineEdit::refused);
                way.paste(line, pasted);
                // The two texts differ so much in length, 4 characters against more than the
                // limit, that the size alone tells which one is in use.
                const bool fits = pasted.size() < 10;
                // The signal is checked before the queued events run and the message count after
                // them: the refusal happens during the paste, the message later.
                EXPECT_EQ(fits ? 0 : 1, refusals.count()) << "refused before Qt inserts it";
                Corvane::TEST::processQueued();
                MessageBoxes::clearAnswers();
                // The first ten characters are enough to tell the short text from an empty line,
                // and keep a failure readable.
                EXPECT_EQ(fits ? pasted : QString(), line->text().left(10));
                EXPECT_EQ(fits ? asked : asked + 1, MessageBoxes::askedCount());
            }
        }
    }
}

// What is typed and not applied is an unsaved change: the Save button lights
// (and goes dark again once the text is as the session holds it), and a page
// switch puts it into the session.
TEST_F(MetaDataFormTest, TypedTextIsAnUnsavedChangeUntilItIsKept)
{
    twoSheetsWithNotes();
    ASSERT_NE(nullptr, openForm());
    // The Save button is not part of the form: it sits in the bar at the top of the root page
    // around it.
    auto* grid = qobject_cast<Corvane::HCI::GridViewController*>(controller().currentRootScene());
    ASSERT_NE(nullptr, grid);
    Corvane::HCI::TopButtonViewController* bar = grid->topBoxController();
    auto* save = bar->view()->findChild<Corvane::HCI::HoverButton*>("saveButton");
    // The bar refreshes the button's light on its timer. Firing it by hand makes the light follow
    // the present state without waiting.
    const auto lit = [bar, save] {
        bar->timer()->fire();
        return save->isAlarmSet();
    };
    Model::getInstance()->getSession()->setUpdated(false);
    EXPECT_FALSE(lit());
    QWidget* fields[] = {field("titleField"),   field("dateField"),      field("authorField"),
                         field("companyField"), field("attendeesField"), notes()};
    for (QWidget* editable : fields) {
        SCOPED_TRACE(editable->objectName().toStdString());
        QTest::keyClicks(editable, "x");
        EXPECT_TRUE(lit()) << "typed, not applied";
        // Typing lights the button but does not touch the session's own mark, so the light has to
        // come from comparing the form with the session as well.
        EXPECT_FALSE(Model::getInstance()->getSession()->isUpdated());
        // Taking back the x restores the text the session holds. The light must go out, so a mere
        // note that a key was pressed would not do.
        QTest::keyClick(editable, Qt::Key_Backspace);
        EXPECT_FALSE(lit()) << "as the session holds it";
    }

    QTest::keyClicks(field("authorField"), "Kim");
    // The cursor stands at the start of the notes, so the typed word lands in front of the old
    // text.
    QTest::keyClicks(notes(), "typed ");
    // Leaving the page is the only thing that happens between typing and checking; Apply is not
    // pressed.
    controller().changeViewControllerNow(Corvane::HCI::SceneIds::Help);
    EXPECT_EQ("Kim", content(sessionItems(), "META-AUTHOR"));
    EXPECT_EQ("typed notes of A 3", notesOf("A 3"));
    EXPECT_TRUE(Model::getInstance()->getSession()->isUpdated());
    // The form is opened anew to set m_form to the page now on show before its field is read.
    ASSERT_NE(nullptr, openForm());
    EXPECT_EQ("Kim", field("authorField")->text());
}

// The form in the program as main() runs it: what was typed and not applied
// is saved by Save, offered by the quit and kept by a signal's copy.
class MetaDataFormSaveTest : public Corvane::TEST::DocumentFixture {
protected:
    // A session of one sheet, saved under `name`: nothing unsaved.
    QString savedSession(const char* name)
    {
        // The sheet's id is kept because savedTexts() needs it to find the same sheet again in the
        // loaded file.
        m_sheet = addSheet();
        const QString path = saveSessionAs(name);
        // From here on an unsaved change can only come from what is typed into the form.
        EXPECT_FALSE(sessionState().updated);
        return path;
    }

    // The form with text typed into the title and the notes.
    void typeIntoTheForm()
    {
        app().changeViewControllerNow(Corvane::HCI::SceneIds::MetaData);
        auto* form = qobject_cast<MetaDataScene*>(app().currentScene());
        ASSERT_NE(nullptr, form);
        auto* title = form->view()->findChild<QLineEdit*>("titleField");
        // setText() resets the modified mark of a QLineEdit, so a real key follows and makes the
        // text count as edited by the user. The title ends up as "typed title!".
        title->setText("typed title");
        QTest::keyClick(title, Qt::Key_Exclam);
        QTest::keyClicks(form->view()->findChild<QPlainTextEdit*>("notesField"), "typed ");
    }

    // The title and the sheet's notes of a session file.
    std::string savedTexts(const QString& path) const
    {
        // Loading makes the file the model's current session, so the texts returned are those on
        // disk and not the ones still in the form. It replaces the session under test and
        // therefore comes last in a test or a pass.
        Corvane::FACADE::Control::getInstance()->actionLoadFile(path.toStdString());
        const auto session = Model::getInstance()->getSession();
        const auto sheet = Model::getInstance()->getWorksheet(m_sheet);
        if (!sheet) {
            return "(no sheet)";
        }
        // The first six characters are the typed word and its blank; whatever notes the sheet had
        // before follow them and are left out.
        return session->getMetadata()->at("META-TITLE")->getContent() + " / " +
               sheet->getMetadata()->at("META-NOTES")->getContent().substr(0, 6);
    }

    std::string m_sheet;
};

TEST_F(MetaDataFormSaveTest, SaveAndTheQuitsOfferSaveWhatWasTyped)
{
    const struct {
        const char* what;
        std::function<void(Corvane::HCI::WindowController&)> run;
        bool saveAs;
    } commands[] = {
        {"Save", [](Corvane::HCI::WindowController& wc) { wc.saveSession(); }, false},
        {"Quit", [](Corvane::HCI::WindowController& wc) { wc.window()->close(); }, true},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.what);
        // Both passes save under the same name, so each starts with a session and a file of its
        // own. Quit comes second because it closes the window.
        startNewSession();
        const QString path = savedSession("typed.pelx");
        typeIntoTheForm();
        // Save writes to the path the session already has and needs no panel. Quit offers Save As,
        // where the same path is chosen again, and this leads to the question about replacing the
        // file.
        if (command.saveAs) {
            Corvane::HCI::Platform::FileDialogs::setNextFileName(path);
        }
        MessageBoxes::setNextAnswer(0);  // replace the file
        command.run(app());
        Corvane::TEST::processQueued();
        EXPECT_FALSE(Corvane::HCI::Platform::FileDialogs::hasPendingAnswers());
        // Save need not ask anything, so its answer may be left over and must not reach the next
        // pass.
        MessageBoxes::clearAnswers();
        // The file has to hold both the title, which belongs to the session, and the notes, which
        // belong to the sheet.
        EXPECT_EQ("typed title! / typed ", savedTexts(path));
    }
}

TEST_F(MetaDataFormSaveTest, ASignalKeepsWhatWasTypedAndTheQuitAsks)
{
    savedSession("typed.pelx");
    typeIntoTheForm();
    // No file is chosen in the panel and the question after it is cancelled, so this quit saves
    // nothing under the session's own name.
    Corvane::HCI::Platform::FileDialogs::setNextFileName(QString());
    MessageBoxes::setNextAnswer(1);  // Cancel
    manager().quitOnSignal();
    Corvane::TEST::processQueued();
    EXPECT_FALSE(Corvane::HCI::Platform::FileDialogs::hasPendingAnswers()) << "Save As offered";
    EXPECT_FALSE(MessageBoxes::hasPendingAnswers()) << "and the question asked";
    EXPECT_TRUE(app().window()->isVisible()) << "cancelled";
    const std::vector<Corvane::HCI::RecoveryCopy> copies = Corvane::HCI::RecoveryCopy::findAll();
    // One copy remains although the quit was cancelled. The assertion has to stop the test if
    // there is none, since front() of an empty vector is undefined.
    ASSERT_EQ(1u, copies.size());
    // The copy is read like any session file, and must hold the typed texts that were never
    // applied.
    EXPECT_EQ("typed title! / typed ", savedTexts(copies.front().path()));
}

}  // namespace
