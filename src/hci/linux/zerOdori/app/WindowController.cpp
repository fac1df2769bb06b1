/*
 * Builds the main window and runs its scenes: one root scene in the content view and, when that
 * root is the grid, one current page in its centre box. Page switches enter through
 * changeViewController(), which queues them, or changeViewControllerNow(), which ends editing,
 * keeps typed text, sets capture mode and only then swaps scenes. The builders and removeScene()
 * share the root and current-page pointers and the list of scenes, and must keep them in step. A
 * timer drives update(), which refreshes the root and looks for a newer version until a result has
 * arrived.
 */
#include "zerOdori/app/WindowController.h"

#include "zerOdori/app/SceneTable.h"
#include "zerOdori/app/sceneFactory.h"
#include "zerOdori/drawing/PictureHandOver.h"
#include "zerOdori/navigation/GridViewController.h"
#include "zerOdori/platform/Desktop.h"
#include "zerOdori/platform/HostServices.h"
#include "zerOdori/platform/ImageLibrary.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/CorvaneScene.h"
#include "zerOdori/scenes/SceneIds.h"

#include "common/util/Log.h"

#include "ui_MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTextStream>

#include <cfloat>
#include <string>

namespace Corvane {
namespace HCI {

namespace {

// 1004 / 1.333 is about 753.2, so the starting size already fits the ratio given to the frame.
const int C_WINDOW_WIDTH = 1004;
const int C_WINDOW_HEIGHT = 753;
// The ratio as the window has always been given it (a 32-bit 1.333, not 4/3).
const float C_WINDOW_ASPECT = 1.333f;
const int C_WINDOW_TICK_MS = 1000;
const char* const C_WINDOW_TITLE = "Halvern Inkora 1.0";

void console(const QString& text)
{
    QTextStream(stderr) << text << '\n';
}

}  // namespace

WindowController::WindowController(QObject* parent) : QObject(parent)
{
    // The window has no parent, so the destructor deletes it. The form is a local: only the
    // content view's pointer is kept, and the widget itself belongs to the window.
    m_window = new Platform::MainWindowFrame;
    m_window->setObjectName("MainWindow");
    Ui::MainWindow form;
    form.setupUi(m_window);
    m_contentView = form.contentView;
    // Made before awakeFromNib(), which starts it.
    m_timer = new Platform::SceneTimer(this, C_WINDOW_TICK_MS, [this] { update(); });
    awakeFromNib();
    m_window->setWindowTitle(C_WINDOW_TITLE);
}

// The timer stops before the window goes, so no tick meets a deleted window. Scenes still parented
// to the controller are deleted later, by the QObject destructor, when the window and this class's
// own members are already gone.
WindowController::~WindowController()
{
    teardown();
    delete m_window;
}

void WindowController::awakeFromNib()
{
    m_window->resize(C_WINDOW_WIDTH, C_WINDOW_HEIGHT);
    m_window->setAspectRatio(C_WINDOW_ASPECT);
    // The starting size is also the largest while the landing page shows; insertGridView() lifts
    // the limit.
    m_window->setMaximumContentSize(QSize(C_WINDOW_WIDTH, C_WINDOW_HEIGHT));
    // The landing page is in place before the timer starts, so the first tick finds a root scene
    // to refresh.
    changeViewControllerNow(SceneIds::Landing);
    m_timer->startAndFire();
}

Platform::MainWindowFrame* WindowController::window() const
{
    return m_window;
}

QWidget* WindowController::contentView() const
{
    return m_contentView;
}

// The id is captured by value, since the caller's frame is gone when the switch runs. With the
// controller as context object, Qt drops the call if the controller is destroyed first. A refused
// switch is not reported to the caller.
void WindowController::changeViewController(int sceneId)
{
    QMetaObject::invokeMethod(
        this, [this, sceneId] { changeViewControllerNow(sceneId); }, Qt::QueuedConnection);
}

// No focused widget, or one in another window, counts as ended. Only a line edit can refuse, when
// its validator or input mask does not accept the text; it then keeps the focus.
bool WindowController::endEditing()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != m_window) {
        return true;
    }
    if (auto* field = qobject_cast<QLineEdit*>(focused)) {
        if (!field->hasAcceptableInput()) {
            return false;
        }
    }
    // Losing the focus ends the edit: a line edit sends editingFinished.
    focused->clearFocus();
    return true;
}

bool WindowController::hasPendingEdits() const
{
    return m_currentScene && m_currentScene->hasPendingEdits();
}

