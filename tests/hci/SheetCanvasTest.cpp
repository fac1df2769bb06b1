// The sheet canvas without a widget: how a paint brings in what it shows
// (its stage), that a paint only composes, what its drawing threads read
// while the sheet, the size or the copy changes, the stand-in, the hand-over
// and the editor's selection picture; and the copy of the marks telling an
// edit from a change of the whole. Real drawing threads throughout.
#include "support/PelBuilders.h"

#include "zerOdori/drawing/PictureHandOver.h"
#include "zerOdori/drawing/SheetCanvas.h"
#include "zerOdori/drawing/SheetSnapshot.h"
#include "zerOdori/drawing/SheetTiles.h"

#include "common/pel/Mark.h"
#include "common/pel/WorkSheet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QPainter>

#include <boost/thread/thread.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Corvane::HCI::PictureHandOver;
using Corvane::HCI::SheetCanvas;
using Corvane::HCI::SheetSnapshot;
using Corvane::HCI::SheetTiles;
using Corvane::PEL::MarkPtr;
using Corvane::PEL::Point;
using Corvane::PEL::WorksheetPtr;
using Stage = SheetCanvas::Stage;

const QSizeF C_SHEET(2121, 3000);
const Corvane::PEL::Colour C_BLUE = 0xFF0000FF;
const Corvane::PEL::Colour C_RED = 0xFFFF0000;

MarkPtr addMark(const WorksheetPtr& sheet, Corvane::PEL::Colour colour,
                std::initializer_list<std::pair<int32_t, int32_t>> points, bool selected = false)
{
    const MarkPtr mark = Corvane::TEST::markOf(Corvane::TEST::stroke(points), selected);
    mark->setColour(colour);
    sheet->addMark(mark);
    return mark;
}

// A sheet of `marks` strokes across the whole sheet, each in one of two
// colours; the first `selected` of them selected.
WorksheetPtr sheetOf(int marks, int selected = 0)
{
    const auto sheet = std::make_shared<Corvane::PEL::Worksheet>("A 1");
    for (int i = 0; i < marks; ++i) {
        const int32_t x = (i * 37) % 2000;
        const int32_t y = (i * 53) % 2900;
        addMark(sheet, i % 2 ? C_BLUE : C_RED, {{x, y}, {x + 90, y + 40}, {x + 30, y + 95}},
                i < selected);
    }
    return sheet;
}

// The widget a canvas is shown in, as far as the canvas asks: on screen or
// not, the part of the sheet shown, the pixels to paint again.
class SheetCanvasTest : public ::testing::Test {
protected:
    void TearDown() override { PictureHandOver::clear(); }

    std::unique_ptr<SheetCanvas> canvasOf(SheetCanvas::Layers layers = SheetCanvas::Layers::Marks)
    {
        SheetCanvas::Display display;
        display.visible = [this] { return m_visible; };
        display.shown = [this] { return m_shown; };
        display.changed = [this](const QRect& pixels) { m_changed.push_back(pixels); };
        display.label = [](qreal, qreal) { return SheetCanvas::Label(); };
        return std::make_unique<SheetCanvas>(&m_context, layers, display);
    }

    // The canvas shows the sheet at that size; all of it is shown.
    void show(SheetCanvas& canvas, const WorksheetPtr& sheet, const QSize& pixels)
    {
        m_shown = QRect(QPoint(0, 0), pixels);
        canvas.show(QString::fromStdString(sheet->getId()), C_SHEET, pixels);
        canvas.update(sheet, false);
    }

