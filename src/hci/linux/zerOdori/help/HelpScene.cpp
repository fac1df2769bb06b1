#include "zerOdori/help/HelpScene.h"

#include "ui_HelpScene.h"

#include "zerOdori/app/Manager.h"
#include "zerOdori/help/ManualLocator.h"
#include "zerOdori/platform/Desktop.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/widgets/Hyperlink.h"

#include "facade/Model.h"

#include <QFileInfo>

namespace Corvane {
namespace HCI {

namespace {

const unsigned C_VERSION_MAJOR = 1;
const unsigned C_VERSION_MINOR = 0;
const unsigned C_VERSION_UPDATE = 9;

const char* const C_VERSION_PLACEHOLDER = " ??.??";
const char* const C_SERIAL_PLACEHOLDER = " ????????";
// Split so that no "??-" reads as a trigraph.
const char* const C_ADDRESS_PLACEHOLDER =
    " ????"
    "-????"
    "-????";

QString branded(const char* key)
{
    return Manager::getBrandedString(Platform::Texts::text(key));
}

}  // namespace

HelpScene::HelpScene(const QString& resourceName, WindowController* windowController)
    : CorvaneScene(resourceName, windowController), m_ui(std::make_unique<Ui::HelpScene>())
{
}

HelpScene::~HelpScene() = default;

QWidget* HelpScene::createView()
{
    auto* view = new QWidget;
    m_ui->setupUi(view);
    connect(m_ui->manualButton, &QPushButton::clicked, this, &HelpScene::loadManual);
    return view;
}

void HelpScene::setupScene()
{
    m_ui->textfield1->setText(branded("02001"));
    m_ui->textfield2->setText(Platform::Texts::text("02006"));
    m_ui->textfield6->setText(Platform::Texts::text("02002"));
    Hyperlink::setHyperlink(m_ui->textfield4, Platform::Texts::text("00002"), branded("02008"),
                            Qt::white);
    Hyperlink::setHyperlink(m_ui->textfield5, Platform::Texts::text("00003"), branded("02009"),
                            Qt::white);
    m_manualPath = ManualLocator::findForUser();
    m_ui->manualButton->setText(branded("02007"));
    updateScene();
    view()->update();
}

QString HelpScene::versionText(uint16_t version)
{
    return QString::asprintf(" %02x.%02x ", unsigned(version >> 8), unsigned(version & 0xFF));
}

QString HelpScene::serialText(uint32_t code)
{
    return QString::asprintf(" %08x", unsigned(code));
}

QString HelpScene::addressText(const uint8_t* id)
{
    return QString::asprintf(" %02x%02x-%02x%02x-%02x%02x", id[0], id[1], id[2], id[3], id[4],
                             id[5]);
}

void HelpScene::updateScene()
{
    if (isTornDown()) {
        return;
    }
    const QString software =
        QString::asprintf(" %u.%u.%u ", C_VERSION_MAJOR, C_VERSION_MINOR, C_VERSION_UPDATE);
    QString hardware = C_VERSION_PLACEHOLDER;
    QString firmware = C_VERSION_PLACEHOLDER;
    QString serial = C_SERIAL_PLACEHOLDER;
    QString address = C_ADDRESS_PLACEHOLDER;
    uint16_t hwVersion = 0;
    uint16_t swVersion = 0;
    uint32_t code = 0;
    uint8_t id[6] = {};
    if (FACADE::Model::getInstance()->getDongleInfo(&hwVersion, &swVersion, &code, id)) {
        hardware = versionText(hwVersion);
        firmware = versionText(swVersion);
        serial = serialText(code);
        address = addressText(id);
    }
    m_ui->textfield7->setText(Platform::Texts::text("02003") + software);
    m_ui->textfield8->setText(Platform::Texts::text("02004") + hardware + firmware);
    m_ui->textfield9->setText(Platform::Texts::text("02005") + serial);
    m_ui->textfield10->setText(Platform::Texts::text("02010") + address);
}

const QString& HelpScene::manualPath() const
{
    return m_manualPath;
}

void HelpScene::loadManual()
{
    if (m_manualPath.isEmpty() || Platform::Desktop::openFile(m_manualPath)) {
        return;
    }
    // Without a word the button would seem dead: say which file and why.
    Platform::MessageBoxes::ask(
        view()->window(), Platform::MessageBoxes::Warning,
        Platform::Texts::text("02011").arg(QFileInfo(m_manualPath).fileName()),
        Platform::Texts::text("02012").arg(m_manualPath), {Platform::Texts::text("90001")});
}

}  // namespace HCI
}  // namespace Corvane
