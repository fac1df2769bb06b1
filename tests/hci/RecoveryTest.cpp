// The copies that a quit on a signal keeps of unsaved work, and the start's
// offer of them: one copy a run and a pending quit, never overwritten; each
// goes only once its work has been saved or the user discarded it there.

#include "support/ChildProcess.h"
#include "support/DocumentFixture.h"
#include "support/Files.h"

#include "zerOdori/app/RecoveryCopy.h"
#include "zerOdori/platform/ChoiceList.h"
#include "zerOdori/platform/LongOperation.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/widgets/HoverButton.h"

#include "host/AtomicFileTarget.h"
#include "host/FileInputSource.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <boost/thread/thread.hpp>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Corvane::HCI::Platform::ChoiceList;
using Corvane::HCI::Platform::FileDialogs;
using Corvane::HCI::Platform::MessageBoxes;
using Corvane::HCI::Platform::Texts;
using Corvane::TEST::processQueued;
using Corvane::TEST::readFile;
using Corvane::TEST::SessionState;

// The start's offer.
const int C_OPEN = 0;
const int C_DISCARD_COPY = 1;
const int C_LATER = 2;
// The question before unsaved changes go, and the replace question.
const int C_DISCARD = 0;
const int C_REPLACE = 0;
const int C_CANCEL = 1;

QString systemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

std::string bytesOf(const QString& path)
{
    return readFile(QFile::encodeName(path).toStdString());
}

// The permission bits of a file or folder.
mode_t modeOf(const QString& path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// Counts the session copies that the atomic save begins in the state folder
// (".<copy>.pelx.<process>-<n>.tmp"), as long as it lives.
class CopyWrites {
public:
    CopyWrites()
    {
        s_count = 0;
        Corvane::HOST::AtomicFileTarget::systemCalls().openat = [](int dirfd, const char* name,
                                                                   int flags, mode_t mode) {
            static const QRegularExpression copy("^\\.recovery.*\\.pelx\\.[0-9]+-[0-9]+\\.tmp$");
            if ((flags & O_CREAT) && copy.match(QString::fromLocal8Bit(name)).hasMatch()) {
                ++s_count;
            }
            return ::openat(dirfd, name, flags, mode);
        };
    }
    ~CopyWrites() { Corvane::HOST::AtomicFileTarget::restoreSystemCalls(); }
    int count() const { return s_count; }

private:
    static std::atomic<int> s_count;
};
std::atomic<int> CopyWrites::s_count(0);

// A file whose first read waits until the test releases it: a long import.
std::atomic<bool> s_readReleased(false);

ssize_t stalledRead(int fd, void* bytes, size_t count)
{
    for (int i = 0; !s_readReleased && i < 20000; ++i) {
        boost::this_thread::sleep_for(boost::chrono::milliseconds(1));
    }
    return ::read(fd, bytes, count);
}

// Acts on the start's offer once it is shown, as a user would; the offer
// that is still open after the last step is closed by force, so no test hangs.
class OfferUser {
public:
    explicit OfferUser(std::vector<std::function<void(QDialog&)>> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* offer = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!offer || offer->objectName() != "CorvaneChoiceList") {
                return;
            }
            if (m_next < m_steps.size()) {
                m_steps[m_next++](*offer);
            } else {
                m_stuck = true;
                offer->done(-1);
            }
        });
        m_timer.start(5);
    }
    bool done() const { return m_next == m_steps.size() && !m_stuck; }

    static void click(QDialog& offer, const char* textKey)
    {
        for (QPushButton* button : offer.findChildren<QPushButton*>()) {
            if (button->text() == Texts::text(textKey)) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << textKey;
    }

private:
    std::vector<std::function<void(QDialog&)>> m_steps;
    std::size_t m_next = 0;
    bool m_stuck = false;
    QTimer m_timer;
};

class RecoveryTest : public Corvane::TEST::DocumentFixture {
protected:
    void TearDown() override
    {
        Corvane::HOST::AtomicFileTarget::restoreSystemCalls();
        Corvane::HOST::FileInputSource::restoreSystemCalls();
        DocumentFixture::TearDown();
    }

