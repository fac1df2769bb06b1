#include "support/AppSheetFixture.h"

#include "zerOdori/drawing/ParallelDraw.h"
#include "zerOdori/drawing/SheetTiles.h"
#include "zerOdori/platform/Clipboard.h"
#include "zerOdori/platform/LongOperation.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/sheets/CorvaneClipView.h"
#include "zerOdori/sheets/WorksheetRendererView.h"

#include "facade/Control.h"
#include "host/AtomicFileTarget.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <boost/thread/thread.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace {

using Corvane::HCI::CorvaneClipView;
using Corvane::HCI::WorksheetRendererView;
namespace Platform = Corvane::HCI::Platform;

class WorksheetRendererViewTest : public Corvane::TEST::AppSheetFixture {
protected:
    // A view in a plain container of that size, showing the sheet.
    WorksheetRendererView* viewOf(const QString& id, QSize container = QSize(600, 800))
    {
        m_container.resize(container);
        m_container.show();
        return viewIn(&m_container, id);
    }

    // A view set up in `container`, showing the sheet.
    static WorksheetRendererView* viewIn(QWidget* container, const QString& id)
    {
        auto* view = new WorksheetRendererView(container);
        view->awakeFromNib();
        view->setNewWorkSheet(id);
        return view;
    }

    // What the view shows, drawn as on screen (its kept tiles).
    static QImage shown(WorksheetRendererView* view) { return view->grab().toImage(); }

    // The view's pixel over a sheet point.
    static QPoint pixelOf(WorksheetRendererView* view, int x, int y)
    {
        const QRectF inset = view->insetRect();
        const QTransform scale = view->sheetToPixels();
        return QPoint(static_cast<int>(inset.left() + (x + 0.5) * scale.m11()),
                      static_cast<int>(inset.top() + (y + 0.5) * scale.m22()));
    }

    // The sheet drawn at one pixel per sheet unit.
    QImage imageAtZoomOne(const QString& id)
    {
        WorksheetRendererView* view = viewOf(id, QSize(2121, 3000));
        EXPECT_FLOAT_EQ(1.0f, view->zoom());
        return view->getImage();
    }

    QWidget m_container;
};

// One mark of each kind on its own sheet at zoom 1, probed at one pixel.
TEST_F(WorksheetRendererViewTest, MarksAreStrokedInTheirColourWidthFourWithRoundEnds)
{
    const struct {
        const char* name;
        Corvane::PEL::Colour colour;
        std::initializer_list<std::pair<int32_t, int32_t>> points;
        QPoint probe;
        const char* expected;
    } cases[] = {
        {"blue line, on it", 0xFF0000FF, {{100, 100}, {1000, 100}}, {500, 100}, "0,0,255,255"},
        {"blue line, 1 unit off its middle",
         0xFF0000FF,
         {{100, 100}, {1000, 100}},
         {500, 101},
         "0,0,255,255"},
        {"blue line, beyond its half width",
         0xFF0000FF,
         {{100, 100}, {1000, 100}},
         {500, 104},
         "255,255,255,255"},
        {"blue line, round cap past its end",
         0xFF0000FF,
         {{100, 100}, {1000, 100}},
         {1000, 100},
         "0,0,255,255"},
        {"red polyline, second segment",
         0xFFFF0000,
         {{100, 100}, {100, 500}, {600, 500}},
         {300, 500},
         "255,0,0,255"},
        {"one point is a dot", 0xFF00FF00, {{700, 700}}, {700, 700}, "0,255,0,255"},
        {"one point's dot is 4 across", 0xFF00FF00, {{700, 700}}, {703, 700}, "255,255,255,255"},
        {"alpha 128 over white",
         0x800000FF,
         {{100, 100}, {1000, 100}},
         {500, 100},
         "127,127,255,255"},
        {"no points draws nothing", 0xFF000000, {}, {0, 0}, "255,255,255,255"},
    };
    int sheet = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "A " + std::to_string(sheet++);
        addMark(addSheet(id), c.colour, c.points);
        const QImage image = imageAtZoomOne(QString::fromStdString(id));
        const QRgb pixel = image.pixel(c.probe);
        if (std::string(c.expected) == "127,127,255,255") {
            // Blending rounds either way.
            EXPECT_NEAR(127.5, qRed(pixel), 1.0);
            EXPECT_EQ(255, qBlue(pixel));
        } else {
            EXPECT_EQ(c.expected, rgba(pixel));
        }
    }
}

