/*
 * Keeps one sheet renderer pointed at one sheet id. The page tick, the initial setup and the
 * user's steps all end in activate(), which stores the id and passes it to the renderer. Each
 * reads a fresh SheetOrder, where position 0 is the newest sheet. The widget pointers are set in
 * createView() and cleared in tearDownOwn(); in between, ticks and zooming rely on them.
 */
#include "zerOdori/live/SingleSheetScene.h"

#include "ui_SingleSheetScene.h"

#include "zerOdori/sheets/CorvaneClipView.h"
#include "zerOdori/sheets/SheetOrder.h"
#include "zerOdori/sheets/WorksheetRendererView.h"
#include "zerOdori/sheets/ZoomRule.h"

namespace Corvane {
namespace HCI {

SingleSheetScene::SingleSheetScene(const QString& resourceName, WindowController* windowController)
    : LiveSheetScene(resourceName, windowController),
      m_ui(std::make_unique<Ui::SingleSheetScene>()),
      m_worksheetId("")
{
}

SingleSheetScene::~SingleSheetScene() = default;

QWidget* SingleSheetScene::createView()
{
    auto* view = new QWidget;
    m_ui->setupUi(view);
    // Both pointers are filled in by setupUi(), so they can be read only after it.
    m_scrollView = m_ui->m_scrollView;
    m_renderer = m_ui->m_renderer;
    m_renderer->awakeFromNib();
    wireButtons(view);
    return view;
}

void SingleSheetScene::setupScene()
{
    // The first tick runs before any sheet is held: it shows the newest sheet
    // and remembers its time.
    startPageTick();
    const SheetOrder list;
    activate(list.idAt(0));
}

void SingleSheetScene::updateSheets(bool)
{
    if (isViewHidden() || !m_renderer) {
        return;
    }
    const SheetOrder list;
    // With no sheets left the view is emptied, but the remembered time stays as it was.
    if (list.empty()) {
        activate("");
        return;
    }
    const QString newest = list.idAt(0);
    const int64_t time = lastEventTimeOf(newest);
    if (time > m_lastEventTime && newest != m_worksheetId) {
        activate(newest);
        m_lastEventTime = time;
    }
}

WorksheetRendererView* SingleSheetScene::getRenderer()
{
    // Null while the list is empty even though the view exists, so callers must check; renderer()
    // returns the pointer regardless.
    return SheetOrder().empty() ? nullptr : m_renderer;
}

void SingleSheetScene::activate(const QString& worksheetId)
{
    m_worksheetId = worksheetId;
    if (m_renderer) {
        m_renderer->setNewWorkSheet(worksheetId);
    }
}

const QString& SingleSheetScene::worksheetId() const
{
    return m_worksheetId;
}

CorvaneClipView* SingleSheetScene::scrollView() const
{
    return m_scrollView;
}

WorksheetRendererView* SingleSheetScene::renderer() const
{
    return m_renderer;
}

void SingleSheetScene::shiftRight()
{
    step(-1);
}

void SingleSheetScene::shiftLeft()
{
    step(1);
}

// Toward newer sheets is toward position 0; nothing wraps around.
void SingleSheetScene::step(int offset)
{
    const SheetOrder list;
    // Looked up by id, not by a stored position, because new writing reorders the list. From
    // position 2, shiftRight() passes -1 and shows position 1; a negative result leaves the page
    // unchanged.
    const int target = list.neighbour(m_worksheetId, offset);
    if (target >= 0) {
        activate(list.idAt(static_cast<size_t>(target)));
    }
}

void SingleSheetScene::zoomBy(float factor)
{
    float zoom = 0;
    // `zoom` is used only when the rule accepts the step; otherwise scale and position stay
    // untouched.
    if (!m_renderer || !ZoomRule::step(m_renderer->zoom(), factor, &zoom)) {
        return;
    }
    m_renderer->setZoom(zoom);
    m_renderer->setScale();
    m_renderer->centre();
}

void SingleSheetScene::tearDownOwn()
{
    if (m_renderer) {
        m_renderer->teardown();
    }
    // Once this is null, a late tick or zoom returns early and activate() only stores the id.
    m_renderer = nullptr;
    m_scrollView = nullptr;
    m_worksheetId.clear();
}

}  // namespace HCI
}  // namespace Corvane
