// What the window does with the user's input while a long file operation
// runs: its commands disabled, input dropped rather than replayed after it,
// the pointer busy, and a quit kept and honoured once it is over.

#include "support/DocumentFixture.h"

#include "zerOdori/platform/BusyIndicator.h"
#include "zerOdori/platform/LongOperation.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/scenes/CorvaneScene.h"
#include "zerOdori/scenes/SceneIds.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <boost/thread/thread.hpp>

#include <atomic>
#include <functional>
#include <vector>

namespace {

using Corvane::HCI::Manager;
using Corvane::HCI::Platform::BusyIndicator;
using Corvane::HCI::Platform::FileDialogs;
using Corvane::HCI::Platform::LongOperation;
using Corvane::HCI::Platform::MessageBoxes;
using Corvane::TEST::processQueued;
namespace SceneIds = Corvane::HCI::SceneIds;

const int C_DISCARD = 0;

// The window's menu items, submenus and separators left out.
std::vector<QAction*> menuItems(QWidget* window)
{
    std::vector<QAction*> items;
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator() && !item->menu()) {
                items.push_back(item);
            }
        }
    }
    return items;
}

class LongOperationTest : public Corvane::TEST::DocumentFixture {
protected:
    // Runs a long operation whose work waits until `during` has run, from the
    // event loop, once the busy indicator shows: the user acts while the
    // window has been waiting a while.
    void whileALongOperationRuns(const std::function<void()>& during)
    {
        std::atomic<bool> released(false);
        const int shown = BusyIndicator::shownCount();
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (released || BusyIndicator::shownCount() == shown) {
                return;
            }
            during();
            released = true;
        });
        user.start(5);
        LongOperation::run(app().window(), "Opening", [&] {
            // The bound keeps a broken program from hanging the test.
            for (int i = 0; !released && i < 20000; ++i) {
                boost::this_thread::sleep_for(boost::chrono::milliseconds(1));
            }
        });
        user.stop();
        EXPECT_TRUE(released) << "the user's turn came";
    }

    QWidget* find(const char* name) const
    {
        QWidget* widget = m_manager->windowController()->window()->findChild<QWidget*>(name);
        EXPECT_TRUE(widget) << name;
        return widget;
    }
};

// A click on a button, on the navigation bar and keys typed into a field
// while the work runs do nothing, neither then nor once it has ended; the
// same click afterwards works.
TEST_F(LongOperationTest, InputGivenMeanwhileIsDroppedNotReplayed)
{
    auto& wc = app();
    ASSERT_TRUE(wc.changeViewControllerNow(SceneIds::MetaData));
    processQueued();
    auto* apply = qobject_cast<QPushButton*>(find("m_button"));
    auto* title = qobject_cast<QLineEdit*>(find("titleField"));
    auto* sheets = qobject_cast<QAbstractButton*>(find("sheetButton"));
    ASSERT_TRUE(apply && title && sheets);
    int applied = 0;
    QObject::connect(apply, &QPushButton::clicked, [&] { ++applied; });
    const QString text = title->text();
    const Corvane::HCI::CorvaneScene* page = wc.currentScene();

    whileALongOperationRuns([&] {
        QTest::mouseClick(apply, Qt::LeftButton);
        QTest::mouseClick(sheets, Qt::LeftButton);
        QTest::keyClicks(title, "typed meanwhile");
        QTest::keyClick(title, Qt::Key_Return);
    });
    processQueued();

    EXPECT_EQ(0, applied);
    EXPECT_EQ(text, title->text());
    EXPECT_EQ(page, wc.currentScene()) << "no page switch";
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_EQ(1, applied) << "input counts again once the work is done";
}

// The pointer shows busy from the start, long before the indicator; every
// command but Quit is disabled meanwhile and enabled again after.
TEST_F(LongOperationTest, CommandsAreDisabledMeanwhileAndThePointerIsBusyAtOnce)
{
    auto& wc = app();
    ASSERT_TRUE(wc.changeViewControllerNow(SceneIds::OneSheet));
    processQueued();
    QWidget* window = wc.window();
    const std::vector<QAction*> items = menuItems(window);
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    ASSERT_GT(items.size(), 10u);
    ASSERT_FALSE(buttons.isEmpty());
    QAction* quit = window->findChild<QAction*>("actionQuit");
    ASSERT_TRUE(quit);

    Qt::CursorShape atOnce = Qt::ArrowCursor;
    QTimer::singleShot(0, [&] {
        if (QApplication::overrideCursor()) {
            atOnce = QApplication::overrideCursor()->shape();
        }
    });
    whileALongOperationRuns([&] {
        for (QAction* item : items) {
            SCOPED_TRACE(item->objectName().toStdString());
            EXPECT_EQ(item == quit, item->isEnabled());
        }
        for (QAbstractButton* button : buttons) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_FALSE(button->isEnabled());
        }
    });

    EXPECT_EQ(Qt::WaitCursor, atOnce);
    EXPECT_EQ(nullptr, QApplication::overrideCursor()) << "the pointer is back";
    for (QAction* item : items) {
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    }
    for (QAbstractButton* button : buttons) {
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    }
}

// Each way to quit, given while the work runs, waits for it, then quits as
// a quit always does: the save offer, then the question before the unsaved
// changes go.
TEST_F(LongOperationTest, AQuitGivenMeanwhileIsHonouredOnceItEndsWithTheUsualQuestion)
{
    const struct {
        const char* how;
        std::function<void(Manager&)> quit;
    } quits[] = {
        {"Ctrl+Q",
         [](Manager& m) {
             QTest::keyClick(m.windowController()->window(), Qt::Key_Q, Qt::ControlModifier);
         }},
        {"the window's close", [](Manager& m) { m.windowController()->window()->close(); }},
        {"the menu's Quit",
         [](Manager& m) {
             m.windowController()->window()->findChild<QAction*>("actionQuit")->trigger();
         }},
        {"a quit signal", [](Manager& m) { m.quitOnSignal(); }},
    };
    for (const auto& c : quits) {
        SCOPED_TRACE(c.how);
        startNewSession();
        addSheet();
        auto& wc = app();
        FileDialogs::setNextFileName(QString());  // the save offer's panel: cancelled
        MessageBoxes::setNextAnswer(C_DISCARD);
        bool offeredMeanwhile = true;
        bool visibleMeanwhile = false;
        whileALongOperationRuns([&] {
            c.quit(*m_manager);
            QCoreApplication::processEvents();
            offeredMeanwhile = !FileDialogs::hasPendingAnswers();
            visibleMeanwhile = wc.window()->isVisible();
        });
        EXPECT_FALSE(offeredMeanwhile) << "nothing is asked while the work runs";
        EXPECT_TRUE(visibleMeanwhile);
        processQueued();
        EXPECT_FALSE(FileDialogs::hasPendingAnswers()) << "the save offer came after it";
        EXPECT_FALSE(MessageBoxes::hasPendingAnswers()) << "and the question";
        EXPECT_FALSE(wc.window()->isVisible()) << "the program quit";
        FileDialogs::clearAnswers();
        MessageBoxes::clearAnswers();
        m_manager->applicationWillTerminate();
        m_manager.reset();
    }
}

}  // namespace