TEST_F(WorksheetRendererViewTest, LaterMarksPaintOverEarlierOnes)
{
    const auto sheet = addSheet("A 1");
    addMark(sheet, 0xFF0000FF, {{100, 100}, {1000, 100}});
    addMark(sheet, 0xFFFF0000, {{500, 50}, {500, 150}});
    EXPECT_EQ("255,0,0,255", rgba(imageAtZoomOne("A 1").pixel(500, 100)));
}

TEST_F(WorksheetRendererViewTest, PadColourLabelAndIconFollowTheSheet)
{
    const struct {
        const char* id;
        QColor colour;
        const char* label;
        const char* icon;
    } cases[] = {
        {"A 10", QColor::fromRgbF(0.73f, 0.0f, 0.19f), " 10", "FlipCharts_red_R"},
        {"B 3", QColor::fromRgbF(0.40f, 0.11f, 0.57f), " 3", "FlipCharts_purple_R"},
        {"C 60", QColor::fromRgbF(0.0f, 0.54f, 0.24f), " 60", "FlipCharts_green_R"},
        {"D 1", QColor::fromRgbF(0.93f, 0.52f, 0.10f), " 1", "FlipCharts_orange_R"},
        {"V 1", QColor::fromRgbF(0.0f, 0.66f, 0.78f), " 1", "FlipCharts_virtual_R"},
        // A sheet without a known paper: no pad, the default size.
        {"X 1", QColor::fromRgbF(0.43f, 0.634f, 0.66f), " 1", "FlipCharts_U"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        addSheet(c.id);
        WorksheetRendererView* view = viewOf(c.id);
        EXPECT_EQ(c.colour, view->backColor());
        EXPECT_EQ(QString(c.label), view->labelText());
        EXPECT_EQ(QString(c.icon), view->labelImageName());
        EXPECT_EQ(QSizeF(2121, 3000), view->getSize());
    }
}

TEST_F(WorksheetRendererViewTest, NoSheetShowsAnEmptyWhiteSheetInTheNoSheetColour)
{
    WorksheetRendererView* view = viewOf("");
    EXPECT_EQ(WorksheetRendererView::noSheetColour(), view->backColor());
    EXPECT_EQ(QSizeF(2121, 3000), view->getSize());
    const QImage image = view->getImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ("255,255,255,255", rgba(image.pixel(image.width() - 1, image.height() - 1)));
}

// The label touches the sheet's bottom and right edges, in the pad colour.
TEST_F(WorksheetRendererViewTest, LabelIsDrawnInThePadColourAtTheBottomRight)
{
    addSheet("A 10");
    WorksheetRendererView* view = viewOf("A 10", QSize(2121, 3000));
    const QImage image = view->getImage();
    const QSizeF label = view->labelSize();
    ASSERT_GT(label.width(), 10);
    int padColoured = 0;
    for (int y = 3000 - static_cast<int>(label.height()); y < 3000; ++y) {
        for (int x = 2121 - static_cast<int>(label.width()); x < 2121; ++x) {
            const QRgb p = image.pixel(x, y);
            padColoured += qRed(p) > 150 && qGreen(p) < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(padColoured, 50);
    EXPECT_EQ("255,255,255,255", rgba(image.pixel(1000, 2900)));
}

TEST_F(WorksheetRendererViewTest, FrameIsFiveUnitsOfPadColourAroundTheImage)
{
    const auto sheet = addSheet("V 1");
    addMark(sheet, 0xFF0000FF, {{0, 0}, {2121, 0}});
    WorksheetRendererView* view = viewOf("V 1");
    const QImage shown = view->grab().toImage();
    EXPECT_EQ(view->backColor().rgb(), shown.pixel(2, 2) | 0xFF000000);
    EXPECT_EQ(view->backColor().rgb(),
              shown.pixel(shown.width() - 3, shown.height() - 3) | 0xFF000000);
    EXPECT_EQ("255,255,255,255", rgba(shown.pixel(shown.width() / 2, shown.height() / 2)));
    EXPECT_EQ(QRectF(5, 5, view->width() - 10, view->height() - 10), view->insetRect());
}

TEST_F(WorksheetRendererViewTest, FitsTheSheetIntoItsContainer)
{
    const struct {
        const char* name;
        QSize container;
        bool inScrollArea;
        float zoom;
        QSize viewSize;
    } cases[] = {
        {"scroll area 600 x 800 leaves 2 %", {600, 800}, true, 0.26133f, {554, 784}},
        {"plain 600 x 800 takes it all", {600, 800}, false, 0.266667f, {566, 800}},
        {"wide: the height decides", {2000, 300}, false, 0.1f, {212, 300}},
        {"narrow: the width decides", {212, 3000}, false, 0.099953f, {212, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addSheet("A 1");
        std::unique_ptr<QWidget> holder;
        WorksheetRendererView* view = nullptr;
        if (c.inScrollArea) {
            auto area = std::make_unique<CorvaneClipView>();
            area->resize(c.container);
            view = new WorksheetRendererView;
            area->setWidget(view);
            holder = std::move(area);
        } else {
            holder = std::make_unique<QWidget>();
            holder->resize(c.container);
            view = new WorksheetRendererView(holder.get());
        }
        view->awakeFromNib();
        view->setNewWorkSheet("A 1");
        EXPECT_NEAR(c.zoom, view->zoom(), 1e-5);
        EXPECT_EQ(c.viewSize, view->size());
    }
}

// A fit before the container has a size keeps the zoom, and fits once it has one.
TEST_F(WorksheetRendererViewTest, FitWaitsForTheContainersSize)
{
    addSheet("A 1");
    QWidget container;
    container.resize(0, 0);
    container.show();
    auto* view = new WorksheetRendererView(&container);
    view->awakeFromNib();
    view->setNewWorkSheet("A 1");
    EXPECT_FLOAT_EQ(1.0f, view->zoom());
    container.resize(600, 800);
    EXPECT_NEAR(0.266667f, view->zoom(), 1e-5);
    EXPECT_EQ(QSize(566, 800), view->size());
}

TEST_F(WorksheetRendererViewTest, AResizedContainerIsFittedOnceItSettles)
{
    addSheet("A 1");
    WorksheetRendererView* view = viewOf("A 1");
    m_container.resize(300, 400);
    EXPECT_NEAR(0.266667f, view->zoom(), 1e-5) << "not while the resize goes on";
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->zoom() < 0.2f; }, 5000));
    EXPECT_NEAR(0.133333f, view->zoom(), 1e-5);
}

// A click maps to the sheet through the inset as drawn.
TEST_F(WorksheetRendererViewTest, MousePointsMapToTheSheetThroughTheInset)
{
    addSheet("A 1");
    WorksheetRendererView* view = viewOf("A 1");
    const float z = view->zoom();
    const QRectF inset = view->insetRect();
    const QPointF topLeft = view->toImagePoint(inset.topLeft());
    EXPECT_NEAR(0, topLeft.x(), 1e-3);
    EXPECT_NEAR(0, topLeft.y(), 1e-3);
    const QPointF bottomRight = view->viewToSheet(inset.bottomRight());
    EXPECT_NEAR(2121, bottomRight.x(), 1e-2);
    EXPECT_NEAR(3000, bottomRight.y(), 1e-2);
    // The view's own corner lies outside the sheet, by the frame.
    EXPECT_LT(view->viewToSheet(QPointF(0, 0)).x(), -5 / z + 1);
    // The middle of the view is the middle of the sheet, unlike a plain
    // division by the zoom, which is off by the frame.
    const QPointF middle = view->viewToSheet(QPointF(view->width() / 2.0, view->height() / 2.0));
    EXPECT_NEAR(1060.5, middle.x(), 1.0);
    EXPECT_NEAR(1500, middle.y(), 1.0);
}

TEST_F(WorksheetRendererViewTest, ATickRedrawsOnlyWhenTheSheetChanged)
{
    const auto sheet = addSheet("A 1");
    const auto mark = addMark(sheet, 0xFF0000FF, {{100, 100}, {200, 100}});
    WorksheetRendererView* view = viewOf("A 1");
    const int drawn = view->drawCount();
    view->timerTick();
    EXPECT_EQ(drawn, view->drawCount()) << "nothing changed";

    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"a point added", [&] { mark->addPoint(Corvane::PEL::Point(300, 120)); }},
        {"a mark added",
         [&] {
             addMark(sheet, 0xFFFF0000, {{5, 5}});
         }},
        {"a mark recoloured", [&] { mark->setColour(0xFF00FF00); }},
        {"a mark moved", [&] { mark->translate(10, 10); }},
        {"the marks replaced", [&] { sheet->setMarks(std::make_shared<Corvane::PEL::MarkSeq>()); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        const int before = view->drawCount();
        c.change();
        view->timerTick();
        EXPECT_EQ(before + 1, view->drawCount());
        view->timerTick();
        EXPECT_EQ(before + 1, view->drawCount());
    }
    view->redraw(true);
    EXPECT_EQ(drawn + 6, view->drawCount()) << "a forced redraw draws anyway";
}

// New ink costs its own neighbourhood: a tick draws only the region of the
// new segments, with the marks found there in list order, and the picture
// shown is the one a whole redraw gives, pixel for pixel; a stroke growing
// under a later one (four pens on one sheet) stays under it. A tick that
// finds nothing changed draws nothing.
TEST_F(WorksheetRendererViewTest, NewInkDrawsOnlyItsRegionAsAWholeRedrawWould)
{
    const struct {
        const char* name;
        QSize container;
    } zooms[] = {
        {"zoom 1: ink 4 pixels wide", {2121, 3000}},
        {"zoom 0.26: ink about a pixel wide", {600, 800}},
        {"zoom 0.13: thin ink, one pixel", {300, 400}},
        {"zoom 0.19: thin ink, the one-sheet page's fit", {412, 583}},
    };
    for (const auto& z : zooms) {
        SCOPED_TRACE(z.name);
        const auto sheet = addSheet("A 1");
        const auto under = addMark(sheet, 0xFF0000FF, {{100, 500}, {300, 500}});
        addMark(sheet, 0xFFFF0000, {{600, 100}, {600, 900}});
        for (int i = 0; i < 200; ++i) {
            addMark(sheet, 0xFF00FF00, {{1200 + i * 4, 1500}, {1200 + i * 4, 2500}});
        }
        const auto zigzag = addMark(sheet, 0xFF000000, {{300, 2000}});
        WorksheetRendererView* view = viewOf("A 1", z.container);
        shown(view);
        const int64_t drawnBefore = view->pixelsDrawn();
        const int countBefore = view->drawCount();
        view->timerTick();
        shown(view);
        EXPECT_EQ(drawnBefore, view->pixelsDrawn()) << "an idle tick draws nothing";
        EXPECT_EQ(countBefore, view->drawCount());

        under->addPoint(Corvane::PEL::Point(1000, 500));
        view->timerTick();
        const QImage grown = shown(view);
        const int64_t region = view->pixelsDrawn() - drawnBefore;
        const QTransform scale = view->sheetToPixels();
        EXPECT_GT(region, 0);
        EXPECT_LT(region, (706 * scale.m11() + 6) * (6 * scale.m22() + 6))
            << "the new segment's box, grown by the ink's reach";
        EXPECT_EQ(countBefore + 1, view->drawCount());
        // A pen writing a dense zig-zag, a tick every few points.
        for (int i = 1; i < 60; ++i) {
            zigzag->addPoint(Corvane::PEL::Point(i % 2 ? 900 : 300, 2000 + i));
            if (i % 3 == 0) {
                view->timerTick();
                shown(view);
            }
        }
        view->timerTick();
        const QImage written = shown(view);
        view->redraw(true);
        const QImage whole = shown(view);
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                differing += whole.pixel(x, y) != written.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(0, differing) << "the same picture as a whole redraw";
        if (scale.m11() > 0.9) {
            EXPECT_EQ("255,0,0,255", rgba(grown.pixel(pixelOf(view, 600, 500))))
                << "the later mark stays on top";
            EXPECT_EQ("0,0,255,255", rgba(grown.pixel(pixelOf(view, 800, 500))));
        }
    }
}

// The pen's thread grows strokes and appends new ones while the GUI thread
// ticks, as the model manager's worker does: every tick sees a sheet it can
// copy, and at the end the picture is the whole sheet's.
TEST_F(WorksheetRendererViewTest, InkWrittenOnAnotherThreadShowsAsItIs)
{
    const auto sheet = addSheet("A 1");
    const auto first = addMark(sheet, 0xFF0000FF, {{100, 100}});
    WorksheetRendererView* view = viewOf("A 1", QSize(2121, 3000));
    shown(view);
    std::atomic<bool> done{false};
    boost::thread pen([&] {
        for (int i = 1; i < 400; ++i) {
            first->addPoint(Corvane::PEL::Point(100 + i * 4, 100 + (i % 7) * 10));
            if (i % 50 == 0) {
                addMark(sheet, 0xFFFF0000, {{200, 400 + i}, {1800, 400 + i}});
            }
        }
        done = true;
    });
    while (!done) {
        view->timerTick();
        shown(view);
    }
    pen.join();
    view->timerTick();
    const QImage grown = shown(view);
    view->redraw(true);
    EXPECT_EQ(shown(view), grown);
}

// Tiles drawn on one thread or on four are the same pixels, and so is the
// whole picture of getImage().
TEST_F(WorksheetRendererViewTest, AParallelRedrawEqualsASingleThreadedOne)
{
    const auto sheet = addSheet("A 1");
    for (int i = 0; i < 300; ++i) {
        addMark(sheet, 0xFF000000 | static_cast<Corvane::PEL::Colour>(i * 0x010307),
                {{(i * 37) % 2000, (i * 53) % 2900},
                 {(i * 91) % 2100, (i * 13) % 3000},
                 {(i * 7) % 2100, (i * 29) % 3000}});
    }
    WorksheetRendererView* view = viewOf("A 1", QSize(1500, 2000));
    const auto pictures = [&](int threads) {
        Corvane::HCI::ParallelDraw::setThreads(threads);
        view->setScale();
        const std::pair<QImage, QImage> both(shown(view), view->getImage());
        Corvane::HCI::ParallelDraw::setThreads(0);
        return both;
    };
    const auto one = pictures(1);
    const auto four = pictures(4);
    EXPECT_EQ(one.first, four.first);
    EXPECT_EQ(one.second, four.second);
}

// A zoom step of a view on screen shows at once: the tiles drawn before
// stand in, scaled, while those of the new zoom are drawn on the drawing
// threads. Once they are in, the picture is the one a view drawn afresh at
// that zoom shows, with the ink written meanwhile.
TEST_F(WorksheetRendererViewTest, AZoomStepShowsAtOnceAndEndsAsAFreshPicture)
{
    const auto sheet = addSheet("A 1");
    for (int i = 0; i < 60; ++i) {
        addMark(sheet, 0xFF000000 | static_cast<Corvane::PEL::Colour>(i * 0x030507),
                {{(i * 37) % 2000, (i * 53) % 2900}, {(i * 91) % 2100, (i * 13) % 3000}});
    }
    const auto growing = addMark(sheet, 0xFFFF0000, {{100, 150}, {600, 150}});
    WorksheetRendererView* view = viewOf("A 1");
    view->show();
    shown(view);
    const float fit = view->zoom();
    int32_t x = 600;
    for (const float zoom : {fit * 1.414f, fit * 2.0f, fit}) {
        SCOPED_TRACE(zoom);
        const int64_t drawn = view->pixelsDrawn();
        view->setZoom(zoom);
        view->setScale();
        const QImage first = shown(view);
        EXPECT_TRUE(view->isDrawing()) << "the new tiles are drawn in the background";
        EXPECT_EQ(drawn, view->pixelsDrawn()) << "nothing drawn for the first frame";
        EXPECT_NE("255,255,255,255", rgba(first.pixel(pixelOf(view, 350, 150))))
            << "the picture before stands in";
        growing->addPoint(Corvane::PEL::Point(x += 100, 150));
        view->timerTick();
        view->finishDrawing();
        EXPECT_FALSE(view->isDrawing());

        QWidget container;
        container.resize(m_container.size());
        WorksheetRendererView* fresh = viewIn(&container, "A 1");
        fresh->setZoom(zoom);
        fresh->setScale();
        EXPECT_EQ(shown(fresh), shown(view));
    }
}

// A sheet newly shown on screen holds no frame: its first paint draws nothing
// on the GUI thread, a white sheet stands in while its tiles are drawn on the
// drawing threads, and once they are in it is the picture drawn at once. A
// grab() meanwhile is drawn whole, as before.
TEST_F(WorksheetRendererViewTest, ANewSheetOnScreenIsDrawnInTheBackground)
{
    const auto sheet = addSheet("A 1");
    addMark(sheet, 0xFFFF0000, {{100, 150}, {2000, 150}, {2000, 2900}});
    m_container.resize(600, 800);
    m_container.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_container));
    WorksheetRendererView* view = viewIn(&m_container, "A 1");
    view->show();
    view->repaint();
    EXPECT_EQ(0, view->pixelsDrawn()) << "the first frame draws nothing";
    EXPECT_TRUE(view->isDrawing());

    QWidget container;
    container.resize(m_container.size());
    WorksheetRendererView* fresh = viewIn(&container, "A 1");
    const QImage whole = shown(fresh);
    EXPECT_NE("255,255,255,255", rgba(whole.pixel(pixelOf(fresh, 1000, 150))));
    EXPECT_EQ(whole, shown(view)) << "a grab is drawn whole";

    view->finishDrawing();
    EXPECT_FALSE(view->isDrawing());
    const int64_t drawn = view->pixelsDrawn();
    EXPECT_GT(drawn, 0);
    view->repaint();
    EXPECT_EQ(drawn, view->pixelsDrawn()) << "the tiles drawn in the background are kept";
    EXPECT_EQ(whole, shown(view));
}