    // What a paint of the whole canvas shows, without asking for anything.
    static QImage composed(const SheetCanvas& canvas)
    {
        QImage picture(canvas.pixels(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        canvas.paint(painter, QRect(QPoint(0, 0), canvas.pixels()));
        return picture;
    }

    // A paint as the widget makes one: brought in, then composed.
    static QImage painted(SheetCanvas& canvas, bool onScreen)
    {
        canvas.bringIn(QRect(QPoint(0, 0), canvas.pixels()), onScreen);
        return composed(canvas);
    }

    // The picture a canvas drawn afresh shows of the sheet at that size.
    QImage fresh(const WorksheetPtr& sheet, const QSize& pixels,
                 SheetCanvas::Layers layers = SheetCanvas::Layers::Marks)
    {
        const bool visible = m_visible;
        m_visible = false;
        std::unique_ptr<SheetCanvas> canvas = canvasOf(layers);
        show(*canvas, sheet, pixels);
        const QImage picture = painted(*canvas, false);
        m_visible = visible;
        return picture;
    }

    static int whitePixels(const QImage& picture)
    {
        int white = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                white += (picture.pixel(x, y) | 0xFF000000) == qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        return white;
    }

    QObject m_context;
    bool m_visible = true;
    QRect m_shown;
    std::vector<QRect> m_changed;
};

// How a paint brings in what it shows, stage by stage: drawn before it is
// shown, or asked of the drawing threads while something stands in.
TEST_F(SheetCanvasTest, TheStageSaysHowAPaintBringsInWhatItShows)
{
    const WorksheetPtr sheet = sheetOf(300);
    const QSize size(530, 750);
    const QSize larger(1060, 1500);
    const struct {
        const char* name;
        bool visible;
        // From a canvas that shows the sheet, drawn whole at `size`.
        std::function<void(SheetCanvas&)> step;
        Stage stage;
        bool onScreen;
        bool drawnAtOnce;
    } cases[] = {
        {"a sheet newly shown, a frame on screen: white while drawn", true,
         [&](SheetCanvas& c) {
             c.leave(false);
             show(c, sheet, size);
         },
         Stage::NotDrawn, true, false},
        {"a sheet newly shown, a grab: drawn first", true,
         [&](SheetCanvas& c) {
             c.leave(false);
             show(c, sheet, size);
         },
         Stage::NotDrawn, false, true},
        {"another size on screen: the picture before stands in, also in a grab", true,
         [&](SheetCanvas& c) { show(c, sheet, larger); }, Stage::Rescaled, false, false},
        {"another size off screen: drawn first", false,
         [&](SheetCanvas& c) { show(c, sheet, larger); }, Stage::Drawn, true, true},
        {"drawn anew on screen: the picture before stands in", true,
         [&](SheetCanvas& c) { c.update(sheet, true); }, Stage::Redrawing, true, false},
        {"drawn anew, a grab: drawn first", true, [&](SheetCanvas& c) { c.update(sheet, true); },
         Stage::Redrawing, false, true},
        {"drawn anew off screen: drawn first", false,
         [&](SheetCanvas& c) { c.update(sheet, true); }, Stage::Drawn, true, true},
        {"no size yet: a white sheet", true,
         [&](SheetCanvas& c) { c.show("A 1", C_SHEET, QSize()); }, Stage::Empty, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_visible = c.visible;
        std::unique_ptr<SheetCanvas> canvas = canvasOf();
        show(*canvas, sheet, size);
        painted(*canvas, false);
        ASSERT_EQ(Stage::Drawn, canvas->stage());
        c.step(*canvas);
        EXPECT_EQ(c.stage, canvas->stage());
        const int64_t before = canvas->pixelsDrawn();
        const QImage first = painted(*canvas, c.onScreen);
        EXPECT_EQ(c.drawnAtOnce, canvas->pixelsDrawn() > before);
        const bool waits = c.stage != Stage::Empty && !c.drawnAtOnce;
        EXPECT_EQ(waits, canvas->isDrawing()) << "asked of the drawing threads";
        canvas->finish();
        EXPECT_FALSE(canvas->isDrawing());
        if (c.stage == Stage::Empty) {
            EXPECT_EQ(whitePixels(first), first.width() * first.height());
            continue;
        }
        EXPECT_EQ(Stage::Drawn, canvas->stage());
        const QImage done = composed(*canvas);
        EXPECT_EQ(fresh(sheet, canvas->pixels()), done) << "ends as a canvas drawn afresh";
        if (c.drawnAtOnce) {
            EXPECT_EQ(done, first);
        } else if (c.stage == Stage::NotDrawn) {
            EXPECT_EQ(whitePixels(first), first.width() * first.height()) << "white meanwhile";
        } else {
            EXPECT_LT(whitePixels(first), first.width() * first.height())
                << "the picture before meanwhile";
        }
    }
}

// A paint only composes: without bringIn() nothing is drawn or asked for,
// however often it paints; what is missing shows white.
TEST_F(SheetCanvasTest, APaintOnlyComposes)
{
    const WorksheetPtr sheet = sheetOf(100);
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "on screen" : "off screen");
        m_visible = visible;
        std::unique_ptr<SheetCanvas> canvas = canvasOf(SheetCanvas::Layers::MarksAndSelection);
        show(*canvas, sheet, QSize(530, 750));
        const Stage stage = canvas->stage();
        for (int i = 0; i < 3; ++i) {
            const QImage picture = composed(*canvas);
            EXPECT_EQ(whitePixels(picture), picture.width() * picture.height());
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(0, canvas->pixelsDrawn());
        EXPECT_FALSE(canvas->isDrawing());
        EXPECT_EQ(stage, canvas->stage());
        EXPECT_TRUE(canvas->selectionPicture().isNull());
    }
}

// While the drawing threads draw the tiles asked for, the sheet grows, the
// size changes, the copy is made anew, the sheet is left and another shown:
// each stops them before what they read changes, and the picture ends as a
// canvas drawn afresh shows it. (Run under ThreadSanitizer, a change made
// while a thread still read would be told.)
TEST_F(SheetCanvasTest, WhatTheDrawingThreadsReadChangesOnlyOnceTheyAreStopped)
{
    const WorksheetPtr sheet = sheetOf(3000);
    const WorksheetPtr other = sheetOf(500);
    const MarkPtr growing = addMark(sheet, C_BLUE, {{100, 100}});
    m_visible = true;
    std::unique_ptr<SheetCanvas> canvas = canvasOf(SheetCanvas::Layers::MarksAndSelection);
    QSize size(1060, 1500);
    show(*canvas, sheet, size);
    WorksheetPtr shown = sheet;
    int32_t x = 100;
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"new ink",
         [&] {
             growing->addPoint(Point(x += 40, 120));
             canvas->update(shown, false);
         }},
        {"another size",
         [&] {
             size = QSize(1500, 2121);
             show(*canvas, shown, size);
         }},
        {"copied anew", [&] { canvas->update(shown, true); }},
        {"an edit",
         [&] {
             growing->setSelected(true);
             canvas->update(shown, false);
         }},
        {"another sheet",
         [&] {
             canvas->leave(true);
             shown = other;
             show(*canvas, shown, size);
         }},
        {"the sheet again, taken over",
         [&] {
             canvas->leave(true);
             shown = sheet;
             show(*canvas, shown, size);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        painted(*canvas, true);
        // The threads begin once the asking event is done.
        QCoreApplication::processEvents();
        boost::this_thread::sleep_for(boost::chrono::milliseconds(2));
        c.change();
        painted(*canvas, true);
        canvas->finish();
        EXPECT_FALSE(canvas->isDrawing());
        EXPECT_EQ(fresh(shown, size, SheetCanvas::Layers::MarksAndSelection), composed(*canvas));
    }
    // Gone while drawing: the threads end with it.
    painted(*canvas, true);
    QCoreApplication::processEvents();
    canvas.reset();
    QCoreApplication::processEvents();
}

// Stopped (the canvas cleared) while tiles are drawn: nothing drawn after
// comes in; finish() brings in at once all that is asked for.
TEST_F(SheetCanvasTest, NothingComesInOnceClearedAndFinishBringsInTheRest)
{
    const WorksheetPtr sheet = sheetOf(2000);
    m_visible = true;
    std::unique_ptr<SheetCanvas> canvas = canvasOf();
    show(*canvas, sheet, QSize(1060, 1500));
    painted(*canvas, true);
    ASSERT_TRUE(canvas->isDrawing());
    QCoreApplication::processEvents();
    canvas->clear();
    EXPECT_FALSE(canvas->isDrawing());
    const int64_t drawn = canvas->pixelsDrawn();
    m_changed.clear();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        boost::this_thread::sleep_for(boost::chrono::milliseconds(2));
    }
    EXPECT_EQ(drawn, canvas->pixelsDrawn());
    EXPECT_TRUE(m_changed.empty()) << "no tile came in";
    EXPECT_EQ(Stage::Empty, canvas->stage());

    show(*canvas, sheet, QSize(1060, 1500));
    painted(*canvas, true);
    canvas->finish();
    EXPECT_FALSE(canvas->isDrawing());
    EXPECT_EQ(Stage::Drawn, canvas->stage());
    EXPECT_EQ(fresh(sheet, QSize(1060, 1500)), composed(*canvas));
    EXPECT_FALSE(m_changed.empty()) << "each tile painted again as it came in";
}

// A canvas that lets go of a sheet still in the session leaves its picture;
// a canvas that shows that sheet at that size and layer takes it and draws
// nothing; any other size or layer, or a picture larger than a canvas hands
// over, is not taken.
TEST_F(SheetCanvasTest, APictureLeftIsTakenBySheetSizeAndLayer)
{
    const WorksheetPtr sheet = sheetOf(200);
    m_visible = false;
    const QSize small(530, 750);
    const struct {
        const char* name;
        bool handOver;
        QSize size;
        QSize takenAt;
        SheetCanvas::Layers takenBy;
        bool taken;
        std::size_t left;
    } cases[] = {
        {"the same sheet, size and layer", true, small, small, SheetCanvas::Layers::Marks, true, 0},
        {"not handed over", false, small, small, SheetCanvas::Layers::Marks, false, 0},
        {"another size", true, small, QSize(600, 849), SheetCanvas::Layers::Marks, false, 1},
        {"another layer", true, small, small, SheetCanvas::Layers::MarksAndSelection, false, 1},
        {"more tiles than a canvas hands over", true, QSize(2121, 3000), QSize(2121, 3000),
         SheetCanvas::Layers::Marks, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureHandOver::clear();
        std::unique_ptr<SheetCanvas> first = canvasOf();
        show(*first, sheet, c.size);
        const QImage drawn = painted(*first, false);
        first->leave(c.handOver);
        EXPECT_EQ(Stage::Empty, first->stage());
        std::unique_ptr<SheetCanvas> second = canvasOf(c.takenBy);
        show(*second, sheet, c.takenAt);
        const QImage shown = painted(*second, false);
        EXPECT_EQ(c.taken, second->pixelsDrawn() == 0);
        EXPECT_EQ(c.left, PictureHandOver::count()) << "one taken is gone";
        if (c.taken) {
            EXPECT_EQ(drawn, shown);
        }
    }
}

// An edit is drawn again only where the marks it changed lie, before and
// after; the picture is the one a canvas drawn afresh shows. A mark moved
// while selected leaves the editor's base picture as it was.
TEST_F(SheetCanvasTest, AnEditIsDrawnAgainOnlyWhereItChanged)
{
    const QSize size(1060, 1500);
    const qint64 whole = qint64(size.width()) * size.height();
    const struct {
        const char* name;
        SheetCanvas::Layers layers;
        bool selected;
        std::function<void(const MarkPtr&)> edit;
        bool redrawn;
    } cases[] = {
        {"a mark recoloured", SheetCanvas::Layers::Marks, false,
         [](const MarkPtr& m) { m->setColour(0xFF00FF00); }, true},
        {"a mark moved", SheetCanvas::Layers::Marks, false,
         [](const MarkPtr& m) { m->translate(40, 30); }, true},
        {"a mark selected, in the editor", SheetCanvas::Layers::MarksAndSelection, false,
         [](const MarkPtr& m) { m->setSelected(true); }, true},
        {"a selected mark moved, in the editor", SheetCanvas::Layers::MarksAndSelection, true,
         [](const MarkPtr& m) { m->translate(40, 30); }, false},
        {"a selected mark recoloured, in the editor", SheetCanvas::Layers::MarksAndSelection, true,
         [](const MarkPtr& m) { m->setColour(0xFF00FF00); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_visible = true;
        const WorksheetPtr sheet = sheetOf(400);
        const MarkPtr mark = addMark(sheet, C_BLUE, {{1000, 1000}, {1100, 1040}}, c.selected);
        std::unique_ptr<SheetCanvas> canvas = canvasOf(c.layers);
        show(*canvas, sheet, size);
        painted(*canvas, false);
        const int64_t before = canvas->pixelsDrawn();
        c.edit(mark);
        EXPECT_EQ(SheetSnapshot::Change::Edited, canvas->update(sheet, false));
        const int64_t redrawn = canvas->pixelsDrawn() - before;
        EXPECT_EQ(Stage::Drawn, canvas->stage()) << "nothing stands in";
        EXPECT_EQ(c.redrawn, redrawn > 0);
        EXPECT_LT(redrawn, whole / 20) << "only around the mark";
        const QImage shown = painted(*canvas, true);
        EXPECT_EQ(canvas->pixelsDrawn() - before, redrawn) << "nothing more at the paint";
        EXPECT_EQ(fresh(sheet, size, c.layers), shown);
    }
}

// The editor's selection picture after a gesture's edit: on screen the
// picture before stays, under the gesture's transform, while the moved marks
// are drawn on the drawing threads; a grab draws them first; a change of the
// selection that is no gesture's is drawn first too.
TEST_F(SheetCanvasTest, AGesturesEditKeepsTheSelectionsPictureUnderItsTransformUntilDrawn)
{
    const QSize size(1060, 1500);
    const qreal sx = size.width() / C_SHEET.width();
    const qreal sy = size.height() / C_SHEET.height();
    // The pixels not white along a row of the sheet from x0 to x1.
    const auto inkAlong = [&](const QImage& picture, int x0, int x1, int y) {
        int ink = 0;
        for (int x = qRound(x0 * sx); x <= qRound(x1 * sx); ++x) {
            ink += (picture.pixel(x, qRound(y * sy)) | 0xFF000000) != qRgb(255, 255, 255) ? 1 : 0;
        }
        return ink;
    };
    const auto selectionOf = [&](const SheetCanvas& canvas) {
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.scale(sx, sy);
        canvas.paintSelection(painter, std::nullopt, 1.0);
        return picture;
    };
    const struct {
        const char* name;
        bool gesture;
        bool onScreen;
        bool waits;
    } cases[] = {
        {"a gesture, a frame on screen", true, true, true},
        {"a gesture, a grab", true, false, false},
        {"no gesture", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_visible = true;
        const WorksheetPtr sheet = sheetOf(300);
        addMark(sheet, C_RED, {{1000, 1000}, {1400, 1000}}, true);
        std::unique_ptr<SheetCanvas> canvas = canvasOf(SheetCanvas::Layers::MarksAndSelection);
        show(*canvas, sheet, size);
        painted(*canvas, true);
        canvas->finish();
        const QImage before = canvas->selectionPicture();
        ASSERT_FALSE(before.isNull());
        const int64_t drawn = canvas->pixelsDrawn();
        const QTransform moved = QTransform::fromTranslate(200, 300);
        if (c.gesture) {
            canvas->selectionMoves(moved);
        }
        sheet->translateSelectedMarks(200, 300);
        canvas->update(sheet, false);
        painted(*canvas, c.onScreen);
        EXPECT_EQ(drawn, canvas->pixelsDrawn()) << "the base picture stays as it was";
        EXPECT_EQ(c.waits, canvas->isDrawing());
        EXPECT_EQ(c.waits, before.cacheKey() == canvas->selectionPicture().cacheKey())
            << "the picture before, not drawn again";
        if (c.waits) {
            // The dashes lie where the moved stroke lies, not where it was.
            const QImage shown = selectionOf(*canvas);
            EXPECT_GT(inkAlong(shown, 1200, 1600, 1300), 20);
            EXPECT_EQ(0, inkAlong(shown, 1000, 1400, 1000));
        }
        canvas->finish();
        EXPECT_FALSE(canvas->isDrawing());
        std::unique_ptr<SheetCanvas> afresh = canvasOf(SheetCanvas::Layers::MarksAndSelection);
        show(*afresh, sheet, size);
        painted(*afresh, false);
        EXPECT_EQ(afresh->selectionPicture(), canvas->selectionPicture());
        EXPECT_EQ(selectionOf(*afresh), selectionOf(*canvas));
    }
}

// The copy of the marks tells an edit of the same sheet, with the boxes of
// the marks it changed by how they are drawn, from a change of the whole.
TEST(SheetSnapshotTest, AnEditTellsTheBoxesOfTheMarksItChanged)
{
    using Corvane::TEST::str;
    const struct {
        const char* name;
        std::function<void(const WorksheetPtr&, const MarkPtr&, const MarkPtr&)> edit;
        SheetSnapshot::Change change;
        const char* unselected;
        const char* selected;
    } cases[] = {
        {"an unselected mark moved", [](auto&, auto& a, auto&) { a->translate(10, 0); },
         SheetSnapshot::Change::Edited, "(100, 100)-(200, 100) (110, 100)-(210, 100) ", ""},
        {"a selected mark recoloured", [](auto&, auto&, auto& b) { b->setColour(C_RED); },
         SheetSnapshot::Change::Edited, "", "(300, 300)-(400, 300) (300, 300)-(400, 300) "},
        {"a mark selected", [](auto&, auto& a, auto&) { a->setSelected(true); },
         SheetSnapshot::Change::Edited, "(100, 100)-(200, 100) ", "(100, 100)-(200, 100) "},
        {"the selected marks removed", [](auto& s, auto&, auto&) { s->removeSelectedMarks(); },
         SheetSnapshot::Change::Edited, "", "(300, 300)-(400, 300) "},
        {"a mark added",
         [](auto& s, auto&, auto&) {
             addMark(s, C_BLUE, {{5, 5}, {9, 9}});
         },
         SheetSnapshot::Change::Grew, "", ""},
        {"the marks in another order",
         [](auto& s, auto& a, auto& b) {
             s->setMarks(std::make_shared<Corvane::PEL::MarkSeq>(Corvane::PEL::MarkSeq{b, a}));
         },
         SheetSnapshot::Change::Whole, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sheet = std::make_shared<Corvane::PEL::Worksheet>("A 1");
        const MarkPtr a = addMark(sheet, C_BLUE, {{100, 100}, {200, 100}});
        const MarkPtr b = addMark(sheet, C_BLUE, {{300, 300}, {400, 300}}, true);
        SheetSnapshot snapshot;
        snapshot.refresh(sheet, nullptr);
        c.edit(sheet, a, b);
        SheetSnapshot::Changed changed;
        EXPECT_EQ(c.change, snapshot.refresh(sheet, &changed));
        std::string unselected;
        std::string selected;
        for (const auto& box : changed.unselected) {
            unselected += str(box) + " ";
        }
        for (const auto& box : changed.selected) {
            selected += str(box) + " ";
        }
        EXPECT_EQ(c.unselected, unselected);
        EXPECT_EQ(c.selected, selected);
    }
}

}  // namespace
