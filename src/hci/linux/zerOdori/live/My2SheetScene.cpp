#include "zerOdori/live/My2SheetScene.h"

#include "ui_My2SheetScene.h"

#include "zerOdori/sheets/CorvaneClipView.h"
#include "zerOdori/sheets/SheetOrder.h"
#include "zerOdori/sheets/WorksheetRendererView.h"
#include "zerOdori/sheets/ZoomRule.h"

namespace Corvane {
namespace HCI {

My2SheetScene::My2SheetScene(const QString& resourceName, WindowController* windowController)
    : LiveSheetScene(resourceName, windowController),
      m_ui(std::make_unique<Ui::My2SheetScene>()),
      m_leftWorksheetId(""),
      m_rightWorksheetId("")
{
}

My2SheetScene::~My2SheetScene() = default;

QWidget* My2SheetScene::createView()
{
    auto* view = new QWidget;
    m_ui->setupUi(view);
    m_scrollView1 = m_ui->m_scrollView1;
    m_scrollView2 = m_ui->m_scrollView2;
    m_leftRenderer = m_ui->m_leftRenderer;
    m_rightRenderer = m_ui->m_rightRenderer;
    m_leftRenderer->awakeFromNib();
    m_rightRenderer->awakeFromNib();
    wireButtons(view);
    return view;
}

void My2SheetScene::setupScene()
{
    const SheetOrder list;
    activate(m_leftRenderer, list.idAt(0));
    activate(m_rightRenderer, list.idAt(1));
    startPageTick();
}

void My2SheetScene::updateSheets(bool)
{
    if (isViewHidden() || !m_leftRenderer) {
        return;
    }
    const SheetOrder list;
    if (list.empty()) {
        activate(m_leftRenderer, "");
        activate(m_rightRenderer, "");
        return;
    }
    const QString newest = list.idAt(0);
    const int64_t time = lastEventTimeOf(newest);
    if (time > m_lastEventTime) {
        m_lastEventTime = time;
        activateSortedSheets(newest, list.idAt(1));
    }
}

void My2SheetScene::activateSortedSheets(const QString& newest, const QString& second)
{
    if (m_leftWorksheetId == newest || m_rightWorksheetId == newest) {
        return;
    }
    if (m_rightWorksheetId == second) {
        activate(m_leftRenderer, newest);
    } else if (m_leftWorksheetId == second) {
        activate(m_rightRenderer, newest);
    } else {
        activate(m_rightRenderer, newest);
        activate(m_leftRenderer, second);
    }
}

void My2SheetScene::activate(WorksheetRendererView* view, const QString& worksheetId)
{
    if (!view) {
        return;
    }
    view->setNewWorkSheet(worksheetId);
    m_leftWorksheetId = m_leftRenderer->getWorkSheetId();
    m_rightWorksheetId = m_rightRenderer->getWorkSheetId();
}

WorksheetRendererView* My2SheetScene::getRenderer()
{
    const SheetOrder list;
    if (list.empty()) {
        return nullptr;
    }
    return m_leftWorksheetId == list.idAt(0) ? m_leftRenderer : m_rightRenderer;
}

const QString& My2SheetScene::leftWorksheetId() const
{
    return m_leftWorksheetId;
}

const QString& My2SheetScene::rightWorksheetId() const
{
    return m_rightWorksheetId;
}

WorksheetRendererView* My2SheetScene::leftRenderer() const
{
    return m_leftRenderer;
}

WorksheetRendererView* My2SheetScene::rightRenderer() const
{
    return m_rightRenderer;
}

bool My2SheetScene::isShown(const QString& id) const
{
    return id == m_leftWorksheetId || id == m_rightWorksheetId;
}

int My2SheetScene::firstShownPosition(const SheetOrder& list) const
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (isShown(list.idAt(i))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// After a step toward newer sheets the left view shows the newer of the two.
void My2SheetScene::shiftRight()
{
    const SheetOrder list;
    const int k = firstShownPosition(list);
    if (k <= 0) {
        return;
    }
    activate(m_rightRenderer, list.idAt(k - 1));
    if (k - 1 > 0) {
        activate(m_leftRenderer, list.idAt(k - 2));
    }
}

// Only while the two shown sheets are neighbours in the list; afterwards the
// right view shows the newer of the two.
void My2SheetScene::shiftLeft()
{
    const SheetOrder list;
    const int k = firstShownPosition(list);
    const size_t size = list.size();
    if (k < 0 || static_cast<size_t>(k) + 1 >= size || !isShown(list.idAt(k + 1))) {
        return;
    }
    if (static_cast<size_t>(k) + 2 < size) {
        activate(m_rightRenderer, list.idAt(k + 2));
        if (static_cast<size_t>(k) + 3 < size) {
            activate(m_leftRenderer, list.idAt(k + 3));
        }
    }
}

// The left view's zoom decides; both views take the step from their own zoom.
void My2SheetScene::zoomBy(float factor)
{
    float left = 0;
    if (!m_leftRenderer || !ZoomRule::step(m_leftRenderer->zoom(), factor, &left)) {
        return;
    }
    for (WorksheetRendererView* view : {m_leftRenderer, m_rightRenderer}) {
        view->setZoom(view->zoom() * factor);
        view->setScale();
    }
}

void My2SheetScene::tearDownOwn()
{
    for (WorksheetRendererView* view : {m_leftRenderer, m_rightRenderer}) {
        if (view) {
            view->teardown();
        }
    }
    m_leftRenderer = nullptr;
    m_rightRenderer = nullptr;
    m_leftWorksheetId = "";
    m_rightWorksheetId = "";
}

}  // namespace HCI
}  // namespace Corvane