// Ink is never thinner than a device pixel, in its full colour; where four
// sheet units are a pixel or more it is stroked as four sheet units wide.
TEST_F(WorksheetRendererViewTest, InkIsNeverThinnerThanAPixel)
{
    const struct {
        const char* name;
        QSize container;
        int fullColourRows;  // rows of pure blue across the stroke, at least
    } cases[] = {
        {"zoom 0.1: 0.4 pixels wide becomes one pixel", {212, 300}, 1},
        {"zoom 0.05: 0.2 pixels wide becomes one pixel", {106, 150}, 1},
        {"zoom 1: four pixels wide", {2121, 3000}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sheet = addSheet("A 1");
        addMark(sheet, 0xFF0000FF, {{100, 1500}, {2000, 1500}});
        WorksheetRendererView* view = viewOf("A 1", c.container);
        const QImage picture = shown(view);
        const int x = pixelOf(view, 1000, 1500).x();
        int pure = 0;
        int tinted = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb p = picture.pixel(x, y);
            pure += rgba(p) == "0,0,255,255" ? 1 : 0;
            tinted += qBlue(p) == 255 && qRed(p) < 255 && qRed(p) > 0 ? 1 : 0;
        }
        EXPECT_GE(pure, c.fullColourRows);
        EXPECT_LE(pure, c.fullColourRows + 1);
        if (c.fullColourRows == 1) {
            EXPECT_EQ(0, tinted) << "no faded edge";
        }
    }
}