    static QString stateFolder()
    {
        return QFile::decodeName(qgetenv("XDG_STATE_HOME")) + "/inkora";
    }

    // The session copies kept in the state folder, by name.
    static QStringList copies()
    {
        QStringList found;
        for (const QString& name : QDir(stateFolder()).entryList({"*.pelx"}, QDir::Files)) {
            found << stateFolder() + '/' + name;
        }
        return found;
    }

    // A signal, the save offer answered with Cancel twice: the program goes
    // on as one does that is killed before anyone answers.
    void signalUnanswered()
    {
        FileDialogs::setNextFileName(QString());
        MessageBoxes::setNextAnswer(C_CANCEL);
        m_manager->quitOnSignal();
        processQueued();
    }

    // The program ended without its own end (SIGKILL).
    void killed()
    {
        m_manager->applicationWillTerminate();
        m_manager.reset();
        startNewSession();
    }

    // A run with that many new sheets, ended by a signal and then killed:
    // its copy is left in the state folder.
    void runKilledAfterASignal(int sheets)
    {
        app();
        for (int i = 0; i < sheets; ++i) {
            addSheet();
        }
        signalUnanswered();
        killed();
    }

    static QString sheetsText(int sheets)
    {
        return sheets == 1 ? Texts::text("96048") : Texts::text("96049").arg(sheets);
    }

    bool saveButtonLit()
    {
        for (auto* button :
             app().window()->findChildren<Corvane::HCI::HoverButton*>("saveButton")) {
            if (QTest::qWaitFor([button] { return button->isAlarmSet(); }, 5000)) {
                return true;
            }
        }
        return false;
    }
};

// Later at the start keeps the earlier copy; the work of the next run,
// ended by a signal too, is kept in a copy of its own beside it. The start
// after offers both, newest first, each with when it was kept and its sheets.
TEST_F(RecoveryTest, ASecondSignalKeepsANewCopyBesideTheEarlierOne)
{
    runKilledAfterASignal(1);
    const QStringList first = copies();
    ASSERT_EQ(1, first.size());
    const std::string kept = bytesOf(first.front());

    ChoiceList::setNextAnswer(C_LATER);
    runKilledAfterASignal(2);
    EXPECT_FALSE(ChoiceList::hasPendingAnswers()) << "offered at the start";
    const QStringList both = copies();
    ASSERT_EQ(2, both.size());
    EXPECT_TRUE(both.contains(first.front()));
    EXPECT_EQ(kept, bytesOf(first.front())) << "the earlier copy is as it was";

    ChoiceList::setNextAnswer(C_LATER);
    app();
    const ChoiceList::Shown offer = ChoiceList::lastShown();
    ASSERT_EQ(2, offer.items.size());
    EXPECT_TRUE(offer.items[0].contains(sheetsText(2))) << offer.items[0].toStdString();
    EXPECT_TRUE(offer.items[1].contains(sheetsText(1))) << offer.items[1].toStdString();
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_TRUE(offer.items[0].contains(today) && offer.items[1].contains(today));
    EXPECT_EQ(2, copies().size()) << "Later keeps every copy";
}

// Each run keeps its own copy, so the copies of two runs (two programs at a
// log-out) both stay; saving the work of one removes its own copy only.
TEST_F(RecoveryTest, SavingAtTheQuitRemovesOnlyTheRunsOwnCopy)
{
    runKilledAfterASignal(1);
    const QStringList other = copies();
    ASSERT_EQ(1, other.size());
    ChoiceList::setNextAnswer(C_LATER);
    auto& wc = app();
    addSheet();
    FileDialogs::setNextFileName(inHome("saved.pelx"));
    m_manager->quitOnSignal();
    processQueued();
    EXPECT_FALSE(wc.window()->isVisible());
    EXPECT_TRUE(QFileInfo::exists(inHome("saved.pelx")));
    EXPECT_EQ(other, copies()) << "the other run's copy stays";
}