void WindowController::applyPendingEdits()
{
    if (m_currentScene) {
        m_currentScene->applyPendingEdits();
    }
}

// True means that editing ended, not that a page was built: an unknown id, or one the factory
// cannot build, also returns true. Typed text is applied while the old page still exists, because
// the builders below tear that page down.
bool WindowController::changeViewControllerNow(int sceneId)
{
    if (!endEditing()) {
        return false;
    }
    applyPendingEdits();
    setCaptureMode(SceneTable::capturesPenData(sceneId));
    if (SceneTable::isRootPage(sceneId)) {
        m_currentRootScene = createSceneinWindowsView(sceneId);
        if (m_currentRootScene) {
            setMyWindowBackgroundColor();
        }
    } else if (SceneTable::isCentrePage(sceneId)) {
        m_currentRootScene = insertGridView();
        auto* grid = qobject_cast<GridViewController*>(m_currentRootScene.data());
        if (grid) {
            // The old page is removed inside createScene() before the new one is built, so a null
            // result leaves the centre box without a page and m_currentScene null.
            m_currentScene =
                createScene(sceneId, grid, grid->getCenterBox(), m_currentScene.data());
        }
    } else {
        console("Unknown View in WindowController ChangeViewcontroller");
    }
    return true;
}

void WindowController::setCaptureMode(bool on)
{
    Platform::HostServices::current().setCaptureMode(on);
}

CorvaneScene* WindowController::buildScene(int sceneId)
{
    CorvaneScene* scene = sceneFactory::constructScene(sceneId, this);
    if (scene) {
        // Scenes still alive when the window controller goes die with it.
        scene->setParent(this);
    }
    return scene;
}

CorvaneScene* WindowController::createScene(int sceneId, CorvaneScene* parent, QWidget* box,
                                            CorvaneScene* sceneToReplace)
{
    if (sceneToReplace) {
        removeScene(sceneToReplace);
    }
    CorvaneScene* scene = buildScene(sceneId);
    if (!scene) {
        CORVANE_LOG(UTIL::logERROR) << "WindowController::createScene no scene for id " << sceneId;
        return nullptr;
    }
    // Only a scene built without a parent enters m_viewControllers here; any other is reached
    // through its parent.
    if (parent) {
        parent->addChild(scene);
    } else {
        addViewController(scene);
    }
    CorvaneScene::placeInBox(box, scene->view());
    scene->scheduleShown();
    m_currentSceneId = sceneId;
    return scene;
}

CorvaneScene* WindowController::createSceneinWindowsView(int sceneId)
{
    if (m_currentRootScene) {
        removeScene(m_currentRootScene.data());
    }
    CorvaneScene* scene = buildScene(sceneId);
    if (!scene) {
        CORVANE_LOG(UTIL::logERROR)
            << "WindowController::createSceneinWindowsView no scene for id " << sceneId;
        return nullptr;
    }
    addViewController(scene);
    m_currentRootScene = scene;
    CorvaneScene::placeInBox(m_contentView, scene->view());
    scene->scheduleShown();
    return scene;
}

CorvaneScene* WindowController::insertGridView()
{
    if (qobject_cast<GridViewController*>(m_currentRootScene.data())) {
        return m_currentRootScene.data();
    }
    CorvaneScene* grid = createSceneinWindowsView(SceneIds::Grid);
    if (grid) {
        // QWIDGETSIZE_MAX is Qt's value for no limit, so the window can grow from the first grid
        // onwards.
        m_window->setMaximumContentSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        m_currentRootScene = grid;
    }
    return grid;
}

// Detaches the view first, so that it is no longer a child of the box it was shown in, then takes
// the scene out of the list and the root's children, and tears it down last. Null is ignored.
void WindowController::removeScene(CorvaneScene* scene)
{
    if (!scene) {
        return;
    }
    if (QWidget* view = scene->isViewLoaded() ? scene->view() : nullptr) {
        view->hide();
        view->setParent(nullptr);
    }
    removeViewController(scene);
    if (m_currentRootScene && m_currentRootScene != scene) {
        m_currentRootScene->removeChild(scene);
    }
    scene->tearDownScene();
    // Cleared by hand because the scene is deleted later, and a QPointer turns null only at the
    // deletion itself.
    if (scene == m_currentRootScene) {
        m_currentRootScene = nullptr;
    }
    if (scene == m_currentScene) {
        m_currentScene = nullptr;
    }
}