TEST_F(WorksheetRendererViewTest, AVanishedSheetKeepsItsPictureWithOneLine)
{
    const auto sheet = addSheet("A 1");
    addMark(sheet, 0xFF0000FF, {{0, 100}, {2121, 100}});
    WorksheetRendererView* view = viewOf("A 1", QSize(2121, 3000));
    const QImage before = view->getImage();
    removeSheet("A 1");
    for (int i = 0; i < 4; ++i) {
        view->timerTick();
        view->redraw(true);
    }
    EXPECT_EQ(before, view->getImage());
    EXPECT_EQ(1, logCount("result.get() != 0"));
    EXPECT_EQ(nullptr, view->getWorksheet());
    EXPECT_EQ(2, logCount("result.get() != 0")) << "an operation that asks is told";
}

TEST_F(WorksheetRendererViewTest, AHiddenViewDrawsNothing)
{
    const auto sheet = addSheet("A 1");
    WorksheetRendererView* view = viewOf("A 1");
    view->setViewHidden(true);
    const int drawn = view->drawCount();
    addMark(sheet, 0xFF0000FF, {{0, 100}, {2121, 100}});
    view->redraw(true);
    EXPECT_EQ(drawn, view->drawCount());
}

// At the highest zoom the sheet is drawn at the zoom's own resolution, and
// only the part that the scroll area shows: a horizontal stroke is 4 units *
// 3.99 = 16 pixels of pure ink across.
TEST_F(WorksheetRendererViewTest, AtTheHighestZoomOnlyTheShownPartIsDrawnAtItsResolution)
{
    const auto sheet = addSheet("A 1");
    addMark(sheet, 0xFF0000FF, {{0, 1000}, {2121, 1000}});
    CorvaneClipView area;
    area.resize(600, 800);
    auto* view = new WorksheetRendererView;
    area.setWidget(view);
    area.show();
    view->awakeFromNib();
    view->setNewWorkSheet("A 1");
    view->setZoom(3.99f);
    view->setScale();
    EXPECT_EQ(QSize(qRound(2121 * 3.99), qRound(3000 * 3.99)), view->size());
    const int lineY = WorksheetRendererView::C_FRAME + qRound(1000 * view->sheetToPixels().m22());
    area.verticalScrollBar()->setValue(lineY - 400);
    const int64_t before = view->pixelsDrawn();
    const QImage shown = area.viewport()->grab().toImage();
    const int64_t drawn = view->pixelsDrawn() - before;
    EXPECT_GT(drawn, 0);
    const int tile = Corvane::HCI::SheetTiles::C_TILE;
    EXPECT_LE(drawn, int64_t(600 + 2 * tile) * (800 + 2 * tile)) << "the shown tiles only";
    int blue = 0;
    for (int y = 0; y < shown.height(); ++y) {
        blue += rgba(shown.pixel(300, y)) == "0,0,255,255" ? 1 : 0;
    }
    EXPECT_NEAR(16, blue, 1) << "crisp: as wide as the zoom makes it";
}

