#include "support/EditorFixture.h"
#include "support/PelBuilders.h"

#include "zerOdori/drawing/GrabberKind.h"
#include "zerOdori/platform/MainWindowFrame.h"

#include "common/pel/Mark.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Corvane::HCI::EditorScene;
using Corvane::HCI::WorksheetEditorView;
using Corvane::PEL::BoundingBox;
using Corvane::PEL::MarkPtr;
using Corvane::PEL::Point;
using Corvane::PEL::WorksheetPtr;
using Corvane::TEST::str;

// One sheet "A 1" with three marks: two short horizontal strokes side by side
// and one 400 by 100 stroke below them.
class WorksheetEditorViewTest : public Corvane::TEST::EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        addSheet("A 1", 100);
        rebuild(Point(500, 500), Point(900, 600));
        FACADE().actionResetUndo();
        m_page = &openEditor();
    }

    static Corvane::FACADE::Control& FACADE() { return *Corvane::FACADE::Control::getInstance(); }

    // The marks anew on the live sheet, the wide one from a to b.
    void rebuild(const Point& a, const Point& b)
    {
        m_sheet = liveSheet("A 1");
        m_sheet->setMarks(std::make_shared<Corvane::PEL::MarkSeq>());
        m_left = addMark(m_sheet, 0xFF0000FF, {{200, 200}, {300, 200}});
        m_right = addMark(m_sheet, 0xFF0000FF, {{400, 200}, {500, 200}});
        m_wide = addMark(m_sheet, 0xFF0000FF, {{a.x(), a.y()}, {b.x(), b.y()}});
    }

    std::string selection() const
    {
        std::string out;
        for (const MarkPtr& m : {m_left, m_right, m_wide}) {
            out += m->isSelected() ? "1" : "0";
        }
        return out;
    }

    void selectOnly(const MarkPtr& mark)
    {
        m_page->handleSelect();
        click(at(mark->getPoints()[0]));
        ASSERT_TRUE(mark->isSelected());
    }

    // Redraws, so that the grabbers of the tool are recorded, then the
    // grabber's centre: the middle of its square.
    QPoint grabber(int kind)
    {
        view().redraw(true);
        const auto& kinds = view().markRenderer()->grabberKinds();
        const auto& rects = view().markRenderer()->grabberRects();
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i] == kind) {
                const QRect& r = rects[i];
                return at(Point(r.x() + r.width() / 2, r.y() + r.height() / 2));
            }
        }
        ADD_FAILURE() << "no grabber " << kind;
        return QPoint();
    }

    WorksheetPtr m_sheet;
    MarkPtr m_left;
    MarkPtr m_right;
    MarkPtr m_wide;
    EditorScene* m_page = nullptr;
};

