/*
 * Steps through the sheet list by position and keeps three ids and three thumbnails in line with
 * it. The arrows and the outer thumbnails call prev() and next(), which change m_pos and then run
 * update(). That reads the list anew, sets the last position and the wrap flag, and from these the
 * ids. m_shownPos holds the position of the last refresh, so an unforced one without a step does
 * nothing. currentSheetChanged() is sent last, when all three ids agree with the list.
 */
#include "zerOdori/editor/EditorRibbon.h"

#include "ui_EditorRibbon.h"

#include "zerOdori/platform/Texts.h"
#include "zerOdori/sheets/SheetOrder.h"
#include "zerOdori/sheets/WorksheetRendererView.h"
#include "zerOdori/widgets/HoverButton.h"
#include "zerOdori/widgets/TextConversions.h"

#include <QTextStream>

namespace Corvane {
namespace HCI {

EditorRibbon::EditorRibbon(const QString& resourceName, WindowController* windowController)
    : CorvaneScene(resourceName, windowController), m_ui(std::make_unique<Ui::EditorRibbon>())
{
}

EditorRibbon::~EditorRibbon() = default;

QWidget* EditorRibbon::createView()
{
    auto* view = new QWidget;
    m_ui->setupUi(view);
    m_worksheetPrev = m_ui->previousThumbnail;
    m_worksheet = m_ui->currentThumbnail;
    m_worksheetNext = m_ui->nextThumbnail;
    m_upButton = m_ui->upButton;
    m_downButton = m_ui->downButton;
    // The previous thumbnail steps back, the next one on; the current one
    // does nothing when clicked.
    connect(m_worksheetPrev, &WorksheetRendererView::released, this, &EditorRibbon::prev);
    connect(m_worksheetNext, &WorksheetRendererView::released, this, &EditorRibbon::next);
    connect(m_upButton, &QPushButton::clicked, this, &EditorRibbon::prev);
    connect(m_downButton, &QPushButton::clicked, this, &EditorRibbon::next);
    return view;
}

bool EditorRibbon::setsUpOnLoad() const
{
    return false;
}

void EditorRibbon::setupScene()
{
    if (isTornDown()) {
        return;
    }
    view();
    const SheetOrder ids;
    // Equal positions mean that an unforced update() right after set-up does nothing. The wrap
    // flag is not counted here either, so until a refresh has run, prev() at position 0 stays
    // there.
    m_pos = 0;
    m_shownPos = 0;
    // size() - 1 on an empty list would wrap round to a huge number.
    if (!ids.empty()) {
        m_lastPos = static_cast<uint32_t>(ids.size() - 1);
    }
    // Set-up never wraps: the previous thumbnail starts empty.
    m_worksheetIdPrev.clear();
    m_worksheetId = ids.idAt(0);
    m_worksheetIdNext = ids.idAt(1);
    const struct {
        WorksheetRendererView* thumbnail;
        const QString& id;
    } thumbnails[] = {
        {m_worksheetPrev, m_worksheetIdPrev},
        {m_worksheet, m_worksheetId},
        {m_worksheetNext, m_worksheetIdNext},
    };
    for (const auto& entry : thumbnails) {
        // Loaded from the form: the no-sheet colour, then the view's set-up.
        entry.thumbnail->awakeFromNib();
        entry.thumbnail->setNewWorkSheet(entry.id);
    }
    m_downButton->setImageName("ArrowDown");
    m_upButton->setImageName("ArrowUp");
    m_upButton->setToolTip(Platform::Texts::text("93201"));
    m_downButton->setToolTip(Platform::Texts::text("93202"));
    view()->update();
}

void EditorRibbon::updateScene()
{
    update(false);
}

void EditorRibbon::update(bool force)
{
    // A step taken while the view is hidden still moves m_pos but leaves m_shownPos behind, so the
    // first updateScene() after the view is visible again finds the difference and catches up.
    if (isTornDown() || isViewHidden()) {
        return;
    }
    if (!force && m_pos == m_shownPos) {
        return;
    }
    // A copy, since updateCurrentString() overwrites the member. Comparing ids rather than
    // positions also reports another sheet that took over the same position.
    const QString shownBefore = m_worksheetId;
    const SheetOrder ids;
    // The ids are cleared here because updateCurrentString() leaves the current id alone when the
    // position is past the end; without this an emptied list would keep naming its last sheet.
    if (ids.empty()) {
        m_lastPos = 0;
        m_worksheetIdPrev.clear();
        m_worksheetId.clear();
        m_worksheetIdNext.clear();
    } else {
        m_lastPos = static_cast<uint32_t>(ids.size() - 1);
    }
    // Must be set before the three calls below, two of which read it. With two sheets, wrapping
    // would put the same sheet in both outer thumbnails.
    m_allowWrapRound = ids.size() > 2;
    updatePreviousString(ids);
    updateCurrentString(ids);
    updateNextString(ids);
    m_shownPos = m_pos;
    if (m_worksheetId != shownBefore) {
        emit currentSheetChanged();
    }
}

void EditorRibbon::updatePreviousString(const SheetOrder& ids)
{
    if (m_pos == 0) {
        m_worksheetIdPrev = m_allowWrapRound ? ids.idAt(m_lastPos) : QString();
    } else {
        // If the list shrank to three sheets while m_pos is 3, this gives index 2, so the last
        // sheet is still offered as the previous one although the current thumbnail is empty.
        m_worksheetIdPrev = ids.idAt(std::size_t(m_pos) - 1);
    }
    showIn(m_worksheetPrev, m_worksheetIdPrev);
}

void EditorRibbon::updateCurrentString(const SheetOrder& ids)
{
    if (m_pos < ids.size()) {
        m_worksheetId = ids.idAt(m_pos);
        showIn(m_worksheet, m_worksheetId);
    } else {
        // Past the end of a list that shrank: nothing to show, and the last
        // current id stays, so the parent keeps its sheet.
        showIn(m_worksheet, QString());
    }
}

void EditorRibbon::updateNextString(const SheetOrder& ids)
{
    // An empty list also takes this branch at position 0: m_lastPos is 0 and the flag is false, so
    // the id is empty.
    if (m_pos == m_lastPos) {
        m_worksheetIdNext = m_allowWrapRound ? ids.idAt(0) : QString();
    } else {
        m_worksheetIdNext = ids.idAt(std::size_t(m_pos) + 1);
    }
    showIn(m_worksheetNext, m_worksheetIdNext);
}

void EditorRibbon::showIn(WorksheetRendererView* thumbnail, const QString& worksheetId)
{
    if (thumbnail && thumbnail->getWorkSheetId() != worksheetId) {
        thumbnail->setNewWorkSheet(worksheetId);
    }
}

void EditorRibbon::next()
{
    if (isTornDown()) {
        return;
    }
    const SheetOrder ids;
    if (ids.empty()) {
        return;
    }
    const uint64_t size = ids.size();
    // Counted in 64 bits so that adding 1 cannot overflow. With four sheets at position 3, next is
    // 4, which goes to 0 when wrapping and stays at 3 otherwise; a position beyond a shortened
    // list is brought back the same way.
    const uint64_t next = uint64_t(m_pos) + 1;
    if (next >= size) {
        m_pos = m_allowWrapRound ? 0 : static_cast<uint32_t>(size - 1);
    } else {
        m_pos = static_cast<uint32_t>(next);
    }
    update(false);
}

void EditorRibbon::prev()
{
    if (isTornDown()) {
        return;
    }
    if (m_pos > 0) {
        --m_pos;
    } else if (m_allowWrapRound) {
        // Wrapping by the flag of the last refresh; the list may have emptied
        // since, which leaves the position at 0.
        const SheetOrder ids;
        m_pos = ids.empty() ? 0 : static_cast<uint32_t>(ids.size() - 1);
    }
    update(false);
}

void EditorRibbon::move(const std::string& worksheetId)
{
    if (isTornDown()) {
        return;
    }
    const int position = SheetOrder().positionOf(worksheetId);
    bool newSheetHere = false;
    // An id that is not in the list gives a negative position. m_pos then stays, and the unforced
    // update() shows only a step that was still waiting.
    if (position >= 0) {
        m_pos = static_cast<uint32_t>(position);
        // A sheet that arrived at the shown position (the first sheet of an
        // empty session) is shown although the position stays.
        newSheetHere = m_pos == m_shownPos &&
                       convertUnmanagedStringToManagedString(worksheetId) != m_worksheetId;
    }
    update(newSheetHere);
}

const QString& EditorRibbon::getWorksheetId() const
{
    // Refers to the member itself, so the value changes with the next refresh; a caller that
    // compares old and new has to copy it.
    return m_worksheetId;
}

const QString& EditorRibbon::previousWorksheetId() const
{
    return m_worksheetIdPrev;
}

const QString& EditorRibbon::nextWorksheetId() const
{
    return m_worksheetIdNext;
}

uint32_t EditorRibbon::position() const
{
    return m_pos;
}

uint32_t EditorRibbon::lastPosition() const
{
    // As counted at set-up or the last refresh, not from the list as it is now.
    return m_lastPos;
}

bool EditorRibbon::allowsWrapRound() const
{
    return m_allowWrapRound;
}

WorksheetRendererView* EditorRibbon::previousThumbnail() const
{
    // Null before createView() and after tear-down, as are the other thumbnails and both buttons.
    return m_worksheetPrev;
}

WorksheetRendererView* EditorRibbon::currentThumbnail() const
{
    return m_worksheet;
}

WorksheetRendererView* EditorRibbon::nextThumbnail() const
{
    return m_worksheetNext;
}

HoverButton* EditorRibbon::upButton() const
{
    return m_upButton;
}

HoverButton* EditorRibbon::downButton() const
{
    return m_downButton;
}

void EditorRibbon::tearDownOwn()
{
    QTextStream(stderr) << "Editor Ribbon teardown scene" << '\n';
    // The thumbnails are torn down while their pointers are still set. Clearing the ids afterwards
    // sends no currentSheetChanged(), so a parent hears nothing of it.
    for (WorksheetRendererView* thumbnail : {m_worksheetPrev, m_worksheet, m_worksheetNext}) {
        if (thumbnail) {
            thumbnail->teardown();
        }
    }
    m_worksheetPrev = m_worksheet = m_worksheetNext = nullptr;
    m_upButton = m_downButton = nullptr;
    m_allowWrapRound = false;
    m_worksheetIdPrev.clear();
    m_worksheetId.clear();
    m_worksheetIdNext.clear();
}

}  // namespace HCI
}  // namespace Corvane