TEST_F(WorksheetRendererViewTest, SetNewWorkSheetReloadsAndRefits)
{
    addSheet("A 1");
    addSheet("B 2");
    WorksheetRendererView* view = viewOf("A 1");
    view->setZoom(1.0f);
    view->setScale();
    view->setNewWorkSheet("B 2");
    EXPECT_EQ(QString("B 2"), view->getWorkSheetId());
    EXPECT_NEAR(0.266667f, view->zoom(), 1e-5);
    EXPECT_EQ(WorksheetRendererView::padColour(1), view->backColor());
}

TEST_F(WorksheetRendererViewTest, TeardownStopsTheTimerAndDropsTheDrawing)
{
    addSheet("A 1");
    WorksheetRendererView* view = viewOf("A 1");
    ASSERT_TRUE(view->redrawTimer()->isActive());
    EXPECT_EQ(WorksheetRendererView::C_REDRAW_MS, view->redrawTimer()->periodMs());
    view->teardown();
    EXPECT_EQ(nullptr, view->redrawTimer());
    EXPECT_TRUE(view->getImage().isNull());
    EXPECT_TRUE(view->getWorkSheetId().isEmpty());
    EXPECT_EQ(nullptr, view->markRenderer());
    const int drawn = view->drawCount();
    view->redraw(true);
    view->setNewWorkSheet("A 1");
    EXPECT_EQ(drawn, view->drawCount());
}

