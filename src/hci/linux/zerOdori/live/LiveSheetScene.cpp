#include "zerOdori/live/LiveSheetScene.h"

#include "zerOdori/app/WindowController.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/sheets/ZoomRule.h"
#include "zerOdori/widgets/HoverButton.h"
#include "zerOdori/widgets/TextConversions.h"

#include "facade/Model.h"

namespace Corvane {
namespace HCI {

LiveSheetScene::LiveSheetScene(const QString& resourceName, WindowController* windowController)
    : CorvaneScene(resourceName, windowController)
{
}

LiveSheetScene::~LiveSheetScene() = default;

void LiveSheetScene::updateScene()
{
    updateSheets(false);
}

int64_t LiveSheetScene::lastEventTime() const
{
    return m_lastEventTime;
}

Platform::SceneTimer* LiveSheetScene::pageTimer() const
{
    return m_timer;
}

void LiveSheetScene::selectSingleSheet()
{
    changePage(SceneIds::OneSheet);
}

void LiveSheetScene::select2Sheet()
{
    changePage(SceneIds::TwoSheets);
}

void LiveSheetScene::select4Sheet()
{
    changePage(SceneIds::FourSheets);
}

int64_t LiveSheetScene::lastEventTimeOf(const QString& id)
{
    return static_cast<int64_t>(
        FACADE::Model::getInstance()->getLastEventTime(convertManagedStringToCharPtr(id)));
}

void LiveSheetScene::startPageTick()
{
    m_timer = startTick(C_TICK_MS);
}

void LiveSheetScene::zoomIn()
{
    zoomBy(ZoomRule::C_IN);
}

void LiveSheetScene::zoomOut()
{
    zoomBy(ZoomRule::C_OUT);
}

void LiveSheetScene::wireButtons(QWidget* view)
{
    static const struct {
        const char* name;
        const char* stem;
        const char* tipKey;
        void (LiveSheetScene::*action)();
    } buttons[] = {
        {"shiftLeftButton", "ArrowLeft", "91001", &LiveSheetScene::shiftLeft},
        {"shiftRightButton", "ArrowRight", "91002", &LiveSheetScene::shiftRight},
        {"zoomOutButton", "Edit_ZoomOut", "91003", &LiveSheetScene::zoomOut},
        {"zoomInButton", "Edit_ZoomIn", "91004", &LiveSheetScene::zoomIn},
        {"singleSheetButton", "Sheets_One", "91005", &LiveSheetScene::selectSingleSheet},
        {"twoSheetButton", "Sheets_Two", "91006", &LiveSheetScene::select2Sheet},
        {"fourSheetButton", "Sheets_Four", "91007", &LiveSheetScene::select4Sheet},
    };
    for (const auto& b : buttons) {
        if (auto* button = view->findChild<HoverButton*>(b.name)) {
            button->setImageName(b.stem);
            button->setToolTip(Platform::Texts::text(b.tipKey));
            connect(button, &QPushButton::clicked, this, b.action);
        }
    }
}

void LiveSheetScene::changePage(int sceneId)
{
    if (!isTornDown() && windowController()) {
        windowController()->changeViewController(sceneId);
    }
}

}  // namespace HCI
}  // namespace Corvane
