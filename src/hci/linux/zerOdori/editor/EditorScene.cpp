/*
 * Runs the editing page: the ribbon picks a sheet, the editing view shows and changes it, and the
 * buttons choose a tool or run a command. Tool buttons go to chooseTool(); commands go through
 * runCommand(), which lights a button, runs the action and returns to selecting. update() compares
 * the ribbon's current id with m_worksheetId and hands a different one to the view through
 * activate(). After an undo or redo, followSheetList() brings ribbon and view in line at once.
 * m_colourSnapshotPending decides whether the next colour picked starts an undo step of its own.
 */
#include "zerOdori/editor/EditorScene.h"

#include "ui_EditorScene.h"

#include "zerOdori/app/WindowController.h"
#include "zerOdori/editor/EditorRibbon.h"
#include "zerOdori/editor/WorksheetEditorView.h"
#include "zerOdori/platform/ColourPanel.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/sheets/CorvaneClipView.h"
#include "zerOdori/sheets/SheetOrder.h"
#include "zerOdori/sheets/ZoomRule.h"
#include "zerOdori/widgets/HoverButton.h"
#include "zerOdori/widgets/TextConversions.h"

#include "common/pel/Folder.h"
#include "common/pel/Session.h"
#include "common/util/Log.h"
#include "facade/Control.h"
#include "facade/Model.h"

#include <algorithm>