// Open shows the kept work unsaved, as the session of the file it belonged
// to; the user's own file is not touched until Save, which asks before it
// replaces that file. Once its work is saved, the copy goes.
TEST_F(RecoveryTest, OpenShowsTheWorkUnsavedAndSaveReplacesItsOwnFileOnceAsked)
{
    addSheet();
    const QString own = saveSessionAs("meeting.pelx");
    const std::string older = bytesOf(own);
    addSheet();
    const std::vector<std::string> sheets = sessionState().sheets;
    app();
    signalUnanswered();
    killed();

    ChoiceList::setNextAnswer(C_OPEN, 0);
    auto& wc = app();
    processQueued();
    const ChoiceList::Shown offer = ChoiceList::lastShown();
    ASSERT_EQ(1, offer.items.size());
    EXPECT_TRUE(offer.items[0].contains(sheetsText(2)));
    EXPECT_TRUE(offer.items[0].contains("meeting.pelx")) << "the file it belonged to";
    SessionState state = sessionState();
    EXPECT_EQ(sheets, state.sheets);
    EXPECT_EQ(own.toStdString(), state.pathname);
    EXPECT_FALSE(state.defaultPathname);
    EXPECT_TRUE(state.updated);
    EXPECT_TRUE(saveButtonLit());
    EXPECT_EQ(older, bytesOf(own)) << "the user's file stays until saved";
    EXPECT_EQ(1, copies().size()) << "the copy stays until its work is saved";
    EXPECT_EQ(QStringList({QFileInfo(copies().front()).fileName(),
                           QFileInfo(copies().front()).fileName() + ".record"}),
              QDir(stateFolder()).entryList(QDir::Files, QDir::Name))
        << "nothing renamed into the state folder";

    MessageBoxes::setNextAnswer(C_CANCEL);
    wc.saveSession();
    EXPECT_EQ(Texts::text("96006").arg("meeting.pelx"), MessageBoxes::lastAlert().message);
    EXPECT_EQ(older, bytesOf(own)) << "not replaced";
    EXPECT_TRUE(sessionState().updated);
    EXPECT_EQ(1, copies().size());

    MessageBoxes::setNextAnswer(C_REPLACE);
    wc.saveSession();
    EXPECT_FALSE(sessionState().updated);
    EXPECT_TRUE(copies().isEmpty()) << "its work is saved";
    EXPECT_FALSE(MessageBoxes::hasPendingAnswers());
    const int questions = questionsSince();
    wc.saveSession();
    EXPECT_EQ(questions, questionsSince()) << "the file is the session's own again";
    Corvane::FACADE::Control::getInstance()->actionLoadFile(own.toStdString());
    EXPECT_EQ(sheets, sessionState().sheets);
}

// The work of a session never saved is saved through Save As, in the home
// folder under a new session's name.
TEST_F(RecoveryTest, SaveOfWorkNeverSavedIsSaveAsInTheHomeFolder)
{
    runKilledAfterASignal(1);
    ChoiceList::setNextAnswer(C_OPEN, 0);
    auto& wc = app();
    const ChoiceList::Shown offer = ChoiceList::lastShown();
    ASSERT_EQ(1, offer.items.size());
    EXPECT_TRUE(offer.items[0].contains(Texts::text("96052"))) << offer.items[0].toStdString();
    EXPECT_TRUE(sessionState().defaultPathname);
    EXPECT_TRUE(sessionState().updated);

    FileDialogs::setNextFileName(inHome("kept.pelx"));
    wc.saveSession();
    EXPECT_EQ(home(), FileDialogs::lastPanel().directory);
    EXPECT_EQ(QString("Halvern Inkora1.pelx"), FileDialogs::lastPanel().suggestedName);
    EXPECT_TRUE(QFileInfo::exists(inHome("kept.pelx")));
    EXPECT_TRUE(copies().isEmpty());
}

