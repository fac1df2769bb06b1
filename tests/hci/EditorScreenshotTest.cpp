#include "support/EditorFixture.h"

#include "zerOdori/editor/EditorRibbon.h"
#include "zerOdori/platform/ColourPanel.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/PrintPanel.h"

#include "common/pel/Mark.h"
#include "common/pel/WorkSheet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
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
    static MarkPtr wave(const WorksheetPtr& sheet, int x, int y, int width,
                        Corvane::PEL::Colour colour)
    {
        const auto mark = std::make_shared<Corvane::PEL::Mark>(1);
        mark->setColour(colour);
        for (int i = 0; i <= width; i += 8) {
            mark->addPoint(Point(x + i, y + static_cast<int>(25 * std::sin(i / 18.0))));
        }
        sheet->addMark(mark);
        return mark;
    }

    static MarkPtr ring(const WorksheetPtr& sheet, int cx, int cy, int r,
                        Corvane::PEL::Colour colour)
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
    // The page on a shown window of the size users start with, its views
    // drawn afresh.
    Corvane::HCI::EditorScene& showEditor()
    {
        Corvane::HCI::EditorScene& page = openEditor();
        // As the navigation bar's editor button leaves it: that button highlighted.
        controller().resyncRootScene();
        Corvane::TEST::processQueued();
        auto* window = controller().window();
        window->resize(1004, 753);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(600);
        return page;
    }

    void redrawAll(Corvane::HCI::EditorScene& page)
    {
        page.getRenderer()->redraw(true);
        for (auto* thumbnail :
             {page.ribbon()->previousThumbnail(), page.ribbon()->currentThumbnail(),
              page.ribbon()->nextThumbnail()}) {
            thumbnail->redraw(true);
        }
        QTest::qWait(50);
    }

    // The window's picture, left in the build folder for a person to judge.
    void shoot(const char* fileName)
    {
        const QImage picture = controller().window()->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        QDir().mkpath(CORVANE_SCREENSHOT_DIR);
        EXPECT_TRUE(picture.save(QString(CORVANE_SCREENSHOT_DIR "/") + fileName));
    }

    // Handwriting on "A 10", the newest of three sheets; the ring and the
    // underline are selected.
    void writeSheets()
    {
        const WorksheetPtr sheet = addSheet("A 10", 300);
        addSheet("B 7", 200);
        addSheet("V 1", 100);
        for (int line = 0; line < 5; ++line) {
            wave(sheet, 300, 400 + line * 150, 1200 - line * 120, 0xFF0000FF);
        }
        ring(sheet, 1000, 1700, 260, 0xFFFF0000)->setSelected(true);
        wave(sheet, 650, 2050, 700, 0xFF008000)->setSelected(true);
    }
};

// The editor with two marks selected and the resize tool's grabbers, as a
// user sees it.
TEST_F(EditorScreenshotTest, TheEditorWithASelectionAndItsGrabbers)
{
    writeSheets();
    Corvane::HCI::EditorScene& page = showEditor();
    page.handleResize();
    redrawAll(page);
    EXPECT_EQ(8u, page.getRenderer()->markRenderer()->grabberKinds().size());
    shoot("CorvaneApp-editor.png");
    controller().window()->hide();
}

// The other looks of the page: the rotate grabbers, a band being drawn, a
// selection recoloured and moved, a pasted copy.
TEST_F(EditorScreenshotTest, TheEditorsToolsAsTheUserSeesThem)
{
    writeSheets();
    Corvane::HCI::EditorScene& page = showEditor();
    page.handleRotate();
    redrawAll(page);
    EXPECT_EQ(4u, page.getRenderer()->markRenderer()->grabberKinds().size());
    shoot("CorvaneApp-editor-rotate.png");

    page.handleSelect();
    mouse(QEvent::MouseButtonPress, at(Point(250, 350)));
    mouse(QEvent::MouseMove, at(Point(1000, 800)));
    redrawAll(page);
    shoot("CorvaneApp-editor-band.png");
    mouse(QEvent::MouseButtonRelease, at(Point(1000, 800)));

    page.handleSwatch();
    Corvane::HCI::Platform::ColourPanel::pick(QColor(200, 0, 160));
    page.handleSelect();
    page.toolActionCopy();
    page.toolActionPaste();
    const QPoint from = at(Point(300, 400));
    drag(from, from + QPoint(60, 260), Qt::ControlModifier);
    redrawAll(page);
    shoot("CorvaneApp-editor-recoloured-pasted.png");
    controller().window()->hide();
}

// Print Sheet from the editor: the shown sheet as the user wrote it, without
// the selection's look; the PDF is left beside the pictures.
TEST_F(EditorScreenshotTest, PrintSheetFromTheEditor)
{
    writeSheets();
    Corvane::HCI::EditorScene& page = openEditor();
    page.handleResize();
    QDir().mkpath(CORVANE_SCREENSHOT_DIR);
    const QString pdf = CORVANE_SCREENSHOT_DIR "/CorvaneApp-editor-print-sheet.pdf";
    QFile::remove(pdf);
    Corvane::HCI::Platform::PrintPanel::setNextAnswer([=](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    });
    controller().printCurrentWorksheet();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

}  // namespace
