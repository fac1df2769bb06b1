/*
 * Shows the pairing instructions and polls the facade until a pen is paired. setupScene() fills
 * the texts and links, sceneShown() starts the tick, and updateScene() does the check and requests
 * the switch to the pen page. The tick starts in sceneShown() and not in setupScene(), so it is
 * tied to the page being shown.
 */
#include "zerOdori/pens/NoPensScene.h"

#include "ui_NoPensScene.h"

#include "zerOdori/app/WindowController.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/widgets/Hyperlink.h"

#include "facade/Model.h"

namespace Corvane {
namespace HCI {

namespace {

const int C_PAGE_TICK_MS = 900;
const QColor C_LINK_BLUE(0x4d, 0x9f, 0xff);

}  // namespace

NoPensScene::NoPensScene(const QString& resourceName, WindowController* windowController)
    : CorvaneScene(resourceName, windowController), m_ui(std::make_unique<Ui::NoPensScene>())
{
}

NoPensScene::~NoPensScene() = default;

QWidget* NoPensScene::createView()
{
    auto* view = new QWidget;
    m_ui->setupUi(view);
    return view;
}

void NoPensScene::setupScene()
{
    const struct {
        QLabel* field;
        const char* key;
    } texts[] = {{m_ui->textfield1, "03001"}, {m_ui->textfield2, "03002"},
                 {m_ui->textfield3, "03003"}, {m_ui->textfield4, "03004"},
                 {m_ui->textfield5, "03005"}, {m_ui->textfield6, "03006"}};
    for (const auto& text : texts) {
        text.field->setText(Platform::Texts::text(text.key));
    }
    m_ui->textfield7->hide();
    m_ui->textfield8->hide();
    m_ui->textfield9->hide();
    Hyperlink::setHyperlink(m_ui->textfield8, Platform::Texts::text("00002"),
                            Platform::Texts::text("02008"), C_LINK_BLUE);
    Hyperlink::setHyperlink(m_ui->textfield9, Platform::Texts::text("00003"),
                            Platform::Texts::text("02009"), C_LINK_BLUE);
    view()->update();
}

void NoPensScene::sceneShown()
{
    // Until this has run m_timer is null, and timer() returns null; updateScene() tests for that
    // before it stops the tick.
    m_timer = startTick(C_PAGE_TICK_MS);
}

void NoPensScene::updateScene()
{
    if (isTornDown() || isViewHidden()) {
        return;
    }
    const HOST::PenIdSetPtr ids = FACADE::Model::getInstance()->getPairedPenIds();
    // A missing id set counts like an empty one and keeps this page. Just the ids are looked at,
    // so the switch does not wait until a pen's configuration or state can be fetched.
    if (ids && !ids->empty()) {
        // No further tick before the queued switch replaces the page.
        if (m_timer) {
            m_timer->stop();
        }
        windowController()->changeViewController(SceneIds::PenStatus);
    }
}

Platform::SceneTimer* NoPensScene::timer() const
{
    return m_timer;
}

}  // namespace HCI
}  // namespace Corvane
