/*
 * Drives the file commands of the window controller (New, Open, Import, Save, Save As, Close, Quit
 * and the exports) and checks what becomes of the session, the files and the user's questions.
 * Panels and message boxes are answered in advance: a test queues file names and button numbers,
 * runs the command, and then looks at whether the answers were taken and how many questions and
 * beeps were counted. sessionState() gives a snapshot that is compared before and after a command.
 * Faults come from folders that are missing or locked, from failing host writes and from a
 * replaced read call. Answers left over would reach the next command, so tests clear them where a
 * command may not take them.
 */
#include "support/DocumentFixture.h"
#include "support/FailingWrites.h"
#include "support/Files.h"

#include "zerOdori/drawing/PictureHandOver.h"
#include "zerOdori/editor/EditorScene.h"
#include "zerOdori/navigation/GridViewController.h"
#include "zerOdori/platform/BusyIndicator.h"
#include "zerOdori/platform/LongOperation.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/sheets/WorksheetRendererView.h"

#include "host/FileInputSource.h"
#include "host/Host.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTest>

#include <boost/thread/thread.hpp>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include <unistd.h>

namespace {

using Corvane::HCI::WindowController;
using Corvane::HCI::Platform::FileDialogs;
using Corvane::HCI::Platform::MessageBoxes;
using Corvane::HCI::Platform::Texts;
using Corvane::TEST::AlertKeyPress;
using Corvane::TEST::FailingWrites;
using Corvane::TEST::processQueued;
using Corvane::TEST::readFile;
using Corvane::TEST::SessionState;
using Corvane::TEST::writeFile;

// Button numbers for the question before unsaved changes go, as passed to
// MessageBoxes::setNextAnswer(). Plain messages with nothing to choose are answered with 0.
const int C_DISCARD = 0;
const int C_CANCEL = 1;

bool exists(const QString& path)
{
    return QFileInfo::exists(path);
}

bool canUndo()
{
    return Corvane::FACADE::Model::getInstance()->canUndo();
}

QString systemWords(int error)
{
    // The expected cause is built with the same strerror() words in the running locale, so the
    // comparison does not depend on the system's language.
    return QString::fromLocal8Bit(std::strerror(error));
}

// Export PDF into the home folder, with the host's writes failing as given.
std::function<void(WindowController&)> exportingPdf(const char* name, int fault = -1)
{
    // A negative fault means that the writes work. Otherwise the fault object lives until the
    // lambda returns, so it covers the whole export and nothing after it.
    return [name, fault](WindowController& wc) {
        std::unique_ptr<FailingWrites> failing;
        if (fault >= 0) {
            failing = std::make_unique<FailingWrites>(static_cast<FailingWrites::Fault>(fault));
        }
        FileDialogs::setNextFileName(QDir::homePath() + '/' + name);
        wc.exportSessionPDF();
    };
}

class DocumentCommandsTest : public Corvane::TEST::DocumentFixture {
protected:
    void SetUp() override
    {
        // The file is saved first and a new session started afterwards, so each test begins with
        // m_otherFile on disk but not open.
        DocumentFixture::SetUp();
        // An empty session file to open and import.
        m_otherFile = saveSessionAs("other.pelx");
        startNewSession();
    }

    // A panel answered in advance that no command should take: if one took
    // it, the test would know; and no real panel can block a test.
    void expectNoPanel(const std::function<void()>& command)
    {
        const QString sentinel = inHome("never-chosen.pelx");
        FileDialogs::setNextFileName(sentinel);
        // The queued events are run before the check, so a panel that a command opens later from
        // the event loop is caught as well.
        command();
        processQueued();
        EXPECT_TRUE(FileDialogs::hasPendingAnswers()) << "a panel was shown";
        // The sentinel must not stay queued: the next command that does show a panel would save or
        // open under it.
        FileDialogs::clearAnswers();
        EXPECT_FALSE(exists(sentinel));
    }

    bool switchedToSheetPage() const
    {
        // Looks at all modes recorded since the list was last cleared, so a test that checks one
        // command after others clears m_captureModes first.
        return std::find(m_captureModes.begin(), m_captureModes.end(), true) !=
               m_captureModes.end();
    }

    // The commands that may drop the session's changes. Open shows its panel
    // first, answered with m_otherFile.
    struct Command {
        // The name is also the key under which DiscardLetsTheCommandGoOn finds the expected
        // outcome. opensAFile makes runAnswered() queue a file for the command's own panel, and
        // quits makes a test look at the window as well.
        const char* name;
        std::function<void(WindowController&)> run;
        bool opensAFile = false;
        bool quits = false;
    };

    static std::vector<Command> commandsThatMayDropChanges()
    {
        return {
            {"New", [](WindowController& wc) { wc.newSession(); }},
            {"Open", [](WindowController& wc) { wc.showOpenPanel(); }, true},
            {"Quit", [](WindowController& wc) { wc.window()->close(); }, false, true},
        };
    }

    // Runs the command with the Save As panel answered by `saveAnswer` (empty:
    // Cancel) and the question, if it comes, by `questionAnswer`.
    void runAnswered(const Command& command, const QString& saveAnswer, int questionAnswer)
    {
        // File names are taken in the order they were queued. Open asks for its file before the
        // Save As offer, so m_otherFile has to go in first; the other way round Open would get the
        // answer meant for the save.
        if (command.opensAFile) {
            FileDialogs::setNextFileName(m_otherFile);
        }
        FileDialogs::setNextFileName(saveAnswer);
        MessageBoxes::setNextAnswer(questionAnswer);
        command.run(app());
        processQueued();
    }

