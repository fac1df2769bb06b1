/*
 * Paints selection decorations through MarkRenderer into an off-screen image and checks three
 * results: the pixels, the grabber squares kept for hit tests, and the conversions between image
 * and sheet units. Drawing and hit testing depend on each other: renderResize() and renderRotate()
 * leave the squares that selectGrabber() searches afterwards, so these tests draw first. The
 * helper Drawn holds the renderer and its image together for that reason.
 */
#include "zerOdori/drawing/MarkRenderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

namespace {

using Corvane::HCI::MarkRenderer;
using Corvane::PEL::BoundingBox;
using Corvane::PEL::Point;

BoundingBox box(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    return BoundingBox(Point(x0, y0), Point(x1, y1));
}

// Draws the decoration into a white image at zoom 1 and keeps the renderer.
struct Drawn {
    explicit Drawn(float zoom = 1.0f) : image(1200, 1200, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::white);
        // The second value is the image's height, which the renderer uses to turn the vertical
        // axis over, as the conversion test shows.
        renderer.setZoomTransform(zoom, 1200);
    }
    template <typename Draw>
    Drawn& draw(const Draw& drawing)
    {
        // The painter lives only for this call, so painting has ended when a test reads the
        // pixels.
        QPainter painter(&image);
        drawing(painter);
        return *this;
    }
    MarkRenderer renderer;
    QImage image;
};

// The envelope is the box grown by 1, here 99 to 101 across. Each square is 40 wide and starts 20
// before its centre: 99 - 20 = 79 and 101 - 20 = 81. The middle is computed by halving both edges
// separately, 50 + 49 = 99, where halving their sum would give 100.
TEST(MarkRendererTest, GrabbersOfAOnePointBoxAreCentredAsTheDivisionsGive)
{
    Drawn d;
    d.draw([&](QPainter& p) { d.renderer.renderResize(p, box(100, 200, 100, 200)); });
    // mx = 101 / 2 + 99 / 2 = 99, my = 201 / 2 + 199 / 2 = 199.
    const std::vector<QRect> expected = {
        {79, 179, 40, 40}, {79, 181, 40, 40}, {81, 181, 40, 40}, {81, 179, 40, 40},
        {79, 179, 40, 40}, {79, 181, 40, 40}, {81, 179, 40, 40}, {79, 179, 40, 40},
    };
    EXPECT_EQ(expected, d.renderer.grabberRects());
    // Kinds count clockwise from the top-left corner, 0 to 7, so corners are even and sides odd.
    // The list keeps the drawing order, with the four corners before the four sides, and the first
    // match wins.
    EXPECT_EQ((std::vector<int>{0, 6, 4, 2, 7, 5, 3, 1}), d.renderer.grabberKinds());
    EXPECT_EQ(0, d.renderer.selectGrabber(QPointF(90, 190)))
        << "every square holds it: corners first";
}

TEST(MarkRendererTest, SelectGrabberTakesLeftAndTopEdgesOnly)
{
    Drawn d;
    d.draw([&](QPainter& p) { d.renderer.renderResize(p, box(100, 100, 500, 500)); });
    // Top-left square (79, 79)-(119, 119); right square (481, 279)-(521, 319).
    const struct {
        const char* name;
        QPointF point;
        int kind;
    } cases[] = {
        {"top-left, its left and top edges", {79, 79}, 0},
        {"top-left, just inside the right edge", {118.9, 100}, 0},
        {"top-left, its right edge", {119, 100}, -1},
        {"top-left, its bottom edge", {100, 119}, -1},
        {"bottom-right", {500, 500}, 4},
        {"right side", {500, 300}, 3},
        {"top side", {300, 80}, 1},
        {"bottom side", {300, 520}, 5},
        {"left side", {80, 300}, 7},
        {"bottom-left", {90, 510}, 6},
        {"top-right", {510, 90}, 2},
        {"inside the envelope", {300, 300}, -1},
    };
    // The squares are half-open: one from 79 with a width of 40 holds 79 and 118.9 but not 119.
    // The point (300, 300) lies within the box, yet in no square, and so gives -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kind, d.renderer.selectGrabber(c.point));
    }
}

TEST(MarkRendererTest, RotateOffersOnlyTheSideGrabbers)
{
    Drawn d;
    d.draw([&](QPainter& p) { d.renderer.renderRotate(p, box(100, 100, 500, 500)); });
    EXPECT_EQ((std::vector<int>{7, 5, 3, 1}), d.renderer.grabberKinds());
    // This point would hit the top-left corner square after renderResize().
    EXPECT_EQ(-1, d.renderer.selectGrabber(QPointF(100, 100)));
    EXPECT_EQ(3, d.renderer.selectGrabber(QPointF(500, 300)));
}

