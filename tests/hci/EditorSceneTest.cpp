/*
 * Drives the editing page through its buttons, handlers and ribbon, then reads back the marks, the
 * tool, the undo history and the sheet on show. Sheets and marks are put into the shared model
 * first and the page is opened on them. Moving the ribbon does not move the page by itself: the
 * page catches up at its timer's tick, which the tests trigger with fire() instead of waiting.
 * Undo and redo are the exception and must show their result without a tick. Control and Model are
 * singletons that outlive a test, so tests that count undo steps empty the history before they
 * act.
 */
#include "support/EditorFixture.h"

#include "zerOdori/editor/EditorRibbon.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/sheets/WorksheetRendererView.h"
#include "zerOdori/widgets/HoverButton.h"

#include "common/pel/Mark.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <functional>
#include <sstream>
#include <string>

namespace {

using Corvane::HCI::EditorRibbon;
using Corvane::HCI::EditorScene;
using Corvane::HCI::HoverButton;
using Corvane::PEL::MarkPtr;
using Corvane::PEL::WorksheetPtr;
using Corvane::TEST::processQueued;

Corvane::FACADE::Control& control()
{
    return *Corvane::FACADE::Control::getInstance();
}

Corvane::FACADE::Model& model()
{
    return *Corvane::FACADE::Model::getInstance();
}

class EditorSceneTest : public Corvane::TEST::EditorFixture {
protected:
    // Searches by Qt object name through the whole view of the scene now on show, so a page has to
    // be open first. A miss is reported as a failure, but EXPECT does not stop the caller, which
    // then gets null.
    HoverButton* button(const char* name) const
    {
        auto* found = m_controller->currentScene()->view()->findChild<HoverButton*>(name);
        EXPECT_NE(nullptr, found) << name;
        return found;
    }

    // The marks of a sheet as "colour:first point" in list order (the
    // selection is not part of an undo snapshot).
    static std::string marksOf(const std::string& id)
    {
        const WorksheetPtr sheet = liveSheet(id);
        if (!sheet) {
            // A missing sheet gives a text of its own, so a comparison fails with a readable
            // message instead of dereferencing null.
            return "(no sheet)";
        }
        std::ostringstream out;
        // Hex is switched off again before the coordinates: a blue mark starting at (200, 200)
        // gives "ff0000ff:200,200 ". The space after each mark belongs to the result, so expected
        // strings must end with one too.
        for (const MarkPtr& m : *sheet->getMarks()) {
            out << std::hex << m->getColour() << std::dec << ":" << m->getPoints()[0].x() << ","
                << m->getPoints()[0].y() << " ";
        }
        return out.str();
    }