TEST_F(WorksheetEditorViewTest, ClicksSelectByTheModifierRules)
{
    const struct {
        const char* what;
        int mark;  // 0 left, 1 right, 2 wide; -1 empty paper
        Qt::KeyboardModifiers modifiers;
        const char* before;
        const char* after;
    } cases[] = {
        {"plain click replaces", 1, Qt::NoModifier, "100", "010"},
        {"ctrl-click adds", 1, Qt::ControlModifier, "100", "110"},
        {"ctrl-shift-click adds", 1, Qt::ControlModifier | Qt::ShiftModifier, "110", "110"},
        {"shift-click flips on", 1, Qt::ShiftModifier, "100", "110"},
        {"shift-click flips off", 1, Qt::ShiftModifier, "110", "100"},
        {"plain click on paper clears", -1, Qt::NoModifier, "110", "000"},
        {"shift-click on paper keeps", -1, Qt::ShiftModifier, "110", "110"},
        {"ctrl-click on paper keeps", -1, Qt::ControlModifier, "110", "110"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MarkPtr marks[] = {m_left, m_right, m_wide};
        for (std::size_t i = 0; i < 3; ++i) {
            marks[i]->setSelected(c.before[i] == '1');
        }
        const Point where = c.mark >= 0 ? marks[c.mark]->getPoints()[0] : Point(1500, 2500);
        // Within the tolerance of 22 sheet units, above the stroke.
        click(at(Point(where.x() + 10, where.y() - 15)), c.modifiers);
        EXPECT_EQ(c.after, selection());
        EXPECT_EQ(c.mark >= 0, view().isTranslating()) << "a hit arms a move";
        EXPECT_EQ(c.mark < 0, view().isBanding()) << "paper starts a band";
    }
    EXPECT_FALSE(Corvane::FACADE::Model::getInstance()->canUndo()) << "selection takes no snapshot";
}

TEST_F(WorksheetEditorViewTest, BandsSelectWhatTheyCross)
{
    const struct {
        const char* what;
        Point from;
        Point to;
        Qt::KeyboardModifiers modifiers;
        const char* before;
        const char* after;
    } cases[] = {
        {"a band replaces", Point(150, 150), Point(350, 250), Qt::NoModifier, "011", "100"},
        {"dragged up and left", Point(550, 250), Point(350, 150), Qt::NoModifier, "100", "010"},
        {"ctrl makes no difference", Point(150, 150), Point(350, 250), Qt::ControlModifier, "011",
         "100"},
        {"shift flips what it catches", Point(150, 150), Point(550, 250), Qt::ShiftModifier, "101",
         "011"},
        {"a band over paper clears", Point(1500, 1500), Point(1600, 1600), Qt::NoModifier, "111",
         "000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t i = 0; i < 3; ++i) {
            const MarkPtr marks[] = {m_left, m_right, m_wide};
            marks[i]->setSelected(c.before[i] == '1');
        }
        m_page->handleSelect();
        // Shift or Ctrl at the press keep the selection for the band.
        drag(at(c.from), at(c.to), c.modifiers);
        EXPECT_EQ(c.after, selection());
        EXPECT_TRUE(view().isBanding()) << "the band stays drawn until the next press";
    }
}

TEST_F(WorksheetEditorViewTest, AReleaseAtThePressMakesNoBand)
{
    m_left->setSelected(true);
    const QPoint paper = at(Point(1500, 2500));
    mouse(QEvent::MouseButtonPress, paper, Qt::ShiftModifier);
    mouse(QEvent::MouseMove, paper, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonRelease, paper, Qt::ShiftModifier);
    EXPECT_EQ("100", selection());
}

TEST_F(WorksheetEditorViewTest, ADragMovesTheSelectionByTheDragWithOneSnapshot)
{
    selectOnly(m_wide);
    // 50 view units at zoom 0.5 (through the frame's inset) are 100 sheet units.
    const QPoint from = at(Point(700, 550));
    drag(from, from + QPoint(50, -25));
    EXPECT_EQ("(600, 450)-(1000, 550)", str(envelope(m_wide)));
    EXPECT_EQ("(200, 200)-(300, 200)", str(envelope(m_left))) << "unselected marks stay";
    EXPECT_FALSE(view().isTranslating());
    EXPECT_TRUE(Corvane::FACADE::Model::getInstance()->getSession()->isUpdated());
    EXPECT_EQ(1, undoDepth());
}

TEST_F(WorksheetEditorViewTest, AClickAloneCommitsNothing)
{
    selectOnly(m_wide);
    click(at(Point(700, 550)));
    EXPECT_EQ("(500, 500)-(900, 600)", str(envelope(m_wide)));
    EXPECT_EQ(0, undoDepth());
    m_page->handleResize();
    click(grabber(Corvane::HCI::GrabberRight));
    EXPECT_FALSE(view().isResizing()) << "a click on a grabber ends the gesture";
    EXPECT_EQ("(500, 500)-(900, 600)", str(envelope(m_wide)));
    EXPECT_EQ(0, undoDepth());
}

TEST_F(WorksheetEditorViewTest, ADragOffTheSheetIsRefused)
{
    selectOnly(m_left);
    const QPoint from = at(Point(250, 200));
    drag(from, from + QPoint(-150, 0));
    EXPECT_EQ("(200, 200)-(300, 200)", str(envelope(m_left)));
    EXPECT_FALSE(Corvane::FACADE::Model::getInstance()->getSession()->isUpdated());
    EXPECT_EQ(0, undoDepth());
}

// Resizing scales about the selection's centre: the grabber's drag is the
// change of size, half of it on each side.
TEST_F(WorksheetEditorViewTest, GrabbersResizeAboutTheCentre)
{
    const struct {
        const char* what;
        int grabber;
        QPoint by;  // view units; 50 are 100 sheet units
        const char* envelope;
        int snapshots;
    } cases[] = {
        {"right grabber outward", Corvane::HCI::GrabberRight, QPoint(50, 0),
         "(450, 500)-(950, 600)", 1},
        {"left grabber inward", Corvane::HCI::GrabberLeft, QPoint(50, 0), "(550, 500)-(850, 600)",
         1},
        {"bottom grabber down", Corvane::HCI::GrabberBottom, QPoint(0, 25), "(500, 475)-(900, 625)",
         1},
        {"top-left corner out", Corvane::HCI::GrabberTopLeft, QPoint(-50, -25),
         "(450, 475)-(950, 625)", 1},
        {"a factor of zero is refused", Corvane::HCI::GrabberLeft, QPoint(200, 0),
         "(500, 500)-(900, 600)", 0},
        {"a factor below zero is refused", Corvane::HCI::GrabberRight, QPoint(-250, 0),
         "(500, 500)-(900, 600)", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rebuild(Point(500, 500), Point(900, 600));
        selectOnly(m_wide);
        m_page->handleResize();
        const QPoint from = grabber(c.grabber);
        drag(from, from + c.by);
        EXPECT_EQ(c.envelope, str(envelope(m_wide)));
        EXPECT_FALSE(view().isResizing());
        EXPECT_EQ(c.snapshots, undoDepth());
    }
}

// A quarter circle from the top grabber: to the right turns clockwise on the
// screen, to the left counter-clockwise. The bottom grabber follows the same
// rule, so dragged to the right it turns clockwise, its edge moving against
// the drag. The centre is a point the mouse can reach, so that a release
// there is exact.
TEST_F(WorksheetEditorViewTest, SideGrabbersRotateByTheSideOfTheDrag)
{
    const Point c = sheetAt(at(Point(1000, 1500)));
    const struct {
        const char* what;
        int grabber;
        int dx;  // end: the centre plus (dx, 0) times the radius
        bool turns;
        Point first;  // where the stroke's first point goes
    } cases[] = {
        {"top dragged right: clockwise", Corvane::HCI::GrabberTop, 1, true,
         Point(c.x() + 50, c.y() - 200)},
        {"top dragged left: counter-clockwise", Corvane::HCI::GrabberTop, -1, true,
         Point(c.x() - 50, c.y() + 200)},
        {"bottom dragged right: clockwise", Corvane::HCI::GrabberBottom, 1, true,
         Point(c.x() + 50, c.y() - 200)},
        {"released at the centre: no angle", Corvane::HCI::GrabberTop, 0, false,
         Point(c.x() - 200, c.y() - 50)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        rebuild(Point(c.x() - 200, c.y() - 50), Point(c.x() + 200, c.y() + 50));
        selectOnly(m_wide);
        m_page->handleRotate();
        const QPoint from = grabber(k.grabber);
        const Point o = sheetAt(from);
        const int radius = std::abs(c.y() - o.y());
        const QPoint to = k.dx == 0 ? at(c) : at(Point(c.x() + k.dx * radius, c.y()));
        drag(from, to);
        const Point first = m_wide->getPoints()[0];
        // Within a few degrees: the mouse lands on whole pixels of two sheet units.
        EXPECT_NEAR(k.first.x(), first.x(), 12) << str(first);
        EXPECT_NEAR(k.first.y(), first.y(), 12) << str(first);
        EXPECT_EQ(k.turns ? 1 : 0, undoDepth());
    }
}

// The preview at exactly a quarter turn, either way and at a small zoom too,
// shows the selected stroke turned (it once showed the envelope alone). The
// press, the centre and the drag's end are chosen so that the angle is
// exactly a right one.
TEST_F(WorksheetEditorViewTest, AQuarterTurnPreviewShowsTheTurnedStroke)
{
    const struct {
        float zoom;
        int side;
        const char* what;
    } cases[] = {
        {0.5f, 1, "zoom 0.5, clockwise"},
        {0.5f, -1, "zoom 0.5, counter-clockwise"},
        {0.2f, 1, "zoom 0.2, clockwise"},
        {0.2f, -1, "zoom 0.2, counter-clockwise"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int side = c.side;
        view().setZoom(c.zoom);
        view().setScale();
        // The sheet points that view pixels near (1000, 1400) land on.
        std::map<std::pair<int, int>, QPoint> reachable;
        const QPoint around = at(Point(1000, 1400));
        for (int dy = -40; dy <= 40; ++dy) {
            for (int dx = -40; dx <= 40; ++dx) {
                const Point q = sheetAt(around + QPoint(dx, dy));
                reachable.emplace(std::make_pair(q.x(), q.y()), around + QPoint(dx, dy));
            }
        }
        int r = 0;
        QPoint from;
        QPoint to;
        Point o(0, 0);
        for (auto start = reachable.begin(); start != reachable.end() && r == 0; ++start) {
            for (int k = 32; k <= 70 && r == 0; ++k) {
                const auto end = reachable.find(
                    std::make_pair(start->first.first + side * k, start->first.second + k));
                if (end != reachable.end()) {
                    r = k;
                    from = start->second;
                    to = end->second;
                    o = Point(start->first.first, start->first.second);
                }
            }
        }
        ASSERT_NE(0, r) << "no end the mouse can reach exactly";
        const Point m(o.x(), o.y() + r);
        rebuild(Point(m.x() - 200, m.y() - 50), Point(m.x() + 200, m.y() + 50));
        selectOnly(m_wide);
        m_page->handleRotate();
        mouse(QEvent::MouseButtonPress, from);
        ASSERT_TRUE(view().isRotating());
        mouse(QEvent::MouseMove, to);
        view().timerTick();
        const QImage shown = view().QWidget::grab().toImage();
        // Along the turned stroke, away from where it lies unturned: from
        // (m.x + 50, m.y - 200) towards the centre. The stroke's grey lies
        // under the envelope's half-transparent cyan, which alone over white
        // leaves red at 128.
        int grey = 0;
        for (int t = 0; t < 10; ++t) {
            const QPoint p = at(Point(m.x() + 50 - 5 * t, m.y() - 200 + 20 * t));
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const QRgb c = shown.pixel(p + QPoint(dx, dy));
                    grey += qRed(c) < 110 && qBlue(c) < 230 ? 1 : 0;
                }
            }
        }
        EXPECT_GT(grey, 10);
        mouse(QEvent::MouseButtonRelease, from);
    }
}

TEST_F(WorksheetEditorViewTest, OnlyTheSideGrabbersRotate)
{
    selectOnly(m_wide);
    m_page->handleRotate();
    view().redraw(true);
    EXPECT_EQ((std::vector<int>{7, 5, 3, 1}), view().markRenderer()->grabberKinds());
    mouse(QEvent::MouseButtonPress, at(Point(479, 479)));
    EXPECT_EQ(Corvane::HCI::GrabberNone, view().pressedGrabber());
    EXPECT_FALSE(view().isRotating());
}

// A view whose scene is no editor page has no tool: the mouse does nothing.
TEST_F(WorksheetEditorViewTest, WithoutItsPageTheMouseDoesNothing)
{
    QWidget holder;
    holder.resize(600, 800);
    auto* alone = new WorksheetEditorView(QRect(0, 0, 600, 800), nullptr, &holder);
    alone->setNewWorkSheet("A 1");
    const QPointF p = alone->insetRect().topLeft() +
                      QPointF(m_left->getPoints()[0].x(), m_left->getPoints()[0].y()) *
                          (alone->insetRect().width() / alone->getSize().width());
    for (const QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, p, alone->mapToGlobal(p), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(alone, &event);
    }
    EXPECT_EQ("000", selection());
    EXPECT_FALSE(alone->isBanding() || alone->isTranslating());
}

TEST_F(WorksheetEditorViewTest, LeavingTheViewEndsTheGesture)
{
    selectOnly(m_wide);
    mouse(QEvent::MouseButtonPress, at(Point(700, 550)));
    mouse(QEvent::MouseMove, at(Point(800, 550)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view(), &leave);
    EXPECT_FALSE(view().isMouseDown() || view().isTranslating());
    EXPECT_EQ(-1.0, view().lastPoint().x());
    mouse(QEvent::MouseButtonRelease, at(Point(800, 550)));
    EXPECT_EQ("(500, 500)-(900, 600)", str(envelope(m_wide)));
}

// The preview shows the drag on the drawing; the marks change at release.
TEST_F(WorksheetEditorViewTest, TheMovePreviewDrawsTheSelectionAtTheDrag)
{
    selectOnly(m_wide);
    const QPoint from = at(Point(700, 550));
    mouse(QEvent::MouseButtonPress, from);
    mouse(QEvent::MouseMove, from + QPoint(50, 0));
    view().redraw(true);
    const auto t = view().translateTransform();
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(QPointF(100, 0), t->map(QPointF(0, 0)));
    EXPECT_EQ("(500, 500)-(900, 600)", str(envelope(m_wide))) << "nothing moves before the release";
    const QImage image = view().getImage();
    const QPointF moved = QPointF(1000, 600) * view().zoom();
    EXPECT_NE(qRgb(255, 255, 255), image.pixel(moved.toPoint() - QPoint(1, 1)) | 0xFF000000)
        << "the selected stroke is drawn at its previewed place";
}

// A move paints the selection's picture where the mouse is and strokes
// nothing: the base picture is not drawn while the mouse moves; the marks are
// drawn again once the gesture ends. The editor's tick finds nothing to do.
TEST_F(WorksheetEditorViewTest, ADragMovesTheSelectionLayerAndStrokesNothing)
{
    selectOnly(m_wide);
    const QPoint from = at(Point(700, 550));
    mouse(QEvent::MouseButtonPress, from);
    view().QWidget::grab();
    const int64_t drawn = view().pixelsDrawn();
    const int count = view().drawCount();
    const QImage layer = view().selectionPicture();
    ASSERT_FALSE(layer.isNull());
    QImage frame;
    for (int step = 1; step <= 5; ++step) {
        mouse(QEvent::MouseMove, from + QPoint(10 * step, 0));
        view().timerTick();
        frame = view().QWidget::grab().toImage();
    }
    EXPECT_EQ(drawn, view().pixelsDrawn()) << "no tile drawn while dragging";
    EXPECT_EQ(count, view().drawCount());
    EXPECT_EQ(layer, view().selectionPicture()) << "the same picture, moved";
    // The stroke's end at (900, 600) is shown 50 view pixels to the right.
    const QPoint end = at(Point(900, 600)) + QPoint(50, 0);
    int ink = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -3; dx <= 0; ++dx) {
            ink += qRed(frame.pixel(end + QPoint(dx, dy))) < 200 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 0) << "the selection is shown at the drag";
    mouse(QEvent::MouseButtonRelease, from + QPoint(50, 0));
    EXPECT_GT(view().drawCount(), count) << "the moved marks are drawn once more";
}

// After a zoom step the selection's dashes lie on their stroke at the new
// zoom, also where the picture of the selection made before reaches over
// what is shown now: the dashes reach the stroke's far end, at both zooms.
// Off screen the picture is made at once; on screen the one before stands in
// while the new one is drawn on the drawing threads.
TEST_F(WorksheetEditorViewTest, TheSelectionLiesOnItsMarksAfterAZoomStep)
{
    selectOnly(m_wide);
    const auto greyNear = [this](const QImage& frame, const Point& p) {
        int grey = 0;
        const QPoint centre = at(p);
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QRgb c = frame.pixel(centre + QPoint(dx, dy));
                grey += qRed(c) == qBlue(c) && qRed(c) > 60 && qRed(c) < 200 ? 1 : 0;
            }
        }
        return grey;
    };
    const std::function<void()> steps[] = {[this] { m_page->zoomIn(); },
                                           [this] { m_page->zoomOut(); }};
    for (const bool onScreen : {false, true}) {
        SCOPED_TRACE(onScreen ? "on screen" : "off screen");
        controller().window()->setVisible(onScreen);
        for (const auto& step : steps) {
            view().QWidget::grab();
            const QImage before = view().selectionPicture();
            step();
            SCOPED_TRACE(view().zoom());
            view().QWidget::grab();
            EXPECT_EQ(onScreen, view().isDrawing());
            EXPECT_EQ(onScreen, before == view().selectionPicture())
                << "the picture before stands in while the new one is drawn";
            view().finishDrawing();
            EXPECT_FALSE(view().isDrawing());
            const QImage frame = view().QWidget::grab().toImage();
            EXPECT_GT(greyNear(frame, Point(880, 596)), 0) << "dashes at the far end";
            EXPECT_GT(greyNear(frame, Point(520, 504)), 0) << "dashes at the near end";
        }
    }
    controller().window()->hide();
}