void WindowController::resyncRootScene()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The root is looked up when the queued call runs, so a switch queued earlier has
            // already put its own root in place.
            if (m_currentRootScene && !m_currentRootScene->isTornDown()) {
                m_currentRootScene->notifySiblingScenesOfChange();
            }
        },
        Qt::QueuedConnection);
}

// The id last built by createScene(), parts of a page included. Root scenes do not set it; it is 0
// until the first such build.
int WindowController::getCurrentSceneID() const
{
    return m_currentSceneId;
}

// Compares from the major number down, and the first that differs from 1.0.9 decides: 1.0.10 and
// 1.1.0 are newer, while 1.0.9 and 0.9.12 are not.
bool WindowController::isNewerVersion(int major, int minor, int update)
{
    if (major != 1) {
        return major > 1;
    }
    if (minor != 0) {
        return minor > 0;
    }
    return update > 9;
}

void WindowController::update()
{
    if (m_currentRootScene) {
        m_currentRootScene->refreshScene();
    }
    if (m_updateOnce) {
        return;
    }
    bool found = false;
    int major = 0;
    int minor = 0;
    int update = 0;
    const std::string address =
        Platform::HostServices::current().getUpdateURL(&found, &major, &minor, &update);
    if (!found || address.empty()) {
        return;
    }
    // Set before the offer, because the alert is modal and ticks that arrive while it is open
    // would otherwise make the offer again. A result that is not newer also ends the checks.
    m_updateOnce = true;
    if (isNewerVersion(major, minor, update)) {
        offerUpdate(QString::fromStdString(address));
    }
}

void WindowController::offerUpdate(const QString& address)
{
    m_updateURL = address;
    console(address);
    const QPixmap icon = Platform::ImageLibrary::pixmap("LogoPelmo_C.png", QSize(64, 64),
                                                        m_window->devicePixelRatioF());
    const int chosen = Platform::MessageBoxes::ask(
        m_window, Platform::MessageBoxes::Warning, Platform::Texts::text("06001"), address,
        {Platform::Texts::text("90001"), Platform::Texts::text("90002")}, icon);
    if (chosen == 0) {
        Platform::Desktop::openUrl(address);
    }
}

void WindowController::teardown()
{
    if (m_timer) {
        m_timer->stop();
    }
}

void WindowController::setMyWindowBackgroundColor()
{
    QPalette palette = m_window->palette();
    // fromRgbF() takes channels from 0 to 1, hence the division of the 8-bit values by 255; the
    // last argument is the opacity.
    palette.setColor(QPalette::Window,
                     QColor::fromRgbF(68 / 255.0f, 92 / 255.0f, 117 / 255.0f, 0.8f));
    m_window->setPalette(palette);
    m_window->setAutoFillBackground(true);
}

void WindowController::windowWillClose()
{
    // Walks the live list, so removeObservations() must not add or remove view controllers.
    for (CorvaneScene* scene : m_viewControllers) {
        scene->removeObservations();
    }
    PictureHandOver::clear();
}

void WindowController::sessionReplaced()
{
    PictureHandOver::clear();
}

SessionRecovery& WindowController::recovery()
{
    return m_recovery;
}

// The manager is not owned: the destructor leaves it alone.
void WindowController::setManager(Manager* manager)
{
    m_manager = manager;
}

Manager* WindowController::manager() const
{
    return m_manager;
}

CorvaneScene* WindowController::currentScene() const
{
    return m_currentScene.data();
}

// Moves the pointer only: the former scene is neither removed nor torn down, and the current scene
// id stays as it was.
void WindowController::setCurrentScene(CorvaneScene* scene)
{
    m_currentScene = scene;
}

CorvaneScene* WindowController::currentRootScene() const
{
    return m_currentRootScene.data();
}

void WindowController::setCurrentRootScene(CorvaneScene* scene)
{
    m_currentRootScene = scene;
}

// A reference to the live list, which changes as scenes are built and removed; copy it before
// removing scenes in a loop.
const QList<CorvaneScene*>& WindowController::viewControllers() const
{
    return m_viewControllers;
}

// Null and duplicates are turned away, so the single removeOne() in removeViewController() is
// enough to take a scene out.
void WindowController::addViewController(CorvaneScene* scene)
{
    if (scene && !m_viewControllers.contains(scene)) {
        m_viewControllers << scene;
    }
}

void WindowController::removeViewController(CorvaneScene* scene)
{
    m_viewControllers.removeOne(scene);
}

const QString& WindowController::updateURL() const
{
    return m_updateURL;
}

Platform::SceneTimer* WindowController::windowTimer() const
{
    return m_timer;
}

}  // namespace HCI
}  // namespace Corvane