    QString m_otherFile;
};

// Cancel in the question keeps everything as it was, whether the Save As
// panel was cancelled or the save into it failed.
TEST_F(DocumentCommandsTest, UnsavedChangesAreOfferedAndCancelKeepsTheSession)
{
    const struct {
        const char* how;
        QString answer;
        bool needsNonRoot;
    } saves[] = {
        {"Save As cancelled", QString(), false},
        {"save into a missing folder", inHome("missing/kept.pelx"), false},
        {"save into a read-only folder", inHome("locked/kept.pelx"), true},
    };
    QDir(home()).mkdir("locked");
    // Read and enter, but not write: the save fails on permissions while the folder itself can be
    // found, unlike the missing one.
    QFile::setPermissions(inHome("locked"), QFile::ReadOwner | QFile::ExeOwner);
    for (const Command& command : commandsThatMayDropChanges()) {
        for (const auto& save : saves) {
            SCOPED_TRACE(std::string(command.name) + ", " + save.how);
            if (save.needsNonRoot && ::geteuid() == 0) {
                continue;  // root writes into any folder
            }
            // Each round starts from a new session with one added sheet, so there are unsaved
            // changes whatever the round before left behind.
            startNewSession();
            addSheet();
            // Taken after the sheet was added and before the command: an unchanged snapshot shows
            // that path, sheets and the unsaved mark all survived.
            const SessionState before = sessionState();
            auto& wc = app();
            m_captureModes.clear();
            const int questions = questionsSince();

            runAnswered(command, save.answer, C_CANCEL);

            EXPECT_EQ(before, sessionState()) << "a failed save leaves the session its path";
            EXPECT_EQ(questions + 1, questionsSince()) << "asked once";
            // The check works both ways: an answer still queued would mean that the Save As panel,
            // or Open's own panel, never came up.
            EXPECT_FALSE(FileDialogs::hasPendingAnswers()) << "the Save As panel was offered";
            EXPECT_FALSE(MessageBoxes::hasPendingAnswers());
            EXPECT_FALSE(switchedToSheetPage());
            if (command.quits) {
                EXPECT_TRUE(wc.window()->isVisible()) << "the quit is stopped";
            }
            EXPECT_FALSE(exists(save.answer));
        }
    }
    QFile::setPermissions(inHome("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DocumentCommandsTest, DiscardLetsTheCommandGoOn)
{
    const std::string other = m_otherFile.toStdString();
    // Looked up with at(), so a command added to commandsThatMayDropChanges() without an outcome
    // here makes the test fail instead of passing unchecked.
    const std::map<std::string, std::function<void(const SessionState&, WindowController&)>>
        outcomes = {
            {"New",
             [](const SessionState& before, WindowController&) {
                 const SessionState now = sessionState();
                 // A different session object, not the old one emptied.
                 EXPECT_NE(before.session, now.session);
                 EXPECT_TRUE(now.defaultPathname);
                 EXPECT_FALSE(now.updated);
                 EXPECT_TRUE(now.sheets.empty());
             }},
            {"Open",
             [other](const SessionState&, WindowController&) {
                 EXPECT_EQ(other, sessionState().pathname);
                 EXPECT_FALSE(sessionState().updated);
             }},
            {"Quit", [](const SessionState&,
                        WindowController& wc) { EXPECT_FALSE(wc.window()->isVisible()); }},
        };
    for (const Command& command : commandsThatMayDropChanges()) {
        SCOPED_TRACE(command.name);
        startNewSession();
        addSheet();
        const SessionState before = sessionState();
        // An empty name is a cancelled Save As panel, so the question follows and Discard is its
        // answer.
        runAnswered(command, QString(), C_DISCARD);
        outcomes.at(command.name)(before, app());
        EXPECT_FALSE(MessageBoxes::hasPendingAnswers()) << "the question was asked";
    }
}

// Import merges into the open session and drops nothing: it neither offers
// Save As nor asks whether the changes may go, and they stay unsaved.
// Close offers to save and discards nothing, so it asks no question: after a
// cancelled panel the session stays open with its changes; a save that
// failed is told.
TEST_F(DocumentCommandsTest, CloseOffersTheSaveAndDiscardsNothing)
{
    const struct {
        const char* how;
        QString answer;
        // How many message boxes are expected: a cancelled panel is the user's own choice and
        // needs none, a failed save needs one.
        int messages;
    } saves[] = {
        {"Save As cancelled", QString(), 0},
        {"save into a missing folder", inHome("missing/kept.pelx"), 1},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.how);
        startNewSession();
        addSheet();
        const SessionState before = sessionState();
        auto& wc = app();
        const int questions = questionsSince();
        FileDialogs::setNextFileName(save.answer);
        MessageBoxes::setNextAnswer(0);
        EXPECT_FALSE(wc.closeSession());
        processQueued();
        EXPECT_FALSE(FileDialogs::hasPendingAnswers()) << "the Save As panel was offered";
        EXPECT_EQ(questions + save.messages, questionsSince());
        EXPECT_EQ(before, sessionState());
        // When the panel was cancelled no message took the queued 0; left there, it would answer a
        // box of a later round.
        MessageBoxes::clearAnswers();
    }
}

TEST_F(DocumentCommandsTest, ImportIntoAnEditedSessionAsksNothing)
{
    const std::string kept = addSheet();
    auto& wc = app();
    const int questions = questionsSince();
    // Two names are queued, this one for the import panel and then the sentinel of
    // expectNoPanel(). Had the import also offered Save As, that panel would have taken the
    // sentinel.
    FileDialogs::setNextFileName(m_otherFile);
    expectNoPanel([&] { wc.showImportPanel(); });
    EXPECT_EQ(questions, questionsSince());
    EXPECT_TRUE(sessionState().updated);
    // The imported file holds an empty session, so the merge adds nothing and the sheet made above
    // remains the only one.
    EXPECT_EQ(std::vector<std::string>{kept}, sessionState().sheets);
}

// A save that works inside the offer counts as permission to go on: newSession() replaces the
// session without asking, and the changes are in kept.pelx, with the file type appended to the
// typed name.
TEST_F(DocumentCommandsTest, SavingInTheOfferGoesOnWithoutAQuestion)
{
    addSheet();
    auto& wc = app();
    FileDialogs::setNextFileName(inHome("kept"));
    wc.newSession();
    processQueued();
    EXPECT_TRUE(exists(inHome("kept.pelx")));
    EXPECT_EQ(0, questionsSince());
    EXPECT_EQ(1, beepsSince()) << "the save's beep";
    EXPECT_TRUE(sessionState().sheets.empty()) << "the new session";
    EXPECT_TRUE(switchedToSheetPage());
    EXPECT_TRUE(qobject_cast<Corvane::HCI::GridViewController*>(wc.currentRootScene()));
}

// The three commands run in one window one after the other, so the close comes last.
TEST_F(DocumentCommandsTest, WithoutUnsavedChangesNothingIsOfferedOrAsked)
{
    auto& wc = app();
    expectNoPanel([&] { EXPECT_TRUE(wc.closeSession()); });
    expectNoPanel([&] { wc.newSession(); });
    EXPECT_TRUE(switchedToSheetPage());
    expectNoPanel([&] { EXPECT_TRUE(wc.window()->close()); });
    EXPECT_EQ(0, questionsSince());
    EXPECT_EQ(0, beepsSince());
}

TEST_F(DocumentCommandsTest, SaveUnderTheDefaultPathShowsSaveAsThenWritesInPlace)
{
    addSheet();
    auto& wc = app();
    // Read before the save, because saving under first.pelx replaces the session's default path.
    const QString proposed = QFileInfo(QString::fromStdString(sessionState().pathname)).fileName();
    const QString first = inHome("first.pelx");
    FileDialogs::setNextFileName(first);
    wc.saveSession();
    EXPECT_EQ(QString("pelx"), FileDialogs::lastPanel().requiredType);
    EXPECT_EQ(proposed, FileDialogs::lastPanel().suggestedName);
    EXPECT_TRUE(exists(first));
    EXPECT_EQ(first.toStdString(), sessionState().pathname);
    EXPECT_FALSE(sessionState().updated);
    EXPECT_EQ(1, beepsSince());

    // The session now has a path of its own and new changes, so this Save has something to write
    // and a place to put it without a panel.
    addSheet();
    const qint64 sizeBefore = QFileInfo(first).size();
    expectNoPanel([&] { wc.saveSession(); });
    EXPECT_FALSE(sessionState().updated);
    EXPECT_GT(QFileInfo(first).size(), sizeBefore) << "the second sheet was written";
    // Still the one beep of the Save As above.
    EXPECT_EQ(1, beepsSince()) << "Save in place does not beep";
    EXPECT_EQ(0, questionsSince());
}

// The first case fails through the panel, the second in place. In the second the session already
// has a path, whose folder is then removed, so saveSession() shows no panel and fails on the
// write.
TEST_F(DocumentCommandsTest, AFailedSaveIsToldAndKeepsTheChanges)
{
    const struct {
        const char* name;
        std::function<void(WindowController&)> save;
    } cases[] = {
        {"Save As into a missing folder",
         [](WindowController& wc) {
             FileDialogs::setNextFileName(inHome("missing/x.pelx"));
             wc.saveAsSession();
         }},
        {"Save after the file's folder has gone",
         [](WindowController& wc) {
             QDir(home()).mkdir("gone");
             saveSessionAs("gone/x.pelx");
             addSheet();
             QDir(inHome("gone")).removeRecursively();
             wc.saveSession();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startNewSession();
        addSheet();
        auto& wc = app();
        // Both counts are taken per round, since the counters run on through the whole test.
        const int questions = questionsSince();
        const int beeps = beepsSince();
        MessageBoxes::setNextAnswer(0);
        c.save(wc);
        EXPECT_EQ(questions + 1, questionsSince()) << "the user is told";
        EXPECT_EQ(beeps, beepsSince()) << "no beep as if it had worked";
        EXPECT_TRUE(sessionState().updated);
        EXPECT_FALSE(sessionState().sheets.empty());
    }
}

TEST_F(DocumentCommandsTest, SaveAsWritesASessionFileWhateverExtensionIsTyped)
{
    // The type is appended unless the name already ends in it, in upper or lower case: x.pdf
    // becomes x.pdf.pelx, while w.PELX stays as typed.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"x.pdf", "x.pdf.pelx"},
        {"y", "y.pelx"},
        {"z.pelx", "z.pelx"},
        {"w.PELX", "w.PELX"},
    };
    auto& wc = app();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        addSheet();
        FileDialogs::setNextFileName(inHome(c.typed));
        wc.saveAsSession();
        EXPECT_TRUE(exists(inHome(c.written)));
        EXPECT_EQ(inHome(c.written).toStdString(), sessionState().pathname);
        EXPECT_FALSE(sessionState().updated);
    }
    EXPECT_FALSE(exists(inHome("x.pdf"))) << "no PDF in place of the session";
    // One beep for each of the four saves.
    EXPECT_EQ(4, beepsSince());
    EXPECT_EQ(0, questionsSince()) << "no file of those names was there to replace";
}

// The question before unsaved changes go defaults to Cancel: a stray Enter,
// like Escape, keeps the user's work.
TEST_F(DocumentCommandsTest, EnterOrEscapeInTheQuestionKeepsTheChanges)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        startNewSession();
        addSheet();
        const SessionState before = sessionState();
        auto& wc = app();
        // Both commands below offer Save As first, so each needs its own cancelled panel before
        // the question comes up.
        FileDialogs::setNextFileName(QString());
        // No button number is queued here: the key itself has to settle the question. The object
        // stays alive for the whole round and serves both commands.
        const AlertKeyPress press(key);
        EXPECT_FALSE(wc.mayReplaceSession());
        EXPECT_TRUE(press.answered());
        FileDialogs::setNextFileName(QString());
        wc.newSession();
        EXPECT_TRUE(press.answered());
        EXPECT_EQ(before, sessionState());
    }
}

// A name that got the file type appended was never confirmed by the panel:
// a file of that name is replaced only when the user says so (Cancel, the
// default, means the save or export did not happen).
TEST_F(DocumentCommandsTest, AnAppendedNameThatExistsIsReplacedOnlyWhenTheUserSaysSo)
{
    // The first button of the Replace question. It has the same number as C_DISCARD but belongs to
    // another box.
    const int C_REPLACE = 0;
    const std::string sentinel = "an older file";
    const struct {
        const char* command;
        const char* typed;
        const char* written;
        // Whether the Replace question is expected: true where the type is appended and the final
        // name differs from the typed one.
        bool asked;
    } cases[] = {
        {"Save As", "x.pdf", "x.pdf.pelx", true},
        {"Save As", "x.pdf.pelx", "x.pdf.pelx", false},  // the panel confirmed it
        {"Export PDF", "x.jpg", "x.jpg.pdf", true},
        {"Export JPG", "x.pdf", "x.pdf.jpg", true},
    };
    const std::map<std::string, std::function<void(WindowController&)>> commands = {
        {"Save As", [](WindowController& wc) { wc.saveAsSession(); }},
        {"Export PDF", [](WindowController& wc) { wc.exportSessionPDF(); }},
        {"Export JPG", [](WindowController& wc) { wc.exportJPG(); }},
    };
    auto& wc = app();
    addSheet();
    // The JPEG export needs the editor scene; the other test that exports a JPEG switches to it as
    // well.
    ASSERT_TRUE(wc.changeViewControllerNow(Corvane::HCI::SceneIds::Editor));
    for (const auto& c : cases) {
        for (const int answer : {C_CANCEL, C_REPLACE}) {
            SCOPED_TRACE(std::string(c.command) + " " + c.typed +
                         (answer ? ", Cancel" : ", Replace"));
            // An earlier round may have saved the session. Marked as changed again, its state
            // afterwards tells whether this Save As really took place.
            Corvane::FACADE::Model::getInstance()->getSession()->setUpdated(true);
            const std::string written = inHome(c.written).toStdString();
            // Written anew in every round, because a round with Replace has overwritten it.
            ASSERT_TRUE(writeFile(written, sentinel));
            const int questions = questionsSince();
            FileDialogs::setNextFileName(inHome(c.typed));
            MessageBoxes::setNextAnswer(answer);
            commands.at(c.command)(wc);
            // Where no question is expected the answer is still queued and has to go before the
            // next round.
            MessageBoxes::clearAnswers();
            EXPECT_EQ(questions + (c.asked ? 1 : 0), questionsSince());
            // For x.pdf with Cancel the question is asked and refused, so the sentinel text must
            // still be there; for x.pdf.pelx nothing is asked and the file is replaced under
            // either answer.
            const bool replaced = !c.asked || answer == C_REPLACE;
            EXPECT_EQ(replaced, readFile(written) != sentinel);
            if (std::string(c.command) == "Save As") {
                EXPECT_EQ(!replaced, sessionState().updated);
            }
            // The rows where the typed and the written name are the same are left out, since there
            // the file is meant to exist.
            EXPECT_FALSE(exists(inHome(c.typed)) && std::string(c.typed) != c.written)
                << "nothing under the typed name";
        }
    }
}

// Cancel in the Replace question is a save that did not happen: the question
// before the changes go follows.
TEST_F(DocumentCommandsTest, CancellingTheReplaceInTheOfferAsksBeforeTheChangesGo)
{
    addSheet();
    const SessionState before = sessionState();
    ASSERT_TRUE(writeFile(inHome("x.pdf.pelx").toStdString(), "an older file"));
    auto& wc = app();
    FileDialogs::setNextFileName(inHome("x.pdf"));
    // The answers are taken in this order: the first by the Replace question, the second by the
    // question about the changes that follows the refused save.
    MessageBoxes::setNextAnswer(C_CANCEL);  // keep the older file
    MessageBoxes::setNextAnswer(C_CANCEL);  // keep the changes
    EXPECT_FALSE(wc.mayReplaceSession());
    EXPECT_EQ(2, questionsSince());
    EXPECT_EQ(before, sessionState());
    EXPECT_EQ("an older file", readFile(inHome("x.pdf.pelx").toStdString()));
}

TEST_F(DocumentCommandsTest, NewAndOpenForgetTheReplacedSessionsUndoHistory)
{
    auto& wc = app();
    const auto control = [] { return Corvane::FACADE::Control::getInstance(); };
    // The undo point is set before the sheet is added, so there is a step to undo. Saving
    // afterwards removes the unsaved changes but not the history, so the next command runs without
    // an offer.
    const auto editAndSave = [&](const char* name) {
        control()->actionSetUndo();
        addSheet();
        saveSessionAs(name);
        ASSERT_TRUE(canUndo());
    };

    editAndSave("edited.pelx");
    wc.loadSession(m_otherFile);
    EXPECT_FALSE(canUndo());
    // Had the history outlived the load, this would bring the replaced session back, and with it
    // the path edited.pelx.
    control()->actionUndo();
    EXPECT_EQ(m_otherFile.toStdString(), sessionState().pathname) << "undo did nothing";
    EXPECT_TRUE(sessionState().sheets.empty());

    editAndSave("edited.pelx");
    wc.newSession();
    EXPECT_FALSE(canUndo());

    editAndSave("edited.pelx");
    wc.importSession(m_otherFile);
    EXPECT_TRUE(canUndo()) << "import merges into the open session and keeps its history";

    // A file that does not parse leaves the session, and so its history.
    QFile broken(inHome("broken.pelx"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Cut off in the middle of its first tag, so parsing has to fail although the file can be
    // opened and read.
    broken.write("<session");
    broken.close();
    // The history kept by the import above is still there, so the failed load has something to
    // lose.
    const SessionState before = sessionState();
    m_captureModes.clear();
    const int asked = MessageBoxes::askedCount();
    MessageBoxes::setNextAnswer(0);
    wc.loadSession(broken.fileName());
    processQueued();
    EXPECT_EQ(asked + 1, MessageBoxes::askedCount()) << "the user is told the file was not opened";
    EXPECT_EQ(before, sessionState());
    EXPECT_TRUE(canUndo());
    EXPECT_TRUE(switchedToSheetPage()) << "the one-sheet page is shown all the same";
}

// What the sheet views hand over of a session goes with it: New, a
// successful Open, an undo, a redo and the window's close drop every picture
// kept, and a view lets go only of a sheet still in the session.
TEST_F(DocumentCommandsTest, ThePicturesHandedOverGoWithTheirSession)
{
    using Corvane::HCI::PictureHandOver;
    WindowController& wc = app();
    // Undo and redo are actions of the editor scene, so the cases go there first and run the
    // queued events before using it.
    const auto editor = [&] {
        EXPECT_TRUE(wc.changeViewControllerNow(Corvane::HCI::SceneIds::Editor));
        processQueued();
        return qobject_cast<Corvane::HCI::EditorScene*>(wc.currentScene());
    };
    QWidget container;
    container.resize(600, 800);
    auto* view = new Corvane::HCI::WorksheetRendererView(&container);
    view->awakeFromNib();
    // A view that drew a sheet of the session and lets go of it; the session
    // has no unsaved changes, so that nothing is offered.
    const auto drawAndLetGo = [&] {
        // The order matters: the view takes a sheet, grab() makes it draw without a visible
        // window, and the empty name lets the sheet go, which hands the drawn picture over.
        view->setNewWorkSheet(QString::fromStdString(addSheet()));
        Corvane::FACADE::Model::getInstance()->getSession()->setUpdated(false);
        view->grab();
        view->setNewWorkSheet(QString());
    };
    const struct {
        const char* name;
        std::function<void()> replace;
    } cases[] = {
        {"undo",
         [&] {
             // Sets an undo point itself, so the undo that follows has a step to go back.
             Corvane::FACADE::Control::getInstance()->actionSetUndo();
             editor()->toolActionUndo();
         }},
        {"redo", [&] { editor()->toolActionRedo(); }},
        {"New", [&] { wc.newSession(); }},
        {"Open", [&] { wc.loadSession(m_otherFile); }},
        {"the window closes", [&] { wc.windowWillClose(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawAndLetGo();
        // Exactly one picture: the view handed its own over, and nothing is left from the case
        // before.
        ASSERT_EQ(1u, PictureHandOver::count());
        c.replace();
        // Checked before the queued events run, so the pictures must be dropped within the command
        // itself and not some time later.
        EXPECT_EQ(0u, PictureHandOver::count());
        processQueued();
    }
    // The session replaced under a view that still shows one of its sheets.
    view->setNewWorkSheet(QString::fromStdString(addSheet()));
    view->grab();
    // Goes straight to the control layer, past the window controller. The view still names a sheet
    // of the old session, and when it lets go the sheet is no longer in the session, so no picture
    // may be kept.
    Corvane::FACADE::Control::getInstance()->actionNewSession();
    view->setNewWorkSheet(QString());
    EXPECT_EQ(0u, PictureHandOver::count());
}

// Save As offers the session's own file, where it is, so that saving
// replaces it; the exports start in the same folder under the file's name.
TEST_F(DocumentCommandsTest, SavePanelsProposeTheSessionsFileName)
{
    QDir(home()).mkpath("Pelmo pelx notes");
    // The proposed PDF name replaces every "pelx" in the file name, not just the extension:
    // pelx-pelx.pelx gives pdf-pdf.pdf. The folder is no part of this, so "Pelmo pelx notes" stays
    // as it is in the panel's directory.
    const struct {
        const char* saved;
        const char* pdf;
    } cases[] = {
        {"Halvern Inkora3.pelx", "Halvern Inkora3.pdf"},
        {"Pelmo pelx notes/Pelmo Inkora3.pelx", "Pelmo Inkora3.pdf"},
        {"pelx-pelx.pelx", "pdf-pdf.pdf"},
        {"Pelmopelmo.pelx", "Pelmopelmo.pdf"},
    };
    auto& wc = app();
    // The panel is cancelled, yet what it proposed is recorded in lastPanel(). That lets the whole
    // test read proposals without writing a file through a panel.
    FileDialogs::setNextFileName(QString());
    wc.saveAsSession();
    EXPECT_EQ(home(), FileDialogs::lastPanel().directory) << "a new session: the home folder";
    EXPECT_EQ(QFileInfo(QString::fromStdString(sessionState().pathname)).fileName(),
              FileDialogs::lastPanel().suggestedName);
    FileDialogs::setNextFileName(QString());
    wc.exportSessionPDF();
    EXPECT_EQ(home(), FileDialogs::lastPanel().directory) << "the export of a new session too";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        saveSessionAs(c.saved);

        FileDialogs::setNextFileName(QString());
        wc.saveAsSession();
        FileDialogs::Panel panel = FileDialogs::lastPanel();
        EXPECT_EQ(QFileInfo(c.saved).fileName(), panel.suggestedName) << "the file's own name";
        EXPECT_EQ(QFileInfo(inHome(c.saved)).absolutePath(), panel.directory)
            << "where the file is";
        EXPECT_EQ(QString(), panel.title) << "the platform's own";
        EXPECT_EQ(QString("pelx"), panel.requiredType);

        FileDialogs::setNextFileName(QString());
        wc.exportSessionPDF();
        panel = FileDialogs::lastPanel();
        EXPECT_EQ(QString(c.pdf), panel.suggestedName);
        EXPECT_EQ(QFileInfo(inHome(c.saved)).absolutePath(), panel.directory);
        EXPECT_EQ(Texts::text("99107"), panel.title);
        EXPECT_EQ(Texts::text("99101"), panel.nameLabel);
        EXPECT_EQ(QString("pdf"), panel.requiredType);
    }
    EXPECT_EQ(0, beepsSince()) << "a cancelled Save As does not beep";
}

// Open leaves title and button to the platform, while Import uses one text for both. The two
// panels share the folder and the file filter.
TEST_F(DocumentCommandsTest, OpenAndImportPanelsOfferSessionFiles)
{
    auto& wc = app();
    FileDialogs::setNextFileName(QString());
    wc.showOpenPanel();
    FileDialogs::Panel panel = FileDialogs::lastPanel();
    EXPECT_EQ(QString(), panel.title);
    EXPECT_EQ(QString(), panel.acceptLabel);
    EXPECT_EQ(home(), panel.directory);
    EXPECT_TRUE(panel.filter.contains("(*.pelx)")) << panel.filter.toStdString();

    FileDialogs::setNextFileName(QString());
    wc.showImportPanel();
    panel = FileDialogs::lastPanel();
    EXPECT_EQ(Texts::text("99108"), panel.title);
    EXPECT_EQ(Texts::text("99108"), panel.acceptLabel);
    EXPECT_EQ(home(), panel.directory);
    EXPECT_TRUE(panel.filter.contains("(*.pelx)"));

    processQueued();
    EXPECT_FALSE(switchedToSheetPage()) << "cancelled panels change no page";
}

TEST_F(DocumentCommandsTest, ExportPDFWritesThePDFAndLeavesTheSession)
{
    addSheet();
    auto& wc = app();
    const SessionState before = sessionState();
    FileDialogs::setNextFileName(inHome("report"));
    wc.exportSessionPDF();
    QFile pdf(inHome("report.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // An export is not a save: neither the path nor the unsaved mark of the session may change.
    EXPECT_EQ(before, sessionState());

    FileDialogs::setNextFileName(QString());
    wc.exportSessionPDF();
    // Sorted by name, the home folder holds just the fixture's file and the first export, so the
    // cancelled one wrote nothing under any PDF or session name.
    EXPECT_EQ(QStringList{"other.pelx"} << "report.pdf",
              QDir(home()).entryList({"*.pdf", "*.pelx"}, QDir::Files, QDir::Name));
    EXPECT_EQ(0, beepsSince());
}

// Each failed file command gets one message: the file by its name, and the
// cause in the system's own words where the system refused.
TEST_F(DocumentCommandsTest, EveryFailedFileCommandIsToldWithItsFileAndCause)
{
    QFile broken(inHome("broken.pelx"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<session");
    broken.close();
    const struct {
        const char* what;
        const char* file;
        // Whether the session gets a sheet before the command runs. The PDF without ink depends on
        // its being false.
        bool ink;
        std::function<void(WindowController&)> command;
        // Text that the details of the message must contain: the system's words for an errno
        // value, or a text of the program where no system call failed.
        QString cause;
    } cases[] = {
        {"a PDF of a session without ink", "empty.pdf", false, exportingPdf("empty.pdf"),
         Texts::text("96021")},
        {"a PDF larger than the system lets a file be", "large.pdf", true,
         exportingPdf("large.pdf", FailingWrites::FILE_TOO_LARGE), systemWords(EFBIG)},
        {"a PDF into a read-only folder", "locked.pdf", true,
         exportingPdf("locked.pdf", FailingWrites::READ_ONLY), systemWords(EROFS)},
        {"a JPEG into a folder that is not there", "picture.jpg", true,
         [](WindowController& wc) {
             ASSERT_TRUE(wc.changeViewControllerNow(Corvane::HCI::SceneIds::Editor));
             FileDialogs::setNextFileName(inHome("missing/picture.jpg"));
             wc.exportJPG();
         },
         systemWords(ENOENT)},
        {"an import of a file that is no session", "broken.pelx", true,
         [](WindowController& wc) { wc.importSession(inHome("broken.pelx")); },
         Texts::text("96020")},
        {"an open of a file that has gone", "gone.pelx", false,
         [](WindowController& wc) { wc.loadSession(inHome("gone.pelx")); }, systemWords(ENOENT)},
        {"a save onto a full disk", "mine.pelx", true,
         [](WindowController& wc) {
             saveSessionAs("mine.pelx");
             addSheet();
             // Created after the first save, so mine.pelx exists and the session has its path;
             // only the Save in place meets the full disk. The fault ends with the lambda.
             const FailingWrites fault(FailingWrites::FULL_DISK);
             wc.saveSession();
         },
         systemWords(ENOSPC)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startNewSession();
        if (c.ink) {
            addSheet();
        }
        auto& wc = app();
        const int questions = questionsSince();
        // A single answer is queued, and the count below must rise by exactly one: a command that
        // told its failure twice would be noticed.
        MessageBoxes::setNextAnswer(0);
        c.command(wc);
        processQueued();
        EXPECT_EQ(questions + 1, questionsSince()) << "one message";
        EXPECT_TRUE(MessageBoxes::lastAlert().message.contains(c.file))
            << MessageBoxes::lastAlert().message.toStdString();
        EXPECT_TRUE(MessageBoxes::lastAlert().details.contains(c.cause))
            << MessageBoxes::lastAlert().details.toStdString();
        MessageBoxes::clearAnswers();
    }
    EXPECT_EQ(0, beepsSince());
}

// A session that has a file of its own is offered for saving where the file
// is, under its name: saving there replaces it, and no copy goes elsewhere.
TEST_F(DocumentCommandsTest, TheSaveOfferReplacesTheUsersFileWhereItIs)
{
    QDir(home()).mkpath("docs");
    const QString file = saveSessionAs("docs/five sheets.pelx");
    addSheet();
    // Remembered for comparison after the file is loaded again, since newSession() empties the
    // open session.
    const std::vector<std::string> sheets = sessionState().sheets;
    auto& wc = app();
    FileDialogs::setNextFileName(file);  // the user confirms what is offered
    wc.newSession();
    processQueued();
    EXPECT_EQ(QFileInfo(file).absolutePath(), FileDialogs::lastPanel().directory);
    EXPECT_EQ(QString("five sheets.pelx"), FileDialogs::lastPanel().suggestedName);
    EXPECT_EQ(0, questionsSince());
    // Loading the file again shows that the added sheet reached the disk, not just that a file of
    // that name exists.
    wc.loadSession(file);
    processQueued();
    EXPECT_EQ(sheets, sessionState().sheets) << "the user's file holds the change";
    // The listing covers the home folder itself and not docs, so a copy saved beside the fixture's
    // file would show up here.
    EXPECT_EQ(QStringList{"other.pelx"}, QDir(home()).entryList({"*.pelx"}, QDir::Files));
}

// Neither an undo nor a save that failed makes the session forget its file:
// Save then writes the user's file in place, without a panel.
TEST_F(DocumentCommandsTest, SaveAfterAnUndoOrAFailedSaveAsWritesTheUsersFile)
{
    const struct {
        const char* what;
        // Each of these leaves a session with unsaved changes that was last saved as mine.pelx.
        // The undo adds a third sheet and takes it back, which leaves two sheets against one in
        // the file.
        std::function<void(WindowController&)> before;
    } cases[] = {
        {"an undo",
         [](WindowController&) {
             Corvane::FACADE::Control::getInstance()->actionSetUndo();
             addSheet();
             Corvane::FACADE::Control::getInstance()->actionUndo();
         }},
        {"a Save As that failed",
         [](WindowController& wc) {
             MessageBoxes::setNextAnswer(0);
             FileDialogs::setNextFileName(inHome("missing/elsewhere.pelx"));
             wc.saveAsSession();
             MessageBoxes::clearAnswers();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startNewSession();
        addSheet();
        const QString file = saveSessionAs("mine.pelx");
        addSheet();
        auto& wc = app();
        c.before(wc);
        // Without unsaved changes the Save below would prove nothing, so the round stops here.
        ASSERT_TRUE(sessionState().updated);
        // Taken after the undo or the failed Save As, as this is the state the file has to hold in
        // the end.
        const std::vector<std::string> sheets = sessionState().sheets;
        const int questions = questionsSince();
        expectNoPanel([&] { wc.saveSession(); });
        EXPECT_EQ(questions, questionsSince());
        EXPECT_EQ(file.toStdString(), sessionState().pathname);
        EXPECT_FALSE(sessionState().updated);
        wc.loadSession(file);
        EXPECT_EQ(sheets, sessionState().sheets);
    }
}

// New ink marks the session changed again right after a save: the program
// goes by the save's own result. Pens write fast throughout.
TEST_F(DocumentCommandsTest, SavesWhilePensWriteAreToldAsTheyWent)
{
    // Set before the pen and the receiver come into play, so that what the pens write can mark the
    // real session as changed.
    m_captureReachesHost = true;
    m_receiver->addPen({0x1001, 9});
    m_receiver->plug();
    auto& wc = app();
    ASSERT_TRUE(wc.changeViewControllerNow(Corvane::HCI::SceneIds::OneSheet));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return Corvane::FACADE::Model::getInstance()->isDongleConnected(); }, 30000));
    const QString file = saveSessionAs("pens.pelx");
    std::vector<std::pair<int32_t, int32_t>> points;
    for (int32_t i = 0; i < 2000; ++i) {
        // x runs from 100 to 1099 and starts over, while y grows by one every ten points: the last
        // point, i = 1999, lies at (1099, 299).
        points.emplace_back(100 + i % 1000, 100 + i / 10);
    }
    boost::thread pens([&] {
        // The loop has no exit of its own. It ends when interrupt() below takes effect at an
        // interruption point inside play(); without one there, join() would never return.
        for (;;) {
            m_receiver->play(Corvane::TEST::SimulatedDongle::stroke(0x1001, points, 'A', 1), 2000);
        }
    });
    // Waits until ink has reached the session, so the saves below really run while the pens write.
    ASSERT_TRUE(QTest::qWaitFor([] { return sessionState().updated; }, 30000));
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const int questions = questionsSince();
        // Queued so that an unexpected message could not block the test; the count below would
        // then show it. It is normally not taken and is cleared in each round.
        MessageBoxes::setNextAnswer(0);
        wc.saveSession();
        EXPECT_EQ(questions, questionsSince()) << MessageBoxes::lastAlert().message.toStdString();
        MessageBoxes::clearAnswers();
    }
    pens.interrupt();
    pens.join();
    // Read back once the pens have stopped: saving while ink came in must have left a file that
    // can be loaded.
    Corvane::FACADE::Control::getInstance()->actionLoadFile(file.toStdString());
    EXPECT_TRUE(Corvane::FACADE::Model::getInstance()->getLastFileResult().succeeded());
}

// A file whose first read waits until the test releases it: what a long
// open of a big file on a slow disk looks like.
std::atomic<bool> s_readReleased(false);

// Has the signature of ::read(), so it can stand in for the host's read call. It runs on another
// thread than the timer that releases it, which is why the flag is atomic. Once released, further
// reads go straight through.
ssize_t stalledRead(int fd, void* bytes, size_t count)
{
    // The bound keeps a broken program from hanging the test.
    for (int i = 0; !s_readReleased && i < 20000; ++i) {
        boost::this_thread::sleep_for(boost::chrono::milliseconds(1));
    }
    return ::read(fd, bytes, count);
}

// Counts the paints a widget gets while a long operation runs.
class PaintsWhileRunning : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Paints before or after the operation do not count, so a repaint that comes only once the
        // file is open cannot pass for a living window.
        if (event->type() == QEvent::Paint && Corvane::HCI::Platform::LongOperation::isRunning()) {
            ++count;
        }
        // The event is only watched; returning false lets the window paint as usual.
        return false;
    }
};

// An open that takes long keeps the window alive: the event loop turns, the
// window repaints and the busy indicator shows; then the file opens as usual.
TEST_F(DocumentCommandsTest, ALongOpenKeepsTheWindowAlive)
{
    using Corvane::HCI::Platform::BusyIndicator;
    using Corvane::HCI::Platform::LongOperation;
    auto& wc = app();
    PaintsWhileRunning paints;
    wc.window()->installEventFilter(&paints);
    // The flag is shared by the whole program and has to be lowered before the hook goes in, or
    // the first read would not wait.
    s_readReleased = false;
    Corvane::HOST::FileInputSource::systemCalls().read = stalledRead;

    const int indicators = BusyIndicator::shownCount();
    bool turned = false;
    QTimer during;
    // Runs every 10 ms, but does something only while the open is under way, which needs an event
    // loop that turns during loadSession().
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (!LongOperation::isRunning()) {
            return;
        }
        turned = true;
        // Asks for a repaint, which the filter can count only if the event loop goes on to deliver
        // it.
        wc.window()->update();
        // The read is held until the indicator has appeared, so the open lasts long enough for it
        // however fast the machine is.
        if (BusyIndicator::shownCount() > indicators) {
            s_readReleased = true;
        }
    });
    during.start(10);
    wc.loadSession(m_otherFile);
    during.stop();
    // Put back before the checks, so later reads use the real call again.
    Corvane::HOST::FileInputSource::restoreSystemCalls();
    wc.window()->removeEventFilter(&paints);

    EXPECT_TRUE(turned) << "the event loop turned while the file opened";
    EXPECT_GT(paints.count, 0);
    // Exactly one indicator for the one open, neither missing nor shown twice.
    EXPECT_EQ(indicators + 1, BusyIndicator::shownCount());
    EXPECT_FALSE(LongOperation::isRunning());
    EXPECT_EQ(m_otherFile.toStdString(), sessionState().pathname);
    EXPECT_EQ(0, questionsSince());
}

}  // namespace