// After Open the work counts as unsaved: a quit offers to save it, and
// discarding it there keeps its copy, as the question says, for the next start.
TEST_F(RecoveryTest, AQuitAfterOpenOffersToSaveAndDiscardKeepsTheCopy)
{
    runKilledAfterASignal(1);
    const QStringList kept = copies();
    ChoiceList::setNextAnswer(C_OPEN, 0);
    auto& wc = app();

    FileDialogs::setNextFileName(QString());
    MessageBoxes::setNextAnswer(C_DISCARD);
    m_manager->requestQuit();
    processQueued();
    EXPECT_FALSE(FileDialogs::hasPendingAnswers()) << "the save offer";
    EXPECT_FALSE(wc.window()->isVisible());
    EXPECT_TRUE(MessageBoxes::lastAlert().details.contains(
        Texts::text("96055").arg(QDir::toNativeSeparators(stateFolder()))))
        << MessageBoxes::lastAlert().details.toStdString();
    EXPECT_EQ(kept, copies());
}

// A signal that comes while the start's offer is shown waits for it; after
// Open the quit goes through the save offer of the opened work, and the copy
// stays unless its work is saved.
TEST_F(RecoveryTest, ASignalDuringTheOfferThenOpenQuitsThroughTheSaveOffer)
{
    runKilledAfterASignal(1);
    const QStringList kept = copies();
    OfferUser user({[this](QDialog&) { m_manager->quitOnSignal(); },
                    [](QDialog& offer) { OfferUser::click(offer, "96042"); }});
    FileDialogs::setNextFileName(QString());
    MessageBoxes::setNextAnswer(C_DISCARD);
    auto& wc = app();
    processQueued();
    EXPECT_TRUE(user.done());
    EXPECT_FALSE(FileDialogs::hasPendingAnswers()) << "the save offer of the opened work";
    EXPECT_FALSE(MessageBoxes::hasPendingAnswers());
    EXPECT_FALSE(wc.window()->isVisible()) << "the quit went on";
    EXPECT_TRUE(MessageBoxes::lastAlert().details.contains(
        Texts::text("96055").arg(QDir::toNativeSeparators(stateFolder()))));
    EXPECT_EQ(kept, copies()) << "no second copy, and the first stays";
}

// Escape in the Save As panel of a signal's quit, then Discard: the changes go
// from the program, the copy stays, as the question says, and the next start
// offers it.
TEST_F(RecoveryTest, DiscardAtTheQuitKeepsTheCopyForTheNextStart)
{
    addSheet();
    auto& wc = app();
    FileDialogs::setNextFileName(QString());
    MessageBoxes::setNextAnswer(C_DISCARD);
    m_manager->quitOnSignal();
    processQueued();
    EXPECT_FALSE(wc.window()->isVisible());
    EXPECT_TRUE(MessageBoxes::lastAlert().details.contains(
        Texts::text("96055").arg(QDir::toNativeSeparators(stateFolder()))))
        << MessageBoxes::lastAlert().details.toStdString();
    const QStringList kept = copies();
    ASSERT_EQ(1, kept.size());

    killed();
    ChoiceList::setNextAnswer(C_LATER);
    app();
    EXPECT_FALSE(ChoiceList::hasPendingAnswers()) << "offered";
    EXPECT_EQ(kept, copies());
}

// Discard in the start's offer asks first, in so many words; Cancel there
// keeps the copy. The offer then shows the copies left.
TEST_F(RecoveryTest, DiscardInTheOfferRemovesTheCopyOnceConfirmed)
{
    runKilledAfterASignal(1);
    const QStringList older = copies();
    ChoiceList::setNextAnswer(C_LATER);
    runKilledAfterASignal(2);
    ASSERT_EQ(2, copies().size());
    QStringList newer = copies();
    newer.removeAll(older.front());

    ChoiceList::setNextAnswer(C_DISCARD_COPY, 1);
    MessageBoxes::setNextAnswer(C_CANCEL);
    ChoiceList::setNextAnswer(C_DISCARD_COPY, 1);
    MessageBoxes::setNextAnswer(C_DISCARD);
    ChoiceList::setNextAnswer(C_LATER);
    app();
    EXPECT_FALSE(ChoiceList::hasPendingAnswers());
    EXPECT_FALSE(MessageBoxes::hasPendingAnswers());
    EXPECT_EQ(newer, copies()) << "the older copy, confirmed, goes";
    EXPECT_FALSE(QFileInfo::exists(older.front() + ".record"));
    EXPECT_EQ(1, ChoiceList::lastShown().items.size()) << "the offer shows what is left";
    EXPECT_TRUE(MessageBoxes::lastAlert().details.contains(sheetsText(1)))
        << "the question says what goes";
    EXPECT_TRUE(sessionState().sheets.empty()) << "nothing opened";
}

