#include "support/AppSheetFixture.h"

#include "zerOdori/live/SingleSheetScene.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/sheets/WorksheetRendererView.h"

#include "host/Host.h"

#include <gtest/gtest.h>

#include <QTest>

#include <boost/thread/thread.hpp>

namespace {

using Corvane::HCI::SingleSheetScene;
using Corvane::TEST::SimulatedDongle;

// Waits, running the event loop (the pages' and views' timers), until the
// condition holds; a generous bound for slow sanitizer builds.
bool eventually(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 30000);
}

// The ink's colour, to a few steps: coverage that adds up over many
// antialiased lines stops just short of full.
bool showsInk(const QImage& image, QRgb ink)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAbs(qRed(p) - qRed(ink)) <= 4 && qAbs(qGreen(p) - qGreen(ink)) <= 4 &&
                qAbs(qBlue(p) - qBlue(ink)) <= 4) {
                return true;
            }
        }
    }
    return false;
}

// The pens write through the real host and facade while the one-sheet page
// is shown: it shows each sheet as it becomes the newest, strokes and all.
class LiveSheetsEndToEndTest : public Corvane::TEST::AppSheetFixture {
protected:
    void SetUp() override
    {
        AppSheetFixture::SetUp();
        // Capture mode reaches the host, so that pen data is kept.
        m_captureReachesHost = true;
        m_receiver->addPen({0x1001, 9});
        m_receiver->addPen({0x1002, 119});
        m_receiver->plug();
        Corvane::HOST::Host::getInstance()->start();
    }

    static std::vector<std::pair<int32_t, int32_t>> block()
    {
        std::vector<std::pair<int32_t, int32_t>> points;
        for (int32_t y = 0; y <= 300; ++y) {
            points.emplace_back(y % 2 == 0 ? 200 : 900, 300 + y);
        }
        return points;
    }
};

TEST_F(LiveSheetsEndToEndTest, TheOneSheetPageFollowsThePensFromSheetToSheet)
{
    controller().window()->show();
    controller().changeViewControllerNow(Corvane::HCI::SceneIds::OneSheet);
    auto* page = qobject_cast<SingleSheetScene*>(controller().currentScene());
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(
        eventually([] { return Corvane::FACADE::Model::getInstance()->isDongleConnected(); }));

    m_receiver->play(SimulatedDongle::stroke(0x1001, block(), 'A', 3));
    ASSERT_TRUE(eventually([&] { return page->worksheetId() == "A 3"; }));
    ASSERT_TRUE(
        eventually([&] { return showsInk(page->renderer()->getImage(), qRgb(0, 0, 255)); }));

    // Last event times are whole seconds: the second sheet is written a
    // second later, so that it is the newer one.
    boost::this_thread::sleep_for(boost::chrono::milliseconds(1100));
    m_receiver->play(SimulatedDongle::stroke(0x1002, block(), 'C', 12));
    ASSERT_TRUE(eventually([&] { return page->worksheetId() == "C 12"; }));
    ASSERT_TRUE(
        eventually([&] { return showsInk(page->renderer()->getImage(), qRgb(255, 0, 0)); }));
    EXPECT_EQ(Corvane::HCI::WorksheetRendererView::padColour(2), page->renderer()->backColor());
    EXPECT_FALSE(showsInk(page->renderer()->getImage(), qRgb(0, 0, 255)));
}

}  // namespace
