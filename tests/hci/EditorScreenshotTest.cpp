#include "hci/EditorFixture.h"

#include "zerOdori/EditorRibbon.h"
#include "zerOdori/platform/MainWindowFrame.h"

#include "common/pel/Mark.h"
#include "common/pel/WorkSheet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

// Where the program's tests leave their pictures: the build folder.
#ifndef CORVANE_SCREENSHOT_DIR
#define CORVANE_SCREENSHOT_DIR QT_TESTCASE_BUILDDIR "/../../screenshots"
#endif

namespace {

using Corvane::PEL::MarkPtr;
using Corvane::PEL::Point;
using Corvane::PEL::WorksheetPtr;

class EditorScreenshotTest : public Corvane::TEST::EditorFixture {
protected:
    // A wavy line of handwriting from (x, y), `width` long.
    static MarkPtr wave(const WorksheetPtr& sheet, int x, int y, int width, Corvane::PEL::Colour colour)
    {
        const auto mark = std::make_shared<Corvane::PEL::Mark>(1);
        mark->setColour(colour);
        for (int i = 0; i <= width; i += 8) {
            mark->addPoint(Point(x + i, y + static_cast<int>(25 * std::sin(i / 18.0))));
        }
        sheet->addMark(mark);
        return mark;
    }

    static MarkPtr ring(const WorksheetPtr& sheet, int cx, int cy, int r, Corvane::PEL::Colour colour)
    {
        const auto mark = std::make_shared<Corvane::PEL::Mark>(1);
        mark->setColour(colour);
        for (int a = 0; a <= 360; a += 6) {
            mark->addPoint(Point(cx + static_cast<int>(r * std::cos(a * M_PI / 180)),
                                 cy + static_cast<int>(r * std::sin(a * M_PI / 180))));
        }
        sheet->addMark(mark);
        return mark;
    }
};

// The editor with two marks selected and the resize tool's grabbers, as a
// user sees it; the picture is left in the build folder for a person to judge.
TEST_F(EditorScreenshotTest, TheEditorWithASelectionAndItsGrabbers)
{
    const WorksheetPtr sheet = addSheet("A 10", 300);
    addSheet("B 7", 200);
    addSheet("V 1", 100);
    for (int line = 0; line < 5; ++line) {
        wave(sheet, 300, 400 + line * 150, 1200 - line * 120, 0xFF0000FF);
    }
    const MarkPtr circle = ring(sheet, 1000, 1700, 260, 0xFFFF0000);
    const MarkPtr underline = wave(sheet, 650, 2050, 700, 0xFF008000);
    circle->setSelected(true);
    underline->setSelected(true);

    Corvane::HCI::EditorScene& page = openEditor();
    // As the navigation bar's editor button leaves it: that button highlighted.
    controller().resyncRootScene();
    Corvane::TEST::processQueued();
    page.handleResize();
    auto* window = controller().window();
    window->resize(1004, 753);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(600);
    page.getRenderer()->redraw(true);
    for (auto* thumbnail : {page.ribbon()->previousThumbnail(), page.ribbon()->currentThumbnail(),
                            page.ribbon()->nextThumbnail()}) {
        thumbnail->redraw(true);
    }
    QTest::qWait(50);
    EXPECT_EQ(8u, page.getRenderer()->markRenderer()->grabberKinds().size());

    const QImage picture = window->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    QDir().mkpath(CORVANE_SCREENSHOT_DIR);
    EXPECT_TRUE(picture.save(CORVANE_SCREENSHOT_DIR "/CorvaneApp-editor.png"));
    window->hide();
}

}  // namespace