// The press is matched in sheet units: image points are divided by the zoom.
TEST(MarkRendererTest, SelectGrabberConvertsImageUnitsByTheZoom)
{
    Drawn d(0.5f);
    d.draw([&](QPainter& p) { d.renderer.renderResize(p, box(100, 100, 500, 500)); });
    // 250 / 0.5 = 500, which lies in the bottom-right square from 481 to 521. The second point
    // becomes 1000 and is beyond every square.
    EXPECT_EQ(4, d.renderer.selectGrabber(QPointF(250, 250)));
    EXPECT_EQ(-1, d.renderer.selectGrabber(QPointF(500, 500)));
}

TEST(MarkRendererTest, DecorationsPaintInTheirColours)
{
    Drawn d;
    d.draw([&](QPainter& p) {
        d.renderer.renderResize(p, box(200, 200, 600, 600));
        d.renderer.renderBanding(p, box(800, 800, 1000, 1000));
    });
    const QImage& image = d.image;
    EXPECT_EQ(qRgb(0, 0, 255), image.pixel(200, 200)) << "a grabber is filled blue";
    // The side squares lie along the edges of the box, so its middle shows the fill alone. Half of
    // cyan over white halves the red, 255 to about 127, and leaves green and blue full.
    const QRgb inside = image.pixel(400, 400);
    EXPECT_NEAR(127, qRed(inside), 1) << "half-transparent cyan";
    EXPECT_EQ(255, qGreen(inside));
    EXPECT_EQ(255, qBlue(inside));
    // The band's outline is the box grown by 1, dashed red.
    int red = 0;
    for (int x = 800; x < 1000; ++x) {
        // A low green value tells red from the white background, which is also full in red. Of the
        // 200 pixels some must be red, but not all.
        const QRgb p = image.pixel(x, 799);
        red += qRed(p) == 255 && qGreen(p) < 40 ? 1 : 0;
    }
    EXPECT_GT(red, 60);
    EXPECT_LT(red, 200) << "dashed, not solid";
    // The middle of the band stays white: it has an outline and no fill.
    EXPECT_EQ(qRgb(255, 255, 255), image.pixel(900, 900));
}

TEST(MarkRendererTest, ConversionsTruncateTowardZero)
{
    MarkRenderer renderer;
    renderer.setZoomTransform(2.0f, 100);
    EXPECT_EQ(0, renderer.toCorvane(-1)) << "-0.5 becomes 0";
    EXPECT_EQ(3, renderer.toCorvane(7));
    EXPECT_EQ(14, renderer.toNative(7));
    const Point pel = renderer.convertPointToPel(QPointF(7.9, -3.0));
    // 7.9 / 2 = 3.95 becomes 3, and -3 / 2 = -1.5 becomes -1, not -2. convertPointToPoint() below
    // keeps the fractions.
    EXPECT_EQ(3, pel.x());
    EXPECT_EQ(-1, pel.y());
    EXPECT_EQ(QPointF(3.95, -1.5), renderer.convertPointToPoint(QPointF(7.9, -3.0)));
    EXPECT_EQ(QPointF(14, 6), renderer.convertPelPoint(Point(7, 3)));
    // Towards the image the fraction is dropped before the multiplication: 7.9 becomes 7 and then
    // 14, not 15. The size of a rectangle is treated the same way, 5.9 to 5 to 10.
    EXPECT_EQ(QPointF(14, 6), renderer.convertNSPoint(QPointF(7.9, 3.9)));
    EXPECT_EQ(QRectF(14, 6, 10, 4), renderer.convertNSRect(QRectF(7.9, 3.9, 5.9, 2.5)));
    // The flip keeps x and turns y into the height less y: 100 - 10 = 90.
    EXPECT_EQ(QPointF(5, 90), renderer.toCorvaneOriginXform().map(QPointF(5, 10)));
    // Here the right and bottom edges count as inside, unlike in the squares that selectGrabber()
    // tests.
    EXPECT_TRUE(MarkRenderer::rectContains(QRectF(0, 0, 10, 10), QPointF(10, 10)));
    EXPECT_FALSE(MarkRenderer::rectContains(QRectF(0, 0, 10, 10), QPointF(10.5, 10)));
}

}  // namespace