TEST_F(WorksheetEditorViewTest, TheFitKeepsTheZoomOutsideItsLimits)
{
    view().setZoom(0.5f);
    QWidget* scrollArea = view().parentWidget()->parentWidget();
    scrollArea->resize(20, 20);
    view().autoZoom();
    EXPECT_FLOAT_EQ(0.5f, view().zoom()) << "a fit below 0.06 keeps the zoom";
    scrollArea->resize(600, 800);
    view().autoZoom();
    EXPECT_LT(0.06f, view().zoom());
    EXPECT_NE(0.5f, view().zoom());
}

// The view claims the editor's Ctrl shortcuts before a menu holding the same
// keys; without Ctrl the keys do nothing.
TEST_F(WorksheetEditorViewTest, ShortcutsReachThePageBeforeTheMenu)
{
    int menuUndos = 0;
    auto* menuUndo = new QAction("Undo", controller().window());
    menuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QObject::connect(menuUndo, &QAction::triggered, [&menuUndos] { ++menuUndos; });
    controller().window()->addAction(menuUndo);
    controller().window()->show();
    QApplication::setActiveWindow(controller().window());
    view().setFocus();

    selectOnly(m_left);
    const Corvane::PEL::MarkSeqPtr before = Corvane::FACADE::Model::getInstance()->getClipboard();
    QTest::keyClick(&view(), Qt::Key_C);
    EXPECT_EQ(before, Corvane::FACADE::Model::getInstance()->getClipboard())
        << "C alone does nothing";
    QTest::keyClick(&view(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(2u, liveSheet("A 1")->getMarks()->size()) << "Ctrl+X cuts";
    QTest::keyClick(&view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(3u, liveSheet("A 1")->getMarks()->size()) << "Ctrl+V pastes";
    QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(2u, liveSheet("A 1")->getMarks()->size()) << "Ctrl+Z undoes the paste";
    QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(3u, liveSheet("A 1")->getMarks()->size()) << "Ctrl+Shift+Z redoes it";
    liveSheet("A 1")->getMarks()->front()->setSelected(true);
    QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_NE(nullptr, Corvane::FACADE::Model::getInstance()->getClipboard());
    EXPECT_EQ(1u, Corvane::FACADE::Model::getInstance()->getClipboard()->size()) << "Ctrl+C copies";
    EXPECT_EQ(0, menuUndos) << "the menu's shortcut never fired";
    controller().window()->hide();
}

}  // namespace

namespace {

// The marks of a sheet as text: colour and every point, in list order.
std::string marksText(const WorksheetPtr& sheet)
{
    std::string out;
    if (!sheet) {
        return "no sheet";
    }
    for (const MarkPtr& m : *sheet->getMarks()) {
        out += std::to_string(m->getColour()) + ":";
        for (const Point& p : m->getPoints()) {
            out += str(p);
        }
        out += " ";
    }
    return out;
}

}  // namespace

// Six moves, five undone: each undo gives back exactly the marks before its
// step, the sixth finds nothing, and redo walks the same states forward.
TEST_F(WorksheetEditorViewTest, UndoGoesBackFiveStepsExactlyAndRedoForward)
{
    std::vector<std::string> states{marksText(liveSheet("A 1"))};
    for (int step = 0; step < 6; ++step) {
        const MarkPtr wide = liveSheet("A 1")->getMarks()->back();
        m_page->handleSelect();
        const QPoint from = at(wide->getPoints()[0]);
        drag(from, from + QPoint(10, 5));
        states.push_back(marksText(liveSheet("A 1")));
        ASSERT_NE(states[states.size() - 2], states.back()) << "step " << step;
    }
    for (int back = 1; back <= 5; ++back) {
        m_page->toolActionUndo();
        EXPECT_EQ(states[6 - back], marksText(liveSheet("A 1"))) << "undo " << back;
    }
    EXPECT_FALSE(Corvane::FACADE::Model::getInstance()->canUndo());
    m_page->toolActionUndo();
    EXPECT_EQ(states[1], marksText(liveSheet("A 1")));
    for (int forward = 1; forward <= 5; ++forward) {
        m_page->toolActionRedo();
        EXPECT_EQ(states[1 + forward], marksText(liveSheet("A 1"))) << "redo " << forward;
    }
}

// Odd sequences a user can reach: shrinking again and again, turning many
// times, then working on after the only sheet was deleted.
TEST_F(WorksheetEditorViewTest, OddSequencesKeepTheMarksOnTheSheet)
{
    selectOnly(m_wide);
    m_page->handleResize();
    for (int i = 0; i < 12; ++i) {
        const QPoint from = grabber(Corvane::HCI::GrabberBottomRight);
        drag(from, from - QPoint(30, 15));
    }
    const BoundingBox tiny = envelope(m_wide);
    EXPECT_GE(tiny.max_corner().x(), tiny.min_corner().x());
    m_page->handleRotate();
    for (int i = 0; i < 30; ++i) {
        if (!m_wide->isSelected()) {
            break;
        }
        const QPoint from = grabber(Corvane::HCI::GrabberRight);
        drag(from, from + QPoint(0, 20));
    }
    const BoundingBox after = envelope(liveSheet("A 1")->getMarks()->back());
    EXPECT_GE(after.min_corner().x(), 0);
    EXPECT_GE(after.min_corner().y(), 0);

    const std::string before = marksText(liveSheet("A 1"));
    m_page->handleDeletePage();
    EXPECT_EQ(nullptr, liveSheet("A 1"));
    m_page->handlePaste();
    m_page->handleCut();
    m_page->handleErase();
    m_page->handleCopy();
    m_page->handleDeletePage();
    click(at(Point(600, 550)));
    drag(at(Point(100, 100)), at(Point(800, 800)));
    // Only the delete took a snapshot: the actions after it had no sheet to
    // work on, so one undo brings the sheet back.
    m_page->toolActionUndo();
    EXPECT_EQ(before, marksText(liveSheet("A 1"))) << "the deleted sheet is back";
}

// A moved and recoloured mark comes back from its file as it was left.
TEST_F(WorksheetEditorViewTest, EditsSurviveSaveAndLoad)
{
    selectOnly(m_wide);
    const QPoint from = at(m_wide->getPoints()[0]);
    drag(from, from + QPoint(20, 10));
    m_page->handleSwatch();
    Corvane::HCI::Platform::ColourPanel::pick(QColor(0, 128, 0));
    const std::string edited = marksText(liveSheet("A 1"));
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("edited.pelx");
    FACADE().actionSaveFile(QFile::encodeName(path).toStdString());
    FACADE().actionNewSession();
    FACADE().actionLoadFile(QFile::encodeName(path).toStdString());
    EXPECT_EQ(edited, marksText(liveSheet("A 1")));
}

// Zoomed in and out with the page's buttons, a click still lands on the mark
// under the pointer and one on empty paper clears the selection.
TEST_F(WorksheetEditorViewTest, ClicksHitTheirMarkAtEveryZoom)
{
    EditorScene& page = *m_page;
    const std::function<void()> zooms[] = {[&] { page.zoomIn(); }, [&] { page.zoomIn(); },
                                           [&] { page.zoomOut(); }, [&] { page.zoomOut(); },
                                           [&] { page.zoomOut(); }};
    for (const auto& zoom : zooms) {
        zoom();
        view().redraw(true);
        SCOPED_TRACE(view().zoom());
        m_page->handleSelect();
        click(at(Point(700, 550)));
        EXPECT_EQ("001", selection());
        click(at(Point(1500, 1500)));
        EXPECT_EQ("000", selection());
    }
}
