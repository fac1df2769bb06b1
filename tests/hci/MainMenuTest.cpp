/*
 * Drives the main menu of a running application object and judges each command by what it leaves
 * behind: a panel shown, a message asked, a changed session or a hidden window. No dialog waits
 * for a user here: a test queues an answer, triggers the action, lets the queued events run and
 * then looks whether the answer was taken. These answer queues are static and outlive a single
 * case, so the loops clear them before or after each row. Items are looked up by object name,
 * which keeps the lookup independent of the translated titles being tested.
 */
#include "support/DocumentFixture.h"

#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/PrintPanel.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/TemplateScene.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Corvane::HCI::TemplateScene;
using Corvane::HCI::WindowController;
using Corvane::HCI::Platform::FileDialogs;
using Corvane::HCI::Platform::MessageBoxes;
using Corvane::HCI::Platform::PrintPanel;
using Corvane::HCI::Platform::Texts;
using Corvane::TEST::processQueued;

class MainMenuTest : public Corvane::TEST::DocumentFixture {
protected:
    void TearDown() override
    {
        // The page was built with a pointer to app(), so it is destroyed before the base fixture's
        // own teardown runs.
        m_standIn.reset();
        DocumentFixture::TearDown();
    }

    QMenuBar* menuBar() { return app().window()->menuBar(); }

    // findChild() searches all levels below the menu bar, so entries of a submenu are found too.
    // An unknown name is recorded as a failure, but the null pointer is still returned, because
    // EXPECT does not leave the function.
    QAction* item(const char* objectName)
    {
        auto* action = menuBar()->findChild<QAction*>(objectName);
        EXPECT_NE(nullptr, action) << objectName;
        return action;
    }

    // A page of the given class standing in for the real one: the commands
    // look only at the page's class (its resource name).
    TemplateScene* showStandInPage(const char* resourceName)
    {
        // The fixture keeps the ownership and the controller gets a plain pointer, valid until the
        // next call replaces the page or the teardown resets it.
        m_standIn = std::make_unique<TemplateScene>(resourceName, &app());
        app().setCurrentScene(m_standIn.get());
        return m_standIn.get();
    }

    std::unique_ptr<TemplateScene> m_standIn;
};

// The row menuExport names the action that opens a submenu, not a command. Since that action
// carries the submenu's title, one loop can check plain items, the submenu and its entries alike.
const struct {
    const char* objectName;
    const char* key;
    const char* shortcut;
} C_ITEMS[] = {
    {"actionNew", "95011", "Ctrl+N"},
    {"actionOpen", "95012", "Ctrl+O"},
    {"actionImport", "95013", ""},
    {"actionSave", "95014", "Ctrl+S"},
    {"actionSaveAs", "95015", "Ctrl+Shift+S"},
    {"actionClose", "95016", ""},
    {"menuExport", "95017", ""},
    {"actionExportPDF", "95018", ""},
    {"actionExportJPG", "95019", ""},
    {"actionPrint", "95020", "Ctrl+P"},
    {"actionPrintSheet", "95021", ""},
    {"actionQuit", "95022", "Ctrl+Q"},
    {"actionCopy", "95031", "Ctrl+C"},
};

TEST_F(MainMenuTest, TitlesAreTheTextsOfTheirKeysOnAllThreeLevels)
{
    const QList<QAction*> menus = menuBar()->actions();
    ASSERT_EQ(2, menus.size());
    EXPECT_EQ(Texts::text("95001"), menus[0]->menu()->title());
    EXPECT_EQ(Texts::text("95002"), menus[1]->menu()->title());
    for (const auto& c : C_ITEMS) {
        SCOPED_TRACE(c.objectName);
        QAction* action = item(c.objectName);
        ASSERT_NE(nullptr, action);
        // An action whose key the tables do not hold keeps the key as its title, as the end of
        // this test shows, so the key's presence is checked apart from the comparison of the
        // titles.
        EXPECT_TRUE(Texts::has(c.key));
        EXPECT_EQ(Texts::text(c.key), action->text());
        EXPECT_EQ(QKeySequence(c.shortcut), action->shortcut());
        EXPECT_TRUE(action->isEnabled());
    }
    // Being a child of the submenu, and not of the menu above it, is what puts this item on the
    // third level.
    EXPECT_EQ(item("actionExportPDF")->parent(), item("menuExport")->menu());

    // A title that the tables do not hold stays as written.
    QAction* unknown = menus[0]->menu()->addAction("95999");
    // The titles checked above are translated already, so this is a second pass: it must leave
    // them alone as well as the number it cannot look up.
    manager().localiseMainMenu();
    EXPECT_EQ(QString("95999"), unknown->text());
    EXPECT_EQ(Texts::text("95011"), item("actionNew")->text()) << "localised once is enough";
}