    // Sheet "A 1" with a selected blue mark and an unselected one; the undo
    // history empty.
    EditorScene& editorWithSelection()
    {
        // The order matters: the history is emptied after the marks are in place, so that
        // canUndo() later speaks of the test's own actions, and the page is opened last, on a
        // finished sheet. The two marks start at x = 200 and x = 400, which is how tests tell them
        // apart.
        const WorksheetPtr sheet = addSheet("A 1", 100);
        addMark(sheet, 0xFF0000FF, {{200, 200}, {300, 200}})->setSelected(true);
        addMark(sheet, 0xFF0000FF, {{400, 400}, {500, 400}});
        control().actionResetUndo();
        return openEditor();
    }
};

TEST_F(EditorSceneTest, TheFourteenButtonsHaveTheirPicturesAndTips)
{
    openEditor();
    const struct {
        const char* name;
        const char* stem;
        const char* tipKey;
    } rows[] = {
        {"selectButton", "Edit_select", "05003"},
        {"resizeButton", "Edit_resize", "05004"},
        {"rotateButton", "Edit_rotate", "05005"},
        {"cutButton", "Edit_cut", "05006"},
        {"copyButton", "Edit_copy", "05007"},
        {"pasteButton", "Edit_paste", "05008"},
        {"eraseButton", "Edit_erase", "05009"},
        {"colorButton", "Edit_swatches", "05010"},
        {"addPageButton", "Edit_addpage", "05011"},
        {"deletePageButton", "Edit_deletepage", "05012"},
        {"zoomInButton", "Edit_ZoomIn", "05001"},
        {"zoomOutButton", "Edit_ZoomOut", "05002"},
        {"redoButton", "Edit_redo", "05014"},
        {"undoButton", "Edit_undo", "05013"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        HoverButton* b = button(r.name);
        // Stops here on a missing button, because the lines below dereference it.
        ASSERT_NE(nullptr, b);
        EXPECT_EQ(QString(r.stem), b->imageName());
        EXPECT_EQ(Corvane::HCI::Platform::Texts::text(r.tipKey), b->toolTip());
        // If the text lookup handed back the key itself, the comparison above would still hold, as
        // both sides would be the key. This line catches that.
        EXPECT_NE(QString(r.tipKey), b->toolTip()) << "the tip has a text";
        EXPECT_EQ(Qt::NoFocus, b->focusPolicy()) << "the editing view keeps the keyboard";
    }
}

// Each button's tool and the button shown selected afterwards; the action
// of a button that was already selected leaves it selected. A one-shot
// command leaves the select tool, lit.
TEST_F(EditorSceneTest, EachButtonLeavesItsToolAndHighlight)
{
    editorWithSelection();
    auto& page = *qobject_cast<EditorScene*>(controller().currentScene());
    EXPECT_EQ(Corvane::HCI::SelectTool, page.getTool());
    EXPECT_EQ(button("selectButton"), page.activeButton());
    EXPECT_TRUE(button("selectButton")->isSelected());
    // The rows run in order on one page, so each press starts from the tool the row before it
    // left. Rotate is pressed again ahead of redo and of undo, so that these two really have to
    // bring the page back from tool 4 to tool 2. Copy and select appear twice in a row to cover
    // pressing a button whose result is already showing.
    const struct {
        const char* pressed;
        int tool;
        const char* shown;
    } rows[] = {
        {"resizeButton", 3, "resizeButton"},  {"rotateButton", 4, "rotateButton"},
        {"cutButton", 2, "selectButton"},     {"copyButton", 2, "selectButton"},
        {"copyButton", 2, "selectButton"},    {"pasteButton", 2, "selectButton"},
        {"eraseButton", 2, "selectButton"},   {"colorButton", 2, "selectButton"},
        {"addPageButton", 2, "selectButton"}, {"deletePageButton", 2, "selectButton"},
        {"rotateButton", 4, "rotateButton"},  {"redoButton", 2, "selectButton"},
        {"rotateButton", 4, "rotateButton"},  {"undoButton", 2, "selectButton"},
        {"zoomInButton", 2, "selectButton"},  {"zoomOutButton", 2, "selectButton"},
        {"selectButton", 2, "selectButton"},  {"selectButton", 2, "selectButton"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pressed);
        QTest::mouseClick(button(r.pressed), Qt::LeftButton);
        EXPECT_EQ(r.tool, page.getTool());
        EXPECT_EQ(button(r.shown), page.activeButton());
        int selected = 0;
        // findChildren walks the whole page, so the parent comparison limits the count to buttons
        // that share a parent with the select button. Each match adds 1, and a highlight left on
        // the previous button would make the sum 2.
        for (HoverButton* b : page.view()->findChildren<HoverButton*>()) {
            selected +=
                b->isSelected() && b->parentWidget() == button("selectButton")->parentWidget();
        }
        EXPECT_TRUE(button(r.shown)->isSelected());
        EXPECT_EQ(1, selected) << "one button shown selected";
    }
}

// After a one-shot command the mouse works on the sheet at once: a click on a
// mark selects it.
TEST_F(EditorSceneTest, AfterAOneShotCommandTheSheetTakesTheMouse)
{
    const char* const commands[] = {"cutButton",   "copyButton", "pasteButton", "eraseButton",
                                    "colorButton", "undoButton", "redoButton"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        // Each command gets a newly prepared page with an empty history, so undo and redo are
        // pressed with nothing to walk and must still leave the mouse working on the sheet.
        EditorScene& page = editorWithSelection();
        QTest::mouseClick(button(command), Qt::LeftButton);
        MarkPtr target;
        // The unselected mark is looked up after the command, in the sheet as it is by then.
        // Starting at x = 400 singles it out even after a paste, because the pasted copy starts at
        // x = 200 like its source.
        for (const MarkPtr& m : *liveSheet("A 1")->getMarks()) {
            target = m->getPoints()[0].x() == 400 ? m : target;
        }
        ASSERT_TRUE(target);
        click(at(target->getPoints()[0]));
        EXPECT_TRUE(target->isSelected());
        EXPECT_EQ(Corvane::HCI::SelectTool, page.getTool());
    }
}

// Every change to marks is one undo step that undo and redo walk; copy is none.
TEST_F(EditorSceneTest, MarkActionsAreUndoableAndRedoable)
{
    // Expected marks after each action on the selected mark at 200,200 and the unselected one at
    // 400,400. Cut and erase leave the second alone, paste appends its copy at the end of the list
    // with the same coordinates, and recolouring keeps the mark's place in the list.
    const struct {
        const char* what;
        std::function<void(EditorScene&)> act;
        const char* after;
    } cases[] = {
        {"cut", [](EditorScene& p) { p.handleCut(); }, "ff0000ff:400,400 "},
        {"copy, then paste",
         [](EditorScene& p) {
             p.toolActionCopy();
             p.handlePaste();
         },
         "ff0000ff:200,200 ff0000ff:400,400 ff0000ff:200,200 "},
        {"erase", [](EditorScene& p) { p.handleErase(); }, "ff0000ff:400,400 "},
        {"recolour",
         [](EditorScene& p) {
             p.handleSwatch();
             Corvane::HCI::Platform::ColourPanel::pick(QColor(255, 0, 0));
         },
         "ffff0000:200,200 ff0000ff:400,400 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session for each case keeps the sheets and undo steps of the previous case out of
        // this one.
        control().actionNewSession();
        EditorScene& page = editorWithSelection();
        const std::string before = marksOf("A 1");
        c.act(page);
        EXPECT_EQ(c.after, marksOf("A 1"));
        EXPECT_TRUE(model().getSession()->isUpdated());
        // A single undo must restore the earlier marks and also use up the history. In the paste
        // case this shows that copy took no snapshot, since a second one would leave canUndo()
        // true.
        page.toolActionUndo();
        EXPECT_EQ(before, marksOf("A 1"));
        EXPECT_FALSE(model().canUndo()) << "one snapshot";
        page.toolActionRedo();
        EXPECT_EQ(c.after, marksOf("A 1"));
    }
}

TEST_F(EditorSceneTest, PastingTwiceAddsTwoIndependentCopies)
{
    EditorScene& page = editorWithSelection();
    page.toolActionCut();
    page.toolActionPaste();
    page.toolActionPaste();
    const WorksheetPtr sheet = liveSheet("A 1");
    // The cut leaves the mark at 400,400 in front and each paste appends one, which makes three:
    // the old mark, the first copy, the second copy. The check must come before the list is
    // walked, since std::next relies on a second element being there.
    ASSERT_EQ(3u, sheet->getMarks()->size());
    const MarkPtr first = *std::next(sheet->getMarks()->begin());
    const MarkPtr second = sheet->getMarks()->back();
    // MarkPtr comparison is by object, not by content, so equal-looking copies still count as
    // different here.
    EXPECT_NE(first, second);
    EXPECT_NE(model().getClipboard()->front(), first) << "the clipboard keeps its own marks";
    // Recolouring one copy shows that nothing is shared: the other copy and the clipboard's mark
    // must both stay blue.
    first->setColour(0xFF00FF00);
    EXPECT_EQ(0xFF0000FFu, second->getColour());
    EXPECT_EQ(0xFF0000FFu, model().getClipboard()->front()->getColour());
}

TEST_F(EditorSceneTest, ColourWordsFromThePanel)
{
    // The word holds alpha, red, green and blue from the highest byte down. Fractions are cut, not
    // rounded: 0.5 * 255 = 127.5 becomes 0x7F, for alpha as for the colours. The CMYK and HSV rows
    // check that other colour models are converted to RGB first: full magenta and yellow give red,
    // and no saturation at full value gives white.
    const struct {
        QColor colour;
        Corvane::PEL::Colour word;
    } cases[] = {
        {QColor::fromRgbF(1.0f, 0.0f, 0.0f, 1.0f), 0xFFFF0000u},
        {QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f), 0xFF7F7F7Fu},
        {QColor::fromRgbF(0.0f, 0.0f, 1.0f, 0.5f), 0x7F0000FFu},
        {QColor::fromCmykF(0.0f, 1.0f, 1.0f, 0.0f), 0xFFFF0000u},
        {QColor::fromHsvF(0.0f, 0.0f, 1.0f), 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour.name(QColor::HexArgb).toStdString());
        EXPECT_EQ(c.word, EditorScene::colourWord(c.colour));
    }
}

// Dragging through the panel's colours is one choice: one snapshot, taken at
// its first pick; a new selection or another undo step starts a new choice.
TEST_F(EditorSceneTest, OneColourChoiceIsOneUndoStep)
{
    EditorScene& page = editorWithSelection();
    page.handleSwatch();
    // Opening the swatch makes the page the panel's target; without one the picks below would
    // change nothing.
    ASSERT_TRUE(Corvane::HCI::Platform::ColourPanel::hasTarget());
    for (int red : {50, 100, 150, 200}) {
        Corvane::HCI::Platform::ColourPanel::pick(QColor(red, 0, 0));
    }
    // The last of the four picks stays: red 200 is 0xc8, hence ffc80000.
    EXPECT_EQ("ffc80000:200,200 ff0000ff:400,400 ", marksOf("A 1"));
    page.toolActionUndo();
    EXPECT_EQ("ff0000ff:200,200 ff0000ff:400,400 ", marksOf("A 1")) << "one undo undoes the choice";
    EXPECT_FALSE(model().canUndo());

    page.toolActionRedo();
    // Ends the running colour choice, so the next pick takes a snapshot of the dark red state and
    // the one after it joins that step. If the picks still belonged to the first choice, no
    // snapshot would be taken and the undo below would go back to blue.
    page.selectionChanged();
    Corvane::HCI::Platform::ColourPanel::pick(QColor(0, 255, 0));
    Corvane::HCI::Platform::ColourPanel::pick(QColor(0, 200, 0));
    page.toolActionUndo();
    EXPECT_EQ("ffc80000:200,200 ff0000ff:400,400 ", marksOf("A 1"))
        << "a new selection, a new step";
}

TEST_F(EditorSceneTest, WithoutASheetOnlyAddUndoRedoAndZoomAct)
{
    control().actionResetUndo();
    EditorScene& page = openEditor();
    // An empty id stands for "no sheet", both in the page and in the ribbon.
    EXPECT_EQ(QString(), page.shownWorksheetId());
    EXPECT_EQ(QString(), page.ribbon()->getWorksheetId());
    for (const char* name :
         {"cutButton", "copyButton", "pasteButton", "eraseButton", "deletePageButton"}) {
        SCOPED_TRACE(name);
        QTest::mouseClick(button(name), Qt::LeftButton);
        EXPECT_FALSE(model().canUndo()) << "nothing to work on: no snapshot";
    }
    page.handleSwatch();
    Corvane::HCI::Platform::ColourPanel::pick(QColor(1, 2, 3));
    EXPECT_TRUE(model().canUndo()) << "the colour panel's snapshot is still taken";

    QTest::mouseClick(button("addPageButton"), Qt::LeftButton);
    // Exactly one sheet must be listed before front() is read, and its id is the new sheet's, as
    // there was none before.
    ASSERT_EQ(1u, model().getWorksheetIdsByLastEvent()->size());
    const QString added = QString::fromStdString(model().getWorksheetIdsByLastEvent()->front());
    EXPECT_EQ(added, page.ribbon()->getWorksheetId()) << "the ribbon moves to the new sheet";
    page.timer()->fire();
    EXPECT_EQ(added, page.shownWorksheetId()) << "and the page follows it at its tick";
    EXPECT_EQ(added, page.getRenderer()->getWorkSheetId());
}

TEST_F(EditorSceneTest, DeletingASheetStepsTheRibbonBackAndUndoRestoresIt)
{
    sheetsInOrder({"A 3", "B 7", "V 1"});
    EditorScene& page = openEditor();
    EXPECT_EQ(q("A 3"), page.shownWorksheetId());
    // next() moves the ribbon alone; the page changes to "B 7" at the tick. Deletion is split the
    // same way: the view is emptied and the ribbon steps back at once, and the page shows "A 3" at
    // the following tick.
    page.ribbon()->next();
    page.timer()->fire();
    EXPECT_EQ(q("B 7"), page.shownWorksheetId());
    page.handleDeletePage();
    EXPECT_EQ(QString(), page.getRenderer()->getWorkSheetId()) << "no sheet at once";
    EXPECT_EQ(q("A 3"), page.ribbon()->getWorksheetId());
    page.timer()->fire();
    EXPECT_EQ(q("A 3"), page.getRenderer()->getWorkSheetId());
    page.toolActionUndo();
    EXPECT_NE(nullptr, liveSheet("B 7")) << "undo brings the sheet back";
}

// An undo or a redo that changes the sheet list shows at once, in the ribbon
// and the editing view, the sheet that came back; when one went, the sheet
// shown stays if it is still there, else the one that takes its place.
TEST_F(EditorSceneTest, UndoAndRedoOfSheetChangesShowTheSheetAtOnce)
{
    sheetsInOrder({"A 3", "B 7"});
    control().actionResetUndo();
    EditorScene& page = openEditor();
    page.handleAddPage();
    page.timer()->fire();
    // The added sheet, never written, comes last.
    const QString added = page.shownWorksheetId();
    ASSERT_EQ(added, QString::fromStdString(model().getWorksheetIdsByLastEvent()->back()));
    // "previous | current | next" thumbnails "/ the editing view's sheet".
    const auto onScreen = [&page] {
        const EditorRibbon& r = *page.ribbon();
        return (r.previousThumbnail()->getWorkSheetId() + " | " +
                r.currentThumbnail()->getWorkSheetId() + " | " +
                r.nextThumbnail()->getWorkSheetId() + " / " + page.getRenderer()->getWorkSheetId())
            .toStdString();
    };
    // One arg() call fills both %1 places. With three sheets the ribbon wraps, so "A 3" follows
    // the added last sheet. With two, "A 3" is shown as the previous sheet of "B 7" and the next
    // slot stays empty instead of repeating it.
    const std::string addedShown = QString("B 7 | %1 | A 3 / %1").arg(added).toStdString();
    const std::string neighbourShown = "A 3 | B 7 |  / B 7";
    ASSERT_EQ(addedShown, onScreen());
    // The steps share one page and one history, so their order cannot be changed: "undo the add"
    // works because the undo before it has already taken back the delete. The last step never
    // ticks in between, and the undo alone has to fill the view that the delete emptied.
    const struct {
        const char* what;
        std::function<void()> act;
        bool tick;  // a delete is followed at the page's tick
        std::string shown;
    } steps[] = {
        {"delete", [&page] { page.handleDeletePage(); }, true, neighbourShown},
        {"undo the delete", [&page] { page.handleUndo(); }, false, addedShown},
        {"redo the delete", [&page] { page.handleRedo(); }, false, neighbourShown},
        {"undo it again", [&page] { page.handleUndo(); }, false, addedShown},
        {"undo the add", [&page] { page.handleUndo(); }, false, neighbourShown},
        {"redo the add", [&page] { page.handleRedo(); }, false, addedShown},
        {"delete and undo within a tick",
         [&page] {
             page.handleDeletePage();
             page.handleUndo();
         },
         false, addedShown},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        if (step.tick) {
            page.timer()->fire();
        }
        EXPECT_EQ(step.shown, onScreen());
        // The page and its renderer each report a sheet id, and the two must agree after every
        // step.
        EXPECT_EQ(page.getRenderer()->getWorkSheetId(), page.shownWorksheetId());
    }

    // An undo that leaves the sheet list as it was keeps the sheet and its zoom.
    page.zoomIn();
    const float zoom = page.getRenderer()->zoom();
    page.handleErase();
    page.handleUndo();
    EXPECT_EQ(addedShown, onScreen());
    EXPECT_FLOAT_EQ(zoom, page.getRenderer()->zoom());
}

// Until the page's next tick the deleted sheet's id is still the page's; edits
// then have nothing to work on and must not push the deletion out of the
// five-deep undo history.
TEST_F(EditorSceneTest, EditsRightAfterDeletingASheetTakeNoSnapshot)
{
    sheetsInOrder({"A 3", "B 7"});
    EditorScene& page = openEditor();
    page.handleDeletePage();
    ASSERT_EQ(nullptr, liveSheet("A 3"));
    // Two rounds of three buttons are six presses, one more than the history holds. If each took a
    // snapshot, the deletion would be pushed out and the undo below could not bring "A 3" back.
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"cutButton", "pasteButton", "eraseButton"}) {
            QTest::mouseClick(button(name), Qt::LeftButton);
        }
    }
    page.toolActionUndo();
    EXPECT_NE(nullptr, liveSheet("A 3")) << "one undo brings the deleted sheet back";
}