// A copy without a readable record (one of an earlier version of the
// program, or one whose record could not be written) is offered all the
// same, by its file's time; Open shows its work unsaved, of no file yet.
TEST_F(RecoveryTest, ACopyWithoutARecordIsOfferedAllTheSame)
{
    addSheet();
    const std::string work = bytesOf(saveSessionAs("work.pelx"));
    const struct {
        const char* name;
        const char* record;  // null: none
    } cases[] = {
        {"recovery.pelx", nullptr},
        {"recovery-1.pelx", "kept soon\nsheets many\nsession relative/work.pelx\n"},
        {"recovery-2.pelx", ""},
    };
    QDir().mkpath(stateFolder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string copy = QFile::encodeName(stateFolder()).toStdString() + '/' + c.name;
        Corvane::TEST::writeFile(copy, work);
        if (c.record) {
            Corvane::TEST::writeFile(copy + ".record", c.record);
        }
        startNewSession();
        ChoiceList::setNextAnswer(C_OPEN, 0);
        app();
        ASSERT_EQ(1, ChoiceList::lastShown().items.size());
        const QString line = ChoiceList::lastShown().items.front();
        EXPECT_TRUE(line.contains(Texts::text("96050")) && line.contains(Texts::text("96058")))
            << line.toStdString();
        const SessionState state = sessionState();
        EXPECT_EQ(1u, state.sheets.size());
        EXPECT_TRUE(state.updated);
        EXPECT_TRUE(state.defaultPathname);
        killed();
        std::remove(copy.c_str());
        std::remove((copy + ".record").c_str());
    }
}

