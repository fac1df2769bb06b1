#include "support/DocumentFixture.h"

#include "zerOdori/app/RecoveryFile.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/Texts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace {

using Corvane::HCI::RecoveryFile;
using Corvane::HCI::Platform::FileDialogs;
using Corvane::HCI::Platform::MessageBoxes;
using Corvane::TEST::processQueued;
using Corvane::TEST::SessionState;

const int C_OPEN = 0;
const int C_LATER = 1;
const int C_CANCEL = 1;

bool exists(const QString& path)
{
    return QFileInfo::exists(path);
}

class QuitTest : public Corvane::TEST::DocumentFixture {
protected:
    // The program ended and started again, as a user does, in the same home.
    void restart()
    {
        m_manager->applicationWillTerminate();
        m_manager.reset();
        app();
    }

    // The recovery file read back: its sheets.
    static std::vector<std::string> sheetsOf(const QString& file)
    {
        Corvane::FACADE::Control::getInstance()->actionLoadFile(file.toStdString());
        return sessionState().sheets;
    }
};

// The update offer can come before the window does; a quit asked for while
// it is shown is honoured once the alert closes.
TEST_F(QuitTest, AQuitWhileTheUpdateOfferIsShownIsHonouredOnceItCloses)
{
    m_update = {true, 2, 0, 0, "https://example.org/get"};
    bool asked = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!alert) {
            return;
        }
        if (!asked) {
            asked = true;
            m_manager->quitOnSignal();
            return;
        }
        alert->reject();
    });
    user.start(5);
    auto& wc = app();
    user.stop();
    ASSERT_TRUE(asked) << "the offer was shown";
    processQueued();
    EXPECT_FALSE(wc.window()->isVisible()) << "the quit went on";
}

// On a signal an unsaved session is kept for recovery before anything is
// asked: whatever sent the signal may end the program during the offer. A
// quit that the user cancels keeps the copy; the next start offers it.
TEST_F(QuitTest, ASignalKeepsAnUnsavedSessionForRecoveryBeforeTheOffer)
{
    addSheet();
    const std::vector<std::string> sheets = sessionState().sheets;
    auto& wc = app();
    FileDialogs::setNextFileName(QString());
    MessageBoxes::setNextAnswer(C_CANCEL);
    m_manager->quitOnSignal();
    processQueued();
    EXPECT_FALSE(FileDialogs::hasPendingAnswers()) << "the Save As panel was offered, as before";
    EXPECT_FALSE(MessageBoxes::hasPendingAnswers());
    EXPECT_TRUE(wc.window()->isVisible()) << "cancelled";
    const QString kept = RecoveryFile::path();
    ASSERT_TRUE(exists(kept));
    EXPECT_TRUE(QFileInfo(kept).absolutePath().startsWith(
        QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME"))));
    EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner,
              QFile::permissions(QFileInfo(kept).absolutePath()) &
                  (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                   QFile::ReadOther));
    EXPECT_TRUE(sessionState().updated) << "the session is not the copy";

    startNewSession();
    MessageBoxes::setNextAnswer(C_LATER);
    restart();
    EXPECT_EQ(Corvane::HCI::Platform::Texts::text("96040").arg(kept),
              MessageBoxes::lastAlert().message);
    EXPECT_TRUE(exists(kept)) << "Later leaves it";
    EXPECT_TRUE(sessionState().sheets.empty());

    MessageBoxes::setNextAnswer(C_OPEN);
    restart();
    processQueued();
    EXPECT_EQ(sheets, sessionState().sheets);
    EXPECT_FALSE(exists(kept)) << "offered once it is opened";
    const QFileInfo opened(QString::fromStdString(sessionState().pathname));
    EXPECT_EQ(QFileInfo(kept).absolutePath(), opened.absolutePath());
    EXPECT_TRUE(opened.fileName().startsWith("recovered-"));
}

// Once the user has saved or discarded the session at the quit, the copy is
// no longer needed; a quit without unsaved changes keeps none.
TEST_F(QuitTest, TheCopyGoesOnceTheUserHasSavedOrDiscarded)
{
    const struct {
        const char* what;
        std::function<void()> answer;
        bool unsaved;
    } cases[] = {
        {"saved", [] { FileDialogs::setNextFileName(inHome("saved.pelx")); }, true},
        {"discarded",
         [] {
             FileDialogs::setNextFileName(QString());
             MessageBoxes::setNextAnswer(0);
         },
         true},
        {"nothing unsaved", [] {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startNewSession();
        if (c.unsaved) {
            addSheet();
        }
        auto& wc = app();
        c.answer();
        m_manager->quitOnSignal();
        processQueued();
        EXPECT_FALSE(wc.window()->isVisible());
        EXPECT_FALSE(exists(RecoveryFile::path()));
        m_manager->applicationWillTerminate();
        m_manager.reset();
    }
    EXPECT_TRUE(exists(inHome("saved.pelx")));
}

TEST_F(QuitTest, TheRecoveryFileLiesInTheStateFolder)
{
    const QString home = QDir::homePath();
    const struct {
        const char* stateHome;  // null: unset
        QString expected;
    } cases[] = {
        {"/srv/state", "/srv/state/inkora/recovery.pelx"},
        {nullptr, home + "/.local/state/inkora/recovery.pelx"},
        {"", home + "/.local/state/inkora/recovery.pelx"},
        {"relative/state", home + "/.local/state/inkora/recovery.pelx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stateHome ? c.stateHome : "unset");
        if (c.stateHome) {
            ::setenv("XDG_STATE_HOME", c.stateHome, 1);
        } else {
            ::unsetenv("XDG_STATE_HOME");
        }
        EXPECT_EQ(c.expected, RecoveryFile::path());
    }
}

}  // namespace
