#include "support/AppSheetFixture.h"

#include "zerOdori/CorvaneClipView.h"
#include "zerOdori/WorksheetRendererView.h"
#include "zerOdori/platform/Clipboard.h"
#include "zerOdori/platform/SceneTimer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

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
        auto* view = new WorksheetRendererView(&m_container);
        view->awakeFromNib();
        view->setNewWorkSheet(id);
        return view;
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

// While a pen writes, a tick draws only the new points: the picture is that
// of a whole redraw, but for the edge of the joint between the two pieces.
TEST_F(WorksheetRendererViewTest, APenWritingIsDrawnAsAWholeRedrawWouldDrawIt)
{
    const auto sheet = addSheet("A 1");
    addMark(sheet, 0xFFFF0000, {{50, 50}, {50, 900}});
    const auto writing = addMark(sheet, 0xFF0000FF, {{100, 100}, {400, 300}});
    WorksheetRendererView* view = viewOf("A 1", QSize(2121, 3000));
    writing->addPoint(Corvane::PEL::Point(800, 200));
    writing->addPoint(Corvane::PEL::Point(900, 700));
    view->timerTick();
    const QImage grown = view->getImage();
    view->redraw(true);
    const QImage whole = view->getImage();
    int differing = 0;
    for (int y = 0; y < 1000; ++y) {
        for (int x = 0; x < 1000; ++x) {
            const QRgb a = grown.pixel(x, y);
            const QRgb b = whole.pixel(x, y);
            const int d = qMax(qAbs(qRed(a) - qRed(b)),
                               qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
            differing += d > 0 ? 1 : 0;
            ASSERT_LT(d, 80) << x << "," << y;
        }
    }
    EXPECT_LT(differing, 30);
    EXPECT_EQ("0,0,255,255", rgba(grown.pixel(850, 450)));
}

// A mark that grows under a later one is redrawn whole, so the later one
// stays on top where they cross.
TEST_F(WorksheetRendererViewTest, AMarkGrowingUnderALaterOneStaysUnderIt)
{
    const auto sheet = addSheet("A 1");
    const auto under = addMark(sheet, 0xFF0000FF, {{100, 500}, {300, 500}});
    addMark(sheet, 0xFFFF0000, {{600, 100}, {600, 900}});
    WorksheetRendererView* view = viewOf("A 1", QSize(2121, 3000));
    under->addPoint(Corvane::PEL::Point(1000, 500));
    view->timerTick();
    EXPECT_EQ("255,0,0,255", rgba(view->getImage().pixel(600, 500)));
    EXPECT_EQ("0,0,255,255", rgba(view->getImage().pixel(800, 500)));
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

// At the highest zoom the image is capped and shown scaled up: the same
// picture, the same image units.
TEST_F(WorksheetRendererViewTest, TheImageIsCappedAtHighZoom)
{
    const auto sheet = addSheet("A 1");
    addMark(sheet, 0xFF0000FF, {{0, 1000}, {2121, 1000}});
    WorksheetRendererView* view = viewOf("A 1");
    view->setZoom(3.99f);
    view->setScale();
    view->redraw(true);
    EXPECT_EQ(QSize(qRound(2121 * 3.99), qRound(3000 * 3.99)), view->size());
    const QImage image = view->getImage();
    EXPECT_LE(qint64(image.width()) * image.height(), WorksheetRendererView::C_MAX_IMAGE_PIXELS);
    const float scale = view->imageScale();
    EXPECT_LT(scale, 3.99f);
    EXPECT_EQ("0,0,255,255", rgba(image.pixel(1000 * scale, qRound(1000 * scale))));
    const QPointF sheetPoint =
        view->viewToSheet(QPointF(view->width() / 2.0, view->height() / 2.0));
    EXPECT_NEAR(1500, sheetPoint.y(), 1.0);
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

}  // namespace