TEST_F(WorksheetRendererViewTest, CopyOffersThePictureAsTiffAndPng)
{
    const auto sheet = addSheet("A 1");
    addMark(sheet, 0xFF0000FF, {{0, 100}, {2121, 100}});
    WorksheetRendererView* view = viewOf("A 1");
    view->copy();
    for (const char* type : {"image/tiff", "image/png"}) {
        SCOPED_TRACE(type);
        QByteArray bytes = Platform::Clipboard::data(type);
        ASSERT_FALSE(bytes.isEmpty());
        QBuffer buffer(&bytes);
        const QImage pasted = QImageReader(&buffer).read();
        EXPECT_EQ(view->getImage().size(), pasted.size());
    }
}

// The picture that Copy and the JPEG take is the sheet at the zoom's own
// resolution, up to 64 Mi pixels (2^26), scaled down beyond that.
TEST_F(WorksheetRendererViewTest, ThePictureIsTheSheetAtTheZoomUpToItsBound)
{
    addSheet("A 1");
    const struct {
        float zoom;
        QSize size;
    } cases[] = {
        {0.5f, {1061, 1500}},
        {3.12f, {6618, 9360}},
        {3.99f, {6887, 9743}},
    };
    WorksheetRendererView* view = viewOf("A 1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        view->setZoom(c.zoom);
        view->setScale();
        const QImage picture = view->getImage();
        EXPECT_EQ(c.size, picture.size());
        EXPECT_LE(qint64(picture.width()) * picture.height(),
                  WorksheetRendererView::C_MAX_PICTURE_PIXELS);
    }
}