TEST_F(EditorSceneTest, ThePageFollowsTheRibbonWithinATick)
{
    sheetsInOrder({"A 3", "B 7"});
    EditorScene& page = openEditor();
    EXPECT_EQ(q("A 3"), page.getRenderer()->getWorkSheetId());
    EXPECT_EQ(q("A 3"), page.ribbon()->getWorksheetId());
    QTest::mouseClick(page.ribbon()->downButton(), Qt::LeftButton);
    EXPECT_EQ(q("A 3"), page.shownWorksheetId()) << "not before the tick";
    page.timer()->fire();
    EXPECT_EQ(q("B 7"), page.getRenderer()->getWorkSheetId());
    // Unlike a click in the ribbon, shiftRight() changes the page's sheet without a tick. From "B
    // 7" it goes to "A 3", the first sheet, and a second call stays there.
    page.shiftRight();
    EXPECT_EQ(q("A 3"), page.shownWorksheetId()) << "the more recent neighbour";
    page.shiftRight();
    EXPECT_EQ(q("A 3"), page.shownWorksheetId()) << "no wrap";
    EXPECT_EQ(1000, page.timer()->periodMs());
}

TEST_F(EditorSceneTest, ZoomStaysWithinItsLimits)
{
    addSheet("A 1", 1);
    EditorScene& page = openEditor();
    // A step multiplies the zoom by 1.414 or 0.7072. One that would go too far leaves the zoom as
    // it was: 2.9 * 1.414 is about 4.1 and 0.07 * 0.7072 about 0.05, and both are refused.
    const struct {
        float from;
        bool in;
        float to;
    } cases[] = {
        {1.0f, true, 1.414f},
        {2.9f, true, 2.9f},
        {1.0f, false, 0.7072f},
        {0.07f, false, 0.07f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.in ? " in" : " out"));
        page.getRenderer()->setZoom(c.from);
        if (c.in) {
            page.zoomIn();
        } else {
            page.zoomOut();
        }
        EXPECT_FLOAT_EQ(c.to, page.getRenderer()->zoom());
    }
    // The width comes from the third case, the last step that took effect: 2121 * 0.7072 is about
    // 1499.97, rounded to 1500. The fourth case set the zoom to 0.07 and its step was refused, so
    // the width shows that setZoom() alone does not resize the view.
    EXPECT_EQ(qRound(2121 * 0.7072f), page.getRenderer()->width()) << "the view was rescaled";
}

