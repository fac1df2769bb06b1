#include "zerOdori/live/My4SheetScene.h"

#include "ui_My4SheetScene.h"

#include "zerOdori/sheets/CorvaneClipView.h"
#include "zerOdori/sheets/SheetOrder.h"
#include "zerOdori/sheets/WorksheetRendererView.h"
#include "zerOdori/sheets/ZoomRule.h"

#include <algorithm>

namespace Corvane {
namespace HCI {

My4SheetScene::My4SheetScene(const QString& resourceName, WindowController* windowController)
    : LiveSheetScene(resourceName, windowController),
      m_ui(std::make_unique<Ui::My4SheetScene>()),
      m_worksheetId({"", "", "", ""})
{
}

My4SheetScene::~My4SheetScene() = default;

QWidget* My4SheetScene::createView()
{
    auto* view = new QWidget;
    m_ui->setupUi(view);
    m_scrollView = {m_ui->m_scrollView1, m_ui->m_scrollView2, m_ui->m_scrollView3,
                    m_ui->m_scrollView4};
    m_worksheet = {m_ui->m_Renderer1, m_ui->m_Renderer2, m_ui->m_Renderer3, m_ui->m_Renderer4};
    for (WorksheetRendererView* renderer : m_worksheet) {
        renderer->awakeFromNib();
    }
    wireButtons(view);
    return view;
}

void My4SheetScene::setupScene()
{
    const SheetOrder list;
    m_lastEventTime = 0;
    // Views beyond the list's length are handed nothing.
    for (size_t i = 0; i < std::min<size_t>(C_VIEWS, list.size()); ++i) {
        activate(static_cast<int>(i), list.idAt(i));
    }
    startPageTick();
}

void My4SheetScene::updateSheets(bool)
{
    if (isViewHidden() || !m_worksheet[0]) {
        return;
    }
    const SheetOrder list;
    if (list.empty()) {
        showWindowAt(list, 0);
        return;
    }
    int64_t newest = 0;
    bool unshown = false;
    for (size_t i = 0; i < C_VIEWS; ++i) {
        const QString candidate = list.idAt(i);
        if (i < list.size()) {
            newest = std::max(newest, lastEventTimeOf(candidate));
        }
        unshown = unshown || !m_worksheetId.contains(candidate);
    }
    if (newest > m_lastEventTime) {
        m_lastEventTime = newest;
        if (unshown) {
            showWindowAt(list, 0);
        }
    }
}

WorksheetRendererView* My4SheetScene::getRenderer()
{
    return m_worksheet[0];
}

const QStringList& My4SheetScene::worksheetIds() const
{
    return m_worksheetId;
}

WorksheetRendererView* My4SheetScene::rendererAt(int index) const
{
    return index >= 0 && index < C_VIEWS ? m_worksheet[static_cast<size_t>(index)] : nullptr;
}

void My4SheetScene::activate(int index, const QString& worksheetId)
{
    if (index < 0 || index >= m_worksheetId.size()) {
        return;
    }
    m_worksheetId[index] = worksheetId;
    if (WorksheetRendererView* view = rendererAt(index)) {
        view->setNewWorkSheet(worksheetId);
    }
}

void My4SheetScene::showWindowAt(const SheetOrder& list, size_t start)
{
    for (int i = 0; i < C_VIEWS; ++i) {
        activate(i, list.idAt(start + static_cast<size_t>(i)));
    }
}

size_t My4SheetScene::firstViewPosition(const SheetOrder& list) const
{
    if (m_worksheetId[0].isEmpty()) {
        return 0;
    }
    const int position = list.positionOf(m_worksheetId[0]);
    return position < 0 ? list.size() : static_cast<size_t>(position);
}

void My4SheetScene::shiftRight()
{
    const SheetOrder list;
    const size_t k = firstViewPosition(list);
    showWindowAt(list, k > 0 ? k - 1 : 0);
}

// Stops once view 4 shows the oldest sheet.
void My4SheetScene::shiftLeft()
{
    const SheetOrder list;
    const size_t k = firstViewPosition(list);
    showWindowAt(list, k + 4 < list.size() ? k + 1 : k);
}

// Each view is stepped on its own; one out of range keeps its zoom.
void My4SheetScene::zoomBy(float factor)
{
    for (WorksheetRendererView* view : m_worksheet) {
        float zoom = 0;
        if (view && ZoomRule::step(view->zoom(), factor, &zoom)) {
            view->setZoom(zoom);
            view->setScale();
            view->centre();
        }
    }
}

void My4SheetScene::tearDownOwn()
{
    for (WorksheetRendererView*& view : m_worksheet) {
        if (view) {
            view->teardown();
        }
        view = nullptr;
    }
    m_scrollView = {};
    m_worksheetId.clear();
}

}  // namespace HCI
}  // namespace Corvane
