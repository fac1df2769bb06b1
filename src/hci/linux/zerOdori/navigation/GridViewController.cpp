/*
 * Builds the window's frame: the navigation bar in the top box, a logo that opens a web address,
 * and two dongle indicators. createView() has to run before setupScene(), which fills the widgets
 * it lays out. Later ticks go through updateScene(), which changes the indicators only when the
 * model's answer differs from m_dongleLink. Scenes in the boxes are held by QPointer, so a deleted
 * one reads as null.
 */
#include "zerOdori/navigation/GridViewController.h"

#include "ui_GridView.h"

#include "zerOdori/app/WindowController.h"
#include "zerOdori/navigation/TopButtonViewController.h"
#include "zerOdori/platform/Desktop.h"
#include "zerOdori/platform/ImageLibrary.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"

#include "facade/Model.h"

namespace Corvane {
namespace HCI {

GridViewController::GridViewController(const QString& resourceName,
                                       WindowController* windowController)
    : CorvaneScene(resourceName, windowController), m_ui(std::make_unique<Ui::GridView>())
{
}

// Defined where Ui::GridView is complete, as the unique_ptr's deletion requires.
GridViewController::~GridViewController() = default;

QWidget* GridViewController::createView()
{
    auto* view = new QWidget;
    m_ui->setupUi(view);
    connect(m_ui->logoButton, &QPushButton::clicked, this, &GridViewController::actLanding);
    return view;
}

void GridViewController::setupScene()
{
    m_ui->logoButton->setIcon(Platform::ImageLibrary::icon("LogoHalvern_R"));
    // Null when the scene is not a navigation bar; notifySiblingScenesOfChange() checks for that.
    m_topBoxController = qobject_cast<TopButtonViewController*>(
        windowController()->createScene(SceneIds::NavigationBar, this, m_ui->topBox, nullptr));
    m_ui->logoButton->setToolTip(Platform::Texts::text("93101"));
    m_ui->dongleOKButton->setImageName("dongle_ok");
    m_ui->dongleOKButton->setToolTip(Platform::Texts::text("93102"));
    m_ui->dongleErrorButton->setImageName("dongle_error");
    m_ui->dongleErrorButton->setToolTip(Platform::Texts::text("93103"));
    // Matches the initial false of m_dongleLink. updateScene() acts only on a difference, so if
    // the two disagreed, a wrong indicator would stay. With a dongle present from the start, the
    // first tick finds true against false and swaps them.
    showDongleLink(false);
}

void GridViewController::updateScene()
{
    if (FACADE::Model::getInstance()->isDongleConnected() == m_dongleLink) {
        return;
    }
    m_dongleLink = FACADE::Model::getInstance()->isDongleConnected();
    showDongleLink(m_dongleLink);
}

void GridViewController::showDongleLink(bool connected)
{
    // The two calls use opposite values, so one indicator is shown and the other hidden.
    m_ui->dongleOKButton->setVisible(connected);
    m_ui->dongleErrorButton->setVisible(!connected);
}

bool GridViewController::dongleLink() const
{
    return m_dongleLink;
}

void GridViewController::notifySiblingScenesOfChange()
{
    // The bar can be gone or torn down while the grid still lives, and is then left alone.
    if (m_topBoxController && !m_topBoxController->isTornDown()) {
        m_topBoxController->setActiveButton();
    }
}

CorvaneScene* GridViewController::getBoxScene(QWidget* box)
{
    // Direct children only: a page's own inner widgets would otherwise be listed too, and the last
    // of them would match no scene's view. A null box gives an empty list and so a null result.
    const QList<QWidget*> subviews =
        box ? box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
            : QList<QWidget*>();
    if (subviews.isEmpty()) {
        return nullptr;
    }
    for (CorvaneScene* child : childScenes()) {
        // Qt lists children in the order they were added, a raised one moving to the end, so the
        // last child is the view on top. If it belongs to none of the child scenes, the result is
        // null.
        if (child->isViewLoaded() && child->view() == subviews.constLast()) {
            return child;
        }
    }
    return nullptr;
}

QWidget* GridViewController::getTopBox() const
{
    return m_ui->topBox;
}

QWidget* GridViewController::getCenterBox() const
{
    return m_ui->centerBox;
}

QWidget* GridViewController::getLeftBox() const
{
    return m_ui->leftBox;
}

QWidget* GridViewController::getRightBox() const
{
    return m_ui->rightBox;
}

TopButtonViewController* GridViewController::topBoxController() const
{
    return m_topBoxController.data();
}

void GridViewController::removeBoxedViews()
{
    for (CorvaneScene* boxed :
         {m_leftBoxController.data(), m_rightBoxController.data(), m_centerBoxController.data()}) {
        // A box without a scene gives null and is passed over, as is a scene whose view was not
        // loaded.
        if (boxed && boxed->isViewLoaded()) {
            windowController()->removeScene(boxed);
        }
    }
}

void GridViewController::tearDownOwn()
{
    removeBoxedViews();
}

void GridViewController::actLanding()
{
    // The address is looked up by key like the labels, so it is changed in the texts and not here.
    Platform::Desktop::openUrl(Platform::Texts::text("00001"));
}

}  // namespace HCI
}  // namespace Corvane
