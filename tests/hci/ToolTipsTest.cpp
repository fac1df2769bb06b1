#include "support/AppFixture.h"

#include "zerOdori/app/SceneTable.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/widgets/CorvaneImageView.h"

#include "facade/Model.h"
#include "host/Host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QRegularExpression>

namespace {

using Corvane::FACADE::Model;
using Corvane::TEST::eventually;
using Corvane::TEST::processQueued;
using Corvane::TEST::SimulatedDongle;
namespace SceneIds = Corvane::HCI::SceneIds;
using Corvane::HCI::SceneTable;
using Corvane::HCI::Platform::Texts;

// A tip that is a bare key names a text the table lacks.
bool isBareKey(const QString& tip)
{
    return QRegularExpression("^\\d{5}$").match(tip).hasMatch();
}

// A user has only pictures to go by: every button that shows no text says in
// a tip, from the text table, what it does.
class ToolTipsTest : public Corvane::TEST::AppFixture {
protected:
    // One awake pen with both alarms and one asleep, so that the pen page
    // shows a bar, its alarm buttons and the sleeping row.
    void startWithPens()
    {
        SimulatedDongle::Pen awake{0x1001, 9};
        awake.flags = SimulatedDongle::C_AWAKE | 0x41;
        SimulatedDongle::Pen asleep{0x1002, 119};
        asleep.flags = 0;
        m_receiver->addPen(awake);
        m_receiver->addPen(asleep);
        startConnected();
        ASSERT_TRUE(eventually([] {
            const auto ids = Model::getInstance()->getPairedPenIds();
            return ids && ids->size() == 2;
        }));
    }

    void startConnected()
    {
        m_receiver->plug();
        Corvane::HOST::Host::getInstance()->start();
        ASSERT_TRUE(eventually([] { return Model::getInstance()->isDongleConnected(); }));
    }

    // The indicator of the receiver's state that the window shows.
    QWidget* shownReceiverIndicator()
    {
        QWidget* shown = nullptr;
        for (const char* name : {"dongleOKButton", "dongleErrorButton"}) {
            auto* indicator = controller().window()->findChild<QWidget*>(name);
            if (indicator && indicator->isVisibleTo(controller().window())) {
                EXPECT_EQ(nullptr, shown) << "both indicators are shown";
                shown = indicator;
            }
        }
        return shown;
    }
};

TEST_F(ToolTipsTest, EveryPictureButtonOfEveryPageHasATipFromTheTextTable)
{
    startWithPens();
    QWidget* window = controller().window();
    // The landing page first: once the grid stands it is not shown again.
    for (int page = SceneIds::Landing; page <= SceneIds::NoPens; ++page) {
        if (page != SceneIds::Landing && !SceneTable::isCentrePage(page)) {
            continue;
        }
        SCOPED_TRACE(page);
        controller().changeViewControllerNow(page);
        processQueued();
        int pictureButtons = 0;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(window) || !button->text().isEmpty()) {
                continue;
            }
            SCOPED_TRACE(button->objectName().toStdString());
            ++pictureButtons;
            EXPECT_FALSE(button->toolTip().isEmpty());
            EXPECT_FALSE(isBareKey(button->toolTip())) << button->toolTip().toStdString();
        }
        EXPECT_GT(pictureButtons, 0) << "a page without a picture button to check";
    }
}

TEST_F(ToolTipsTest, TheReceiverIndicatorSaysInWordsWhetherTheReceiverIsConnected)
{
    controller().changeViewControllerNow(SceneIds::Help);
    ASSERT_NE(nullptr, shownReceiverIndicator());
    EXPECT_EQ(Texts::text("93103").toStdString(), shownReceiverIndicator()->toolTip().toStdString())
        << "before any receiver";

    startConnected();
    controller().update();
    ASSERT_NE(nullptr, shownReceiverIndicator());
    EXPECT_EQ(Texts::text("93102").toStdString(),
              shownReceiverIndicator()->toolTip().toStdString());

    m_receiver->unplug();
    ASSERT_TRUE(eventually([] { return !Model::getInstance()->isDongleConnected(); }));
    controller().update();
    ASSERT_NE(nullptr, shownReceiverIndicator());
    EXPECT_EQ(Texts::text("93103").toStdString(),
              shownReceiverIndicator()->toolTip().toStdString());
}

}  // namespace
