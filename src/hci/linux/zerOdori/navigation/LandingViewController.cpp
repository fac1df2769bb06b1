/*
 * Fills the landing form with pictures, tips and text, and turns its three button clicks into page
 * switches. createView() builds the widgets and wires the clicks, so it has to run before
 * setupScene(), which works on those same widgets. The three slots differ just in the scene id
 * they pass to switchTo(), which goes through the window controller.
 */
#include "zerOdori/navigation/LandingViewController.h"

#include "ui_LandingView.h"

#include "zerOdori/app/WindowController.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"

namespace Corvane {
namespace HCI {

LandingViewController::LandingViewController(const QString& resourceName,
                                             WindowController* windowController)
    : CorvaneScene(resourceName, windowController), m_ui(std::make_unique<Ui::LandingView>())
{
}

LandingViewController::~LandingViewController() = default;

QWidget* LandingViewController::createView()
{
    auto* view = new QWidget;
    m_ui->setupUi(view);
    connect(m_ui->captureButton, &QPushButton::clicked, this, &LandingViewController::actCapture);
    connect(m_ui->editorButton, &QPushButton::clicked, this, &LandingViewController::actEditor);
    connect(m_ui->helpButton, &QPushButton::clicked, this, &LandingViewController::actHelp);
    return view;
}

void LandingViewController::setupScene()
{
    m_ui->captureButton->setImageName("CaptureL");
    m_ui->editorButton->setImageName("EditL");
    m_ui->helpButton->setImageName("HelpL");
    // The navigation bar's buttons to the same pages say the same.
    m_ui->captureButton->setToolTip(Platform::Texts::text("93001"));
    m_ui->editorButton->setToolTip(Platform::Texts::text("93005"));
    m_ui->helpButton->setToolTip(Platform::Texts::text("93007"));
    m_ui->landingImage->setImageName("Landing_Halvern", false);
    m_ui->textField->setText(Platform::Texts::text("01001"));
}

void LandingViewController::switchTo(int sceneId)
{
    // A click delivered after teardown is dropped before the window controller is touched.
    if (isTornDown()) {
        return;
    }
    // The landing page is the window's root until the first switch, so the root is resynced after
    // the change; the navigation bar's goToPage() switches pages without that step.
    windowController()->changeViewController(sceneId);
    windowController()->resyncRootScene();
}

void LandingViewController::actCapture()
{
    switchTo(SceneIds::OneSheet);
}

void LandingViewController::actEditor()
{
    switchTo(SceneIds::Editor);
}

void LandingViewController::actHelp()
{
    switchTo(SceneIds::Help);
}

}  // namespace HCI
}  // namespace Corvane