TEST_F(EditorSceneTest, TearDownRunsOnceAndTheColourPanelForgetsThePage)
{
    EditorScene& page = editorWithSelection();
    page.handleSwatch();
    // QPointers turn null when their object is destroyed, so the checks after the scene change can
    // tell a deleted page from one that is torn down but still waiting for deletion. The plain
    // reference must not be used after the change.
    QPointer<EditorRibbon> ribbon = page.ribbon();
    QPointer<EditorScene> alive = &page;
    controller().changeViewControllerNow(Corvane::HCI::SceneIds::Help);
    EXPECT_TRUE(alive.isNull() || alive->isTornDown());
    EXPECT_TRUE(ribbon.isNull() || ribbon->isTornDown());
    EXPECT_FALSE(Corvane::HCI::Platform::ColourPanel::hasTarget());
    // With no target left this pick must reach no mark, so both stay blue although the first was
    // selected when the panel opened.
    Corvane::HCI::Platform::ColourPanel::pick(QColor(0, 255, 0));
    EXPECT_EQ("ff0000ff:200,200 ff0000ff:400,400 ", marksOf("A 1"));
    if (alive) {
        // A second teardown of a page that still exists must do no harm.
        alive->tearDownScene();
    }
    // Runs the queued deletions; after this neither the page nor its ribbon may exist.
    processQueued();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(ribbon.isNull());
}

}  // namespace