namespace Corvane {
namespace HCI {

namespace {

const int C_PAGE_TICK_MS = 1000;

// Each button of the page: its picture stem, its tool tip and its action.
struct ButtonRow {
    // Pointers to members, so that one constant table serves each instance; the form and the scene
    // are supplied where a row is used. Three loops read the table, for the click, the tool tip
    // and the picture, so a new button needs only a new row.
    HoverButton* Ui::EditorScene::*button;
    const char* stem;
    const char* tipKey;
    void (EditorScene::*action)();
};

const ButtonRow C_BUTTONS[] = {
    {&Ui::EditorScene::selectButton, "Edit_select", "05003", &EditorScene::handleSelect},
    {&Ui::EditorScene::resizeButton, "Edit_resize", "05004", &EditorScene::handleResize},
    {&Ui::EditorScene::rotateButton, "Edit_rotate", "05005", &EditorScene::handleRotate},
    {&Ui::EditorScene::cutButton, "Edit_cut", "05006", &EditorScene::handleCut},
    {&Ui::EditorScene::copyButton, "Edit_copy", "05007", &EditorScene::handleCopy},
    {&Ui::EditorScene::pasteButton, "Edit_paste", "05008", &EditorScene::handlePaste},
    {&Ui::EditorScene::eraseButton, "Edit_erase", "05009", &EditorScene::handleErase},
    {&Ui::EditorScene::colorButton, "Edit_swatches", "05010", &EditorScene::handleSwatch},
    {&Ui::EditorScene::addPageButton, "Edit_addpage", "05011", &EditorScene::handleAddPage},
    {&Ui::EditorScene::deletePageButton, "Edit_deletepage", "05012",
     &EditorScene::handleDeletePage},
    {&Ui::EditorScene::zoomInButton, "Edit_ZoomIn", "05001", &EditorScene::zoomIn},
    {&Ui::EditorScene::zoomOutButton, "Edit_ZoomOut", "05002", &EditorScene::zoomOut},
    {&Ui::EditorScene::redoButton, "Edit_redo", "05014", &EditorScene::handleRedo},
    {&Ui::EditorScene::undoButton, "Edit_undo", "05013", &EditorScene::handleUndo},
};

}  // namespace

EditorScene::EditorScene(const QString& resourceName, WindowController* windowController)
    : CorvaneScene(resourceName, windowController), m_ui(std::make_unique<Ui::EditorScene>())
{
}

EditorScene::~EditorScene() = default;

QWidget* EditorScene::createView()
{
    auto* view = new QWidget;
    m_ui->setupUi(view);
    m_ribbonBox = m_ui->ribbonBox;
    m_scrollView = m_ui->scrollView;
    for (const ButtonRow& row : C_BUTTONS) {
        // Has to follow setupUi(), which creates the buttons the row points to.
        connect(m_ui.get()->*row.button, &QPushButton::clicked, this, row.action);
    }
    // The sheet area: the editing view as the scroll area's document.
    m_worksheet = new WorksheetEditorView(m_scrollView->viewport()->rect(), this);
    m_scrollView->setWidget(m_worksheet.data());
    // Any undo step or new selection ends the colour choice under way.
    connect(m_worksheet, &WorksheetEditorView::undoStepTaken, this, &EditorScene::selectionChanged);
    connect(m_worksheet, &WorksheetEditorView::selectionChanged, this,
            &EditorScene::selectionChanged);
    return view;
}

void EditorScene::setupScene()
{
    setToolTips();
    // The ribbon's set-up also starts at the first sheet of the list, so page and ribbon agree
    // from the beginning and the first unforced update() has nothing to hand over.
    m_worksheetId = SheetOrder().idAt(0);
    // The cast gives null when no ribbon was created, which is why later uses test m_ribbon.
    // Creating the ribbon does not set it up, hence the separate call.
    m_ribbon = qobject_cast<EditorRibbon*>(
        windowController()->createScene(SceneIds::SheetRibbon, this, m_ribbonBox.data(), nullptr));
    if (m_ribbon) {
        m_ribbon->setupScene();
    }
    m_worksheet->setNewWorkSheet(m_worksheetId);
    m_tool = SelectTool;
    setImages();
    m_activeButton = m_ui->selectButton;
    // Toggled once from its initial state. From here on chooseTool() relies on m_activeButton
    // being the one button that is lit.
    m_activeButton->toggleMe();
    view()->update();
    m_timer = startTick(C_PAGE_TICK_MS);
}

void EditorScene::setToolTips()
{
    for (const ButtonRow& row : C_BUTTONS) {
        (m_ui.get()->*row.button)->setToolTip(Platform::Texts::text(row.tipKey));
    }
}

void EditorScene::setImages()
{
    for (const ButtonRow& row : C_BUTTONS) {
        (m_ui.get()->*row.button)->setImageName(row.stem);
    }
}

void EditorScene::sceneShown()
{
    if (m_worksheet) {
        // Gives the keyboard to the editing view rather than leaving it with a button or another
        // widget.
        m_worksheet->setFocus(Qt::OtherFocusReason);
    }
}

void EditorScene::updateScene()
{
    update(false);
}

void EditorScene::update(bool force)
{
    if (isTornDown() || isViewHidden() || !m_ribbon) {
        return;
    }
    // The ribbon leads and the page follows: a step there changes only the ribbon's id, and the
    // view gets the sheet when this comparison finds the difference.
    const QString& ribbonId = m_ribbon->getWorksheetId();
    if (!force && ribbonId == m_worksheetId) {
        return;
    }
    activate(ribbonId);
}

void EditorScene::activate(const QString& worksheetId)
{
    if (!m_worksheet) {
        return;
    }
    // An empty id is passed on as well; it leaves the page without a sheet, and hasSheet() then
    // holds back the commands that need one.
    m_worksheet->setNewWorkSheet(worksheetId);
    m_worksheetId = worksheetId;
    // Another sheet, another selection: the next colour is a new choice.
    m_colourSnapshotPending = true;
}

EditorTool EditorScene::getTool() const
{
    return m_tool;
}

WorksheetEditorView* EditorScene::getRenderer()
{
    return m_worksheet.data();
}

EditorRibbon* EditorScene::ribbon() const
{
    return m_ribbon.data();
}

HoverButton* EditorScene::activeButton() const
{
    return m_activeButton;
}

Platform::SceneTimer* EditorScene::timer() const
{
    return m_timer;
}

const QString& EditorScene::shownWorksheetId() const
{
    return m_worksheetId;
}

bool EditorScene::hasSheet() const
{
    // The view lets go of a sheet it deleted at once; the page only at its tick.
    return !m_worksheetId.isEmpty() && m_worksheet && !m_worksheet->getWorkSheetId().isEmpty();
}

// --- tool buttons ---

void EditorScene::chooseTool(EditorTool tool, HoverButton* shown)
{
    if (isTornDown()) {
        return;
    }
    // The old button is switched off before the new one is switched on. Choosing the button that
    // is already lit toggles it twice, so it ends up lit again.
    if (m_activeButton) {
        m_activeButton->toggleMe();
    }
    m_tool = tool;
    m_activeButton = shown;
    m_activeButton->toggleMe();
    // Told last, so that a view asking getTool() in response already gets the new tool.
    if (m_worksheet) {
        m_worksheet->toolChanged();
    }
}

void EditorScene::handleSelect()
{
    chooseTool(SelectTool, m_ui->selectButton);
}

void EditorScene::handleResize()
{
    chooseTool(ResizeTool, m_ui->resizeButton);
}

void EditorScene::handleRotate()
{
    chooseTool(RotateTool, m_ui->rotateButton);
}

void EditorScene::handleCut()
{
    runCommand(CutTool, m_ui->cutButton, &EditorScene::toolActionCut);
}

void EditorScene::handleCopy()
{
    runCommand(CopyTool, m_ui->copyButton, &EditorScene::toolActionCopy);
}

void EditorScene::handlePaste()
{
    runCommand(PasteTool, m_ui->pasteButton, &EditorScene::toolActionPaste);
}

void EditorScene::handleUndo()
{
    runCommand(UndoTool, m_ui->undoButton, &EditorScene::toolActionUndo);
}

void EditorScene::handleRedo()
{
    runCommand(RedoTool, m_ui->redoButton, &EditorScene::toolActionRedo);
}

void EditorScene::handleErase()
{
    runCommand(EraseTool, m_ui->selectButton, &EditorScene::toolActionErase);
}

void EditorScene::handleSwatch()
{
    runCommand(SwatchTool, m_ui->colorButton, &EditorScene::openColourPanel);
}

void EditorScene::openColourPanel()
{
    // Set at each opening, so the first colour picked takes its own undo step even if the
    // selection is the same as at the previous opening.
    m_colourSnapshotPending = true;
    // The callback holds a pointer to this page and may run long after this method has returned,
    // so tearDownOwn() has to take the page off the panel.
    Platform::ColourPanel::orderFront(this,
                                      [this](const QColor& colour) { toolActionSwatch(colour); });
}

void EditorScene::runCommand(EditorTool tool, HoverButton* shown, void (EditorScene::*command)())
{
    chooseTool(tool, shown);
    // chooseTool() does nothing after tear-down but does not report it, so the test is repeated
    // before the command may touch the view.
    if (isTornDown()) {
        return;
    }
    (this->*command)();
    // The command has run: the mouse goes back to selecting, and the button
    // lit is the tool that works.
    chooseTool(SelectTool, m_ui->selectButton);
}

void EditorScene::handleAddPage()
{
    // Adding and deleting a page keep the select tool while they run; only the lit button differs.
    runCommand(SelectTool, m_ui->addPageButton, &EditorScene::toolActionAddPage);
}

void EditorScene::handleDeletePage()
{
    runCommand(SelectTool, m_ui->deletePageButton, &EditorScene::toolActionDeletePage);
}

// --- page actions ---

void EditorScene::selectionChanged()
{
    m_colourSnapshotPending = true;
}

void EditorScene::toolActionCopy()
{
    if (!hasSheet()) {
        return;
    }
    FACADE::Model::getInstance()->setClipboard(m_worksheet->copyRegion());
}

void EditorScene::toolActionCut()
{
    if (!hasSheet()) {
        return;
    }
    PEL::MarkSeqPtr cut;
    // Actions that alter marks do so inside changeMarks(). The marks cut are carried out of the
    // callback by reference, and the clipboard gets them once changeMarks() has returned.
    m_worksheet->changeMarks([&] { cut = m_worksheet->cutRegion(); });
    FACADE::Model::getInstance()->setClipboard(cut);
}

void EditorScene::toolActionPaste()
{
    if (!hasSheet()) {
        return;
    }
    m_worksheet->changeMarks(
        [this] { m_worksheet->pasteRegion(FACADE::Model::getInstance()->getClipboard()); });
}

void EditorScene::toolActionErase()
{
    if (hasSheet()) {
        m_worksheet->changeMarks([this] { m_worksheet->eraseRegion(); });
    }
}

void EditorScene::toolActionUndo()
{
    stepHistory(&FACADE::Control::actionUndo);
}

void EditorScene::toolActionRedo()
{
    stepHistory(&FACADE::Control::actionRedo);
}

void EditorScene::stepHistory(void (FACADE::Control::*step)())
{
    if (isTornDown()) {
        return;
    }
    // Has to be read before the step: comparing it with the list afterwards is how
    // followSheetList() recognises a sheet that came back.
    const SheetOrder before;
    (FACADE::Control::getInstance().get()->*step)();
    // The window controller hears of the new session before the ribbon and the view are asked to
    // show sheets from it.
    windowController()->sessionReplaced();
    m_colourSnapshotPending = true;
    followSheetList(before);
}

// An undo or redo replaces the session: a sheet may have come back or gone.
// The ribbon and the editing view show at once the sheet that came back;
// else the sheet shown while it is still there; else the one that takes its
// place in the ribbon (its position, or the last sheet when the list ends
// before it).
void EditorScene::followSheetList(const SheetOrder& before)
{
    if (!m_ribbon || !m_worksheet) {
        return;
    }
    const SheetOrder after;
    QString shown;
    // Finds the first sheet that was not in the list before and stops there. If undoing a deletion
    // turns A, B into A, C, B, then C is shown.
    for (std::size_t i = 0; i < after.size() && shown.isEmpty(); ++i) {
        if (before.positionOf(after.idAt(i)) < 0) {
            shown = after.idAt(i);
        }
    }
    if (shown.isEmpty() && after.positionOf(m_worksheetId) >= 0) {
        shown = m_worksheetId;
    }
    if (shown.isEmpty() && !after.empty()) {
        // The ribbon still holds its position from before the step. If the sheet at position 2 of
        // three is gone, min(2, 1) picks the last of the two left; at position 0 it picks the
        // sheet that moved up. With an empty list, shown stays empty.
        shown = after.idAt(std::min<std::size_t>(m_ribbon->position(), after.size() - 1));
    }
    m_ribbon->move(convertManagedStringToCharPtr(shown));
    // move() may find the position unchanged and refresh nothing, yet the neighbours can be
    // different sheets now, so the refresh is forced.
    m_ribbon->update(true);
    // The same sheet keeps its zoom: only another one is handed over.
    if (m_worksheet->getWorkSheetId() != shown) {
        activate(shown);
    }
    // Needed when activate() was not called: the id then matches the ribbon's, and the next
    // update() does not hand over the same sheet again.
    m_worksheetId = shown;
}

void EditorScene::toolActionAddPage()
{
    if (isTornDown() || !m_worksheet) {
        return;
    }
    // Taken before the sheet is added, so that undo returns to the list without it.
    m_worksheet->takeUndoSnapshot();
    const PEL::WorksheetId id =
        FACADE::Control::getInstance()->actionAddSheet(PEL::C_DEFAULT_FOLDER);
    // An empty id means that no sheet was added, and the ribbon stays where it is. Otherwise only
    // the ribbon moves here; the editing view follows at the page's next update().
    if (!id.empty() && m_ribbon) {
        m_ribbon->move(id);
    }
}

void EditorScene::toolActionDeletePage()
{
    if (!hasSheet()) {
        return;
    }
    m_worksheet->takeUndoSnapshot();
    m_worksheet->deleteSheet();
    if (m_ribbon) {
        // Goes to the sheet before the deleted one: from position 2 to 1. At position 0 without
        // wrapping the position stays, so only the forced refresh shows the sheet that moved into
        // its place.
        m_ribbon->prev();
        m_ribbon->update(true);
    }
}

PEL::Colour EditorScene::colourWord(const QColor& colour)
{
    // A colour of another model (grey, CMYK, HSV) is read in RGB.
    const QColor rgb = colour.toRgb();
    // Takes a component from 0 to 1 to a whole number from 0 to 255, cutting off the fraction: 0.5
    // gives 127. The bytes are joined as alpha, red, green, blue from the top, so opaque red is
    // 0xFFFF0000.
    const auto byte = [](float component) {
        return static_cast<PEL::Colour>(static_cast<int>(component * 255.0f)) & 0xFFu;
    };
    return byte(static_cast<float>(rgb.alphaF())) << 24 |
           byte(static_cast<float>(rgb.redF())) << 16 |
           byte(static_cast<float>(rgb.greenF())) << 8 | byte(static_cast<float>(rgb.blueF()));
}

void EditorScene::toolActionSwatch(const QColor& colour)
{
    if (isTornDown() || !m_worksheet) {
        return;
    }
    // Read before the change, because taking an undo step signals back into selectionChanged(),
    // which sets the flag again; for the same reason it is cleared only at the end. Of three picks
    // in a row the first takes a step and the other two join it, until a new selection starts the
    // next.
    const bool ownStep = m_colourSnapshotPending;
    if (hasSheet()) {
        m_worksheet->changeMarks([&] { m_worksheet->colourRegion(colourWord(colour)); }, ownStep);
    } else if (ownStep) {
        // The panel's pick is an undo step even with no sheet to recolour.
        m_worksheet->takeUndoSnapshot();
    }
    // Taking the step told the page of it; later picks join it.
    m_colourSnapshotPending = false;
}

// --- zoom and neighbours ---

void EditorScene::zoomBy(float factor)
{
    if (!m_worksheet) {
        return;
    }
    float zoom = 0;
    // When the rule refuses the step, the view is left untouched, without a new scale or centring.
    if (!ZoomRule::step(m_worksheet->zoom(), factor, &zoom)) {
        return;
    }
    // The new zoom goes in first; setScale() and centre() are given no value and follow from what
    // the view then holds.
    m_worksheet->setZoom(zoom);
    m_worksheet->setScale();
    m_worksheet->centre();
}

void EditorScene::zoomIn()
{
    zoomBy(ZoomRule::C_IN);
}

void EditorScene::zoomOut()
{
    zoomBy(ZoomRule::C_OUT);
}

void EditorScene::shiftBy(int step)
{
    const SheetOrder list;
    const int neighbour = list.neighbour(m_worksheetId, step);
    // A negative result means there is no neighbour on that side, and the page keeps its sheet.
    if (neighbour >= 0) {
        activate(list.idAt(static_cast<std::size_t>(neighbour)));
    }
}

void EditorScene::shiftRight()
{
    // The list starts with the latest sheet, so -1 goes towards newer sheets and shiftLeft()
    // towards older ones.
    shiftBy(-1);
}

void EditorScene::shiftLeft()
{
    shiftBy(1);
}

// --- tear-down ---

void EditorScene::tearDownOwn()
{
    // Done first, so that a colour picked from now on no longer reaches a page being taken apart.
    Platform::ColourPanel::clearTarget(this);
    if (m_ribbon) {
        // The ribbon is removed while its pointer is still set; the same goes for the view's
        // teardown() below. Later calls then meet null pointers and an empty id, which their
        // guards test for.
        windowController()->removeScene(m_ribbon.data());
    }
    m_ribbon = nullptr;
    m_ribbonBox = nullptr;
    m_activeButton = nullptr;
    m_scrollView = nullptr;
    if (m_worksheet) {
        m_worksheet->teardown();
    }
    m_worksheet = nullptr;
    m_worksheetId.clear();
}

}  // namespace HCI
}  // namespace Corvane
