#include "support/DocumentFixture.h"

#include "zerOdori/platform/MainWindowFrame.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>

namespace {

using Corvane::TEST::processQueued;

class QuitTest : public Corvane::TEST::DocumentFixture {};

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

}  // namespace