// Each item's effect, seen through the panel it shows, the question it asks
// or the state it leaves.
TEST_F(MainMenuTest, EveryItemReachesItsAction)
{
    // The false returned by the queued answer stands for a cancelled print, so nothing is printed.
    // The answer being used up is the proof that the panel came up.
    const auto printPanelCancelled = [] {
        addSheet();
        PrintPanel::setNextAnswer([](QPrinter&) { return false; });
    };
    // The step "before" prepares the session and queues answers, "check" runs after the trigger.
    // Rows that queue an empty QString let the file panel open without choosing a file, and then
    // read from lastPanel() how it was set up. For actionNew the session is first saved under a
    // name, so that a default pathname afterwards is the command's doing.
    const struct {
        const char* objectName;
        std::function<void()> before;
        std::function<void()> check;
    } cases[] = {
        {"actionNew", [] { saveSessionAs("old.pelx"); },
         [] { EXPECT_TRUE(sessionState().defaultPathname); }},
        {"actionOpen", [] { FileDialogs::setNextFileName(QString()); },
         [] {
             EXPECT_EQ(home(), FileDialogs::lastPanel().directory);
             EXPECT_EQ(QString(), FileDialogs::lastPanel().requiredType);
         }},
        {"actionImport", [] { FileDialogs::setNextFileName(QString()); },
         [] { EXPECT_EQ(Texts::text("99108"), FileDialogs::lastPanel().title); }},
        {"actionSave", [] { FileDialogs::setNextFileName(QString()); },
         [] { EXPECT_EQ(QString("pelx"), FileDialogs::lastPanel().requiredType); }},
        {"actionSaveAs",
         [] {
             saveSessionAs("named.pelx");
             FileDialogs::setNextFileName(QString());
         },
         [] { EXPECT_EQ(QString("named.pelx"), FileDialogs::lastPanel().suggestedName); }},
        {"actionClose",
         [] {
             addSheet();
             FileDialogs::setNextFileName(QString());
             MessageBoxes::setNextAnswer(1);
         },
         [] {
             // The loop has already made sure that the file answer was used, so Close did open a
             // file panel. The answer for a message box must be left over, and is removed here so
             // that it does not reach a later question.
             EXPECT_TRUE(MessageBoxes::hasPendingAnswers()) << "it discards nothing, asks nothing";
             EXPECT_TRUE(sessionState().updated);
             MessageBoxes::clearAnswers();
         }},
        {"actionExportPDF", [] { FileDialogs::setNextFileName(QString()); },
         [] { EXPECT_EQ(QString("pdf"), FileDialogs::lastPanel().requiredType); }},
        {"actionPrint", printPanelCancelled, [] { EXPECT_FALSE(PrintPanel::hasPendingAnswers()); }},
        {"actionPrintSheet", printPanelCancelled,
         [] { EXPECT_FALSE(PrintPanel::hasPendingAnswers()); }},
        {"actionQuit", [] {}, [this] { EXPECT_FALSE(app().window()->isVisible()); }},
    };
    // The row for Quit stands last because it hides the window the other rows work with.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objectName);
        startNewSession();
        FileDialogs::clearAnswers();
        c.before();
        item(c.objectName)->trigger();
        // Effects may arrive through queued events, so nothing is checked before these have run.
        processQueued();
        EXPECT_FALSE(FileDialogs::hasPendingAnswers());
        c.check();
    }
}

// Pages that export are only asked for their answer and no export is started for them. On the
// others the command is triggered and must do no more than beep.
TEST_F(MainMenuTest, ExportJPGBeepsWithoutAPanelUnlessThePageExportsItsSheet)
{
    const struct {
        const char* page;
        bool exports;
    } cases[] = {
        {nullptr, false},         {"SingleSheetScene", true}, {"My2SheetScene", true},
        {"My4SheetScene", false}, {"EditorScene", true},      {"PenStatusView", false},
        {"MetaDataScene", false}, {"HelpScene", false},       {"NoPensScene", false},
        {"LandingView", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page ? c.page : "no page");
        if (c.page) {
            showStandInPage(c.page);
        }
        EXPECT_EQ(c.exports, app().currentPageExportsPicture());
        if (c.exports) {
            continue;
        }
        // A usable file name is queued, not a cancelled panel, so that an answer still pending
        // afterwards shows that no panel was opened.
        FileDialogs::setNextFileName(inHome("never.jpg"));
        // The count keeps running over the rows, so each row compares with its own starting value.
        // Copy is measured against the same value: still one more means that it added none.
        const int beeps = beepsSince();
        item("actionExportJPG")->trigger();
        EXPECT_EQ(beeps + 1, beepsSince());
        EXPECT_TRUE(FileDialogs::hasPendingAnswers()) << "no panel";
        FileDialogs::clearAnswers();

        item("actionCopy")->trigger();
        EXPECT_EQ(beeps + 1, beepsSince()) << "Copy does not beep";
    }
}

TEST_F(MainMenuTest, TheKeysReachTheItems)
{
    auto& wc = app();
    // Qt matches a window's shortcuts only while that window is active. Without the wait the key
    // sequences could be sent too early and reach no item.
    wc.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wc.window()));
    const struct {
        const char* keys;
        std::function<void()> before;
        std::function<void()> check;
    } cases[] = {
        {"Ctrl+Shift+S", [] { FileDialogs::setNextFileName(QString()); },
         [] { EXPECT_EQ(QString("pelx"), FileDialogs::lastPanel().requiredType); }},
        {"Ctrl+O", [] { FileDialogs::setNextFileName(QString()); },
         [] {
             EXPECT_EQ(home(), FileDialogs::lastPanel().directory);
             EXPECT_EQ(QString(), FileDialogs::lastPanel().requiredType);
         }},
        {"Ctrl+N", [] { saveSessionAs("old.pelx"); },
         [] { EXPECT_TRUE(sessionState().defaultPathname); }},
        {"Ctrl+Q", [] {}, [&wc] { EXPECT_FALSE(wc.window()->isVisible()); }},
    };
    // The session is carried from row to row here, and Ctrl+Q comes last since the window is gone
    // from view after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        FileDialogs::clearAnswers();
        c.before();
        QTest::keySequence(wc.window(), QKeySequence(c.keys));
        processQueued();
        EXPECT_FALSE(FileDialogs::hasPendingAnswers());
        c.check();
    }
}

}  // namespace