TEST_F(WorksheetRendererViewTest, CopyWithoutAPictureLeavesTheClipboard)
{
    addSheet("A 1");
    WorksheetRendererView* view = viewOf("A 1");
    view->teardown();
    Platform::Clipboard::setText("kept");
    view->copy();
    EXPECT_EQ(QString("kept"), Platform::Clipboard::text());
}

TEST_F(WorksheetRendererViewTest, AReleaseOverTheViewIsSignalled)
{
    WorksheetRendererView* view = viewOf("");
    WorksheetRendererView* sender = nullptr;
    QObject::connect(view, &WorksheetRendererView::released,
                     [&](WorksheetRendererView* v) { sender = v; });
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(view, sender);
}

// The save's last step waits, up to its limit, for the view to have fitted
// itself to a resize: a window held on the session would let it wait in vain.
std::atomic<bool> s_viewFitted{false};
std::atomic<bool> s_fittedWhileSaving{false};

int fsyncOnceTheViewHasFitted(int fd)
{
    for (int i = 0; i < 1000 && !s_viewFitted; ++i) {
        boost::this_thread::sleep_for(boost::chrono::milliseconds(10));
    }
    s_fittedWhileSaving = s_viewFitted.load();
    return ::fsync(fd);
}

// A file operation holds the session while it runs; a resize meanwhile fits
// the view at once, and the picture follows once the operation has ended.
TEST_F(WorksheetRendererViewTest, AResizeDuringALongSaveFitsAtOnceAndDrawsOnceItEnds)
{
    addMark(addSheet("A 1"), 0xFF0000FF, {{100, 100}, {1000, 100}});
    WorksheetRendererView* view = viewOf("A 1");
    view->finishDrawing();
    const float before = view->zoom();
    s_viewFitted = false;
    s_fittedWhileSaving = false;
    Corvane::HOST::AtomicFileTarget::systemCalls().fsync = fsyncOnceTheViewHasFitted;
    QTimer::singleShot(0, [&] {
        m_container.resize(300, 400);
        view->viewDidEndLiveResize();
        s_viewFitted = true;
    });
    const std::string path = folder() + "/slow.pelx";
    Platform::LongOperation::run(&m_container, "saving", [&] {
        Corvane::FACADE::Control::getInstance()->actionSaveFile(path);
    });
    Corvane::HOST::AtomicFileTarget::restoreSystemCalls();
    EXPECT_TRUE(s_fittedWhileSaving) << "the window waited for the save";
    EXPECT_LT(view->zoom(), before) << "fitted to the smaller container";

    view->redrawTimer()->fire();
    view->finishDrawing();
    QWidget fresh;
    fresh.resize(m_container.size());
    WorksheetRendererView* drawnAfresh = viewIn(&fresh, "A 1");
    drawnAfresh->finishDrawing();
    EXPECT_EQ(shown(drawnAfresh), shown(view));
}

}  // namespace