// Escape and closing the offer are Later: nothing is opened or removed.
TEST_F(RecoveryTest, EscapeOrClosingTheOfferIsLater)
{
    runKilledAfterASignal(1);
    const QStringList kept = copies();
    const struct {
        const char* how;
        std::function<void(QDialog&)> act;
    } cases[] = {
        {"Escape", [](QDialog& offer) { QTest::keyClick(&offer, Qt::Key_Escape); }},
        {"closed", [](QDialog& offer) { offer.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        OfferUser user({c.act});
        app();
        processQueued();
        EXPECT_TRUE(user.done());
        EXPECT_EQ(kept, copies());
        EXPECT_TRUE(sessionState().sheets.empty());
        EXPECT_FALSE(sessionState().updated);
        killed();
    }
}

// A copy that cannot be kept is told in the save offer itself, in the
// system's words: in the Save As panel and in the question after it.
TEST_F(RecoveryTest, ACopyThatCannotBeKeptIsToldInTheSaveOffer)
{
    using Calls = Corvane::HOST::AtomicFileTarget::SystemCalls;
    const struct {
        const char* what;
        std::function<void()> arrange;
        int error;
    } cases[] = {
        {"a file in the folder's place",
         [] {
             QDir().mkpath(QFileInfo(stateFolder()).absolutePath());
             Corvane::TEST::writeFile(QFile::encodeName(stateFolder()).toStdString(), "");
         },
         ENOTDIR},
        {"a full disk",
         [] {
             Calls& calls = Corvane::HOST::AtomicFileTarget::systemCalls();
             calls.write = [](int, const void*, size_t) -> ssize_t {
                 errno = ENOSPC;
                 return -1;
             };
         },
         ENOSPC},
        {"a folder the user may not write",
         [] {
             Calls& calls = Corvane::HOST::AtomicFileTarget::systemCalls();
             calls.openat = [](int dirfd, const char* name, int flags, mode_t mode) {
                 if (flags & O_CREAT) {
                     errno = EACCES;
                     return -1;
                 }
                 return ::openat(dirfd, name, flags, mode);
             };
         },
         EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(stateFolder()).removeRecursively();
        QFile::remove(stateFolder());
        startNewSession();
        addSheet();
        auto& wc = app();
        c.arrange();
        signalUnanswered();
        Corvane::HOST::AtomicFileTarget::restoreSystemCalls();
        const QString words = systemWords(c.error);
        EXPECT_TRUE(FileDialogs::lastPanel().note.contains(words))
            << FileDialogs::lastPanel().note.toStdString();
        EXPECT_TRUE(MessageBoxes::lastAlert().details.contains(words))
            << MessageBoxes::lastAlert().details.toStdString();
        EXPECT_TRUE(wc.window()->isVisible());
        EXPECT_TRUE(copies().isEmpty());
        if (QFileInfo(stateFolder()).isDir()) {
            EXPECT_TRUE(QDir(stateFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty())
                << "nothing half-written left";
        }
    }
}

// Two signals during a long import are one pending quit: one copy, written
// once when the import has ended, and one save offer.
TEST_F(RecoveryTest, TwoSignalsDuringALongImportKeepOneCopy)
{
    addSheet();
    const QString imported = saveSessionAs("imported.pelx");
    startNewSession();
    addSheet();
    auto& wc = app();
    const CopyWrites writes;
    s_readReleased = false;
    Corvane::HOST::FileInputSource::systemCalls().read = stalledRead;
    int sent = 0;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (Corvane::HCI::Platform::LongOperation::isRunning() && sent < 2) {
            ++sent;
            m_manager->quitOnSignal();
            s_readReleased = sent == 2;
        }
    });
    during.start(5);
    // Answers for two offers, so that a second one cannot hang the test.
    for (int i = 0; i < 2; ++i) {
        FileDialogs::setNextFileName(QString());
        MessageBoxes::setNextAnswer(C_CANCEL);
    }
    wc.importSession(imported);
    s_readReleased = true;
    during.stop();
    processQueued();
    EXPECT_EQ(2, sent);
    EXPECT_EQ(1, writes.count());
    EXPECT_EQ(1, copies().size());
    EXPECT_TRUE(FileDialogs::hasPendingAnswers()) << "one save offer only";
    EXPECT_TRUE(wc.window()->isVisible());
}

// The copy and its folder are the user's alone; a folder that was readable
// by others is made private.
TEST_F(RecoveryTest, TheCopyAndItsFolderAreTheUsersAlone)
{
    QDir().mkpath(stateFolder());
    ::chmod(QFile::encodeName(stateFolder()).constData(), 0755);
    const mode_t umaskBefore = ::umask(022);
    runKilledAfterASignal(1);
    ::umask(umaskBefore);
    ASSERT_EQ(1, copies().size());
    EXPECT_EQ(0700u, modeOf(stateFolder()));
    EXPECT_EQ(0600u, modeOf(copies().front()));
    EXPECT_EQ(0600u, modeOf(copies().front() + ".record"));
}

// A signal's copy goes once the user has saved the work at that quit; a quit
// without unsaved changes keeps none.
TEST_F(RecoveryTest, ASignalsCopyGoesOnceTheWorkIsSavedAtTheQuit)
{
    const struct {
        const char* what;
        bool unsaved;
    } cases[] = {{"saved", true}, {"nothing unsaved", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.unsaved) {
            addSheet();
        }
        auto& wc = app();
        FileDialogs::setNextFileName(inHome("saved.pelx"));
        m_manager->quitOnSignal();
        processQueued();
        EXPECT_FALSE(wc.window()->isVisible());
        EXPECT_TRUE(copies().isEmpty());
        EXPECT_TRUE(QDir(stateFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(c.unsaved, QFile::remove(inHome("saved.pelx"))) << "saved at the quit";
        FileDialogs::clearAnswers();
        killed();
    }
}

TEST_F(RecoveryTest, TheCopiesLieInTheStateFolder)
{
    const QString home = QDir::homePath();
    const struct {
        const char* stateHome;  // null: unset
        QString expected;
    } cases[] = {
        {"/srv/state", "/srv/state/inkora"},
        {nullptr, home + "/.local/state/inkora"},
        {"", home + "/.local/state/inkora"},
        {"relative/state", home + "/.local/state/inkora"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stateHome ? c.stateHome : "unset");
        if (c.stateHome) {
            ::setenv("XDG_STATE_HOME", c.stateHome, 1);
        } else {
            ::unsetenv("XDG_STATE_HOME");
        }
        EXPECT_EQ(c.expected, Corvane::HCI::RecoveryCopy::folder());
    }
}

// The simulated program with pens writing, in this test's home and state
// folder, until it has unsaved changes.
class WritingProgram {
public:
    WritingProgram() : m_program(CORVANE_APPSIM, {"--page", "1", "--loop"}, environment()) {}
    bool waitForUnsavedChanges() { return m_program.waitForOutput("unsaved changes\n", 60000); }
    void signal(int number) { m_program.signal(number); }

private:
    // The test's own folders, no update check, no display.
    static Corvane::TEST::ChildProcess::Environment environment()
    {
        Corvane::TEST::ChildProcess::Environment environment{{"INKORA_UPDATE_SERVER", ""},
                                                             {"QT_QPA_PLATFORM", "offscreen"}};
        for (const char* variable : {"HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
            environment[variable] = qgetenv(variable).toStdString();
        }
        return environment;
    }

    Corvane::TEST::ChildProcess m_program;
};

// Two programs of one user, each with unsaved work, ended as a log-out ends
// them: SIGTERM, then SIGKILL while their save offers wait for an answer.
// Each keeps a copy of its own; saving the work of one removes only its copy.
TEST_F(RecoveryTest, TwoProgramsEndedByALogOutKeepACopyEach)
{
    WritingProgram first;
    WritingProgram second;
    ASSERT_TRUE(first.waitForUnsavedChanges());
    ASSERT_TRUE(second.waitForUnsavedChanges());
    first.signal(SIGTERM);
    second.signal(SIGTERM);
    const auto recorded = [] {
        const QStringList kept = copies();
        return kept.size() == 2 && QFileInfo::exists(kept[0] + ".record") &&
               QFileInfo::exists(kept[1] + ".record");
    };
    EXPECT_TRUE(QTest::qWaitFor(recorded, 60000));
    first.signal(SIGKILL);
    second.signal(SIGKILL);
    const QStringList kept = copies();
    ASSERT_EQ(2, kept.size());
    for (const QString& copy : kept) {
        EXPECT_TRUE(bytesOf(copy + ".record").find("sheets ") != std::string::npos);
    }

    ChoiceList::setNextAnswer(C_OPEN, 0);
    auto& wc = app();
    EXPECT_EQ(2, ChoiceList::lastShown().items.size());
    FileDialogs::setNextFileName(inHome("first.pelx"));
    wc.saveSession();
    EXPECT_TRUE(QFileInfo::exists(inHome("first.pelx")));
    const QStringList left = copies();
    ASSERT_EQ(1, left.size());
    EXPECT_TRUE(kept.contains(left.front())) << "the other program's copy stays";
}

// A real SIGTERM: the copy is kept before the save offer is shown.
TEST_F(RecoveryTest, ARealSignalKeepsACopyBeforeTheSaveOffer)
{
    addSheet();
    auto& wc = app();
    m_manager->installQuitSignals();
    FileDialogs::setNextFileName(QString());
    MessageBoxes::setNextAnswer(C_CANCEL);
    ::kill(::getpid(), SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([] { return !MessageBoxes::hasPendingAnswers(); }, 30000));
    EXPECT_EQ(1, copies().size());
    EXPECT_TRUE(wc.window()->isVisible()) << "cancelled";
    EXPECT_TRUE(sessionState().updated) << "the session is not the copy";
}

}  // namespace
