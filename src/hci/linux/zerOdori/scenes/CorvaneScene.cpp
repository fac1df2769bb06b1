/*
 * Carries a scene from its lazily built view through refreshes to a single tear-down, and keeps
 * the tree of parent and child scenes. Two flags steer the life: m_viewCreated lets view() build
 * once, and m_tornDown stops refreshes, the delayed sceneShown() and any rebuilding. Tear-down
 * runs down the tree, each child taking itself out of its parent's list. The child list and the
 * parent pointer are separate state; inserting sets both, while the plain setters and removals
 * change one side.
 */
#include "zerOdori/scenes/CorvaneScene.h"

#include "zerOdori/platform/SceneTimer.h"

#include <QLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace Corvane {
namespace HCI {

namespace {

// Searches the whole QObject subtree, since findChildren() is recursive by default; a null owner,
// such as a view never built, is skipped.
void stopTimersOf(QObject* owner)
{
    if (!owner) {
        return;
    }
    for (auto* timer : owner->findChildren<Platform::SceneTimer*>()) {
        timer->stop();
    }
}

}  // namespace

CorvaneScene::CorvaneScene(const QString& resourceName, WindowController* windowController)
    : m_resourceName(resourceName), m_windowController(windowController)
{
    setObjectName(resourceName);
}

// The QPointer is null once the view is gone, and deleting null does nothing, so a view already
// destroyed with its box is not deleted twice.
CorvaneScene::~CorvaneScene()
{
    // A scene deleted without its tear-down (a test, the end of the process)
    // still takes its view with it.
    delete m_view.data();
}

QWidget* CorvaneScene::view()
{
    if (!m_viewCreated && !m_tornDown) {
        // Set before the hooks run, so that a setupScene() that calls view() gets the new widget
        // back instead of building a second one.
        m_viewCreated = true;
        m_view = createView();
        m_view->setObjectName(m_resourceName);
        if (setsUpOnLoad()) {
            setupScene();
        }
    }
    return m_view.data();
}

bool CorvaneScene::isViewLoaded() const
{
    return !m_view.isNull();
}

const QString& CorvaneScene::resourceName() const
{
    return m_resourceName;
}

QWidget* CorvaneScene::createView()
{
    return new QWidget;
}

bool CorvaneScene::setsUpOnLoad() const
{
    return true;
}

void CorvaneScene::setupScene() {}

void CorvaneScene::updateScene() {}

void CorvaneScene::sceneShown() {}

void CorvaneScene::notifySiblingScenesOfChange() {}

CorvaneScene* CorvaneScene::getBoxScene(QWidget*)
{
    return nullptr;
}

WorksheetRendererView* CorvaneScene::getRenderer()
{
    return nullptr;
}

bool CorvaneScene::hasPendingEdits() const
{
    return false;
}

void CorvaneScene::applyPendingEdits() {}

void CorvaneScene::tearDownOwn() {}

Platform::SceneTimer* CorvaneScene::startTick(int periodMs, bool tickNow)
{
    // Made a child of the scene, which is how stopTimersOf(this) finds it at tear-down.
    auto* tick = new Platform::SceneTimer(this, periodMs, [this] { refreshScene(); });
    if (tickNow) {
        tick->startAndFire();
    } else {
        tick->start();
    }
    return tick;
}

void CorvaneScene::tearDownScene()
{
    if (m_tornDown) {
        return;
    }
    // The hook runs while the view and the children still exist, and isTornDown() is still false
    // in it.
    tearDownOwn();
    m_tornDown = true;
    stopTimersOf(this);
    stopTimersOf(m_view.data());
    if (m_view) {
        m_hidden = true;
        m_view->hide();
        // Off its box, the view no longer dies with the box and waits for its own deleteLater().
        m_view->setParent(nullptr);
    }
    if (m_parent) {
        m_parent->removeChild(this);
        m_parent = nullptr;
    }
    // Ends because each child's tear-down removes it from this list through its parent pointer, so
    // a listed child must have this scene as its parent.
    while (!m_children.isEmpty()) {
        m_children.constLast()->tearDownScene();
    }
    releaseView();
    deleteLater();
}

bool CorvaneScene::isTornDown() const
{
    return m_tornDown;
}

void CorvaneScene::refreshScene()
{
    if (!m_tornDown) {
        updateScene();
    }
}

void CorvaneScene::scheduleShown()
{
    // With this scene as the context object, Qt drops the call if the scene is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (!m_tornDown) {
            sceneShown();
        }
    });
}

void CorvaneScene::releaseView()
{
    if (m_view) {
        m_view->deleteLater();
    }
    m_view = nullptr;
}

bool CorvaneScene::isViewHidden() const
{
    return m_hidden;
}

void CorvaneScene::setViewHidden(bool hidden)
{
    m_hidden = hidden;
    if (m_view && !m_tornDown) {
        m_view->setHidden(hidden);
    }
}

CorvaneScene* CorvaneScene::parentScene() const
{
    return m_parent;
}

void CorvaneScene::setParentScene(CorvaneScene* parent)
{
    m_parent = parent;
}

WindowController* CorvaneScene::windowController() const
{
    return m_windowController;
}

void CorvaneScene::setWindowController(WindowController* windowController)
{
    m_windowController = windowController;
}

const QList<CorvaneScene*>& CorvaneScene::childScenes() const
{
    return m_children;
}

void CorvaneScene::setChildScenes(const QList<CorvaneScene*>& children)
{
    // Replaces the list alone; the parent pointers of old and new children stay as they were.
    m_children = children;
}

int CorvaneScene::countOfChildren() const
{
    return static_cast<int>(m_children.size());
}

CorvaneScene* CorvaneScene::objectInChildrenAtIndex(int index) const
{
    // An index outside the list gives null.
    return m_children.value(index, nullptr);
}

void CorvaneScene::addChild(CorvaneScene* child)
{
    insertObjectInChildrenAtIndex(child, countOfChildren());
}

void CorvaneScene::insertObjectInChildrenAtIndex(CorvaneScene* child, int index)
{
    if (!child) {
        return;
    }
    // The index is clamped: with two children, 9 appends at 2 and -1 inserts at 0.
    m_children.insert(qBound(0, index, countOfChildren()), child);
    child->setParentScene(this);
}

void CorvaneScene::removeObjectFromChildrenAtIndex(int index)
{
    if (index < 0 || index >= countOfChildren()) {
        return;
    }
    m_children.removeAt(index);
}

void CorvaneScene::removeChild(CorvaneScene* child)
{
    m_children.removeOne(child);
}

CorvaneScene* CorvaneScene::rootScene()
{
    CorvaneScene* scene = this;
    while (scene->m_parent) {
        scene = scene->m_parent;
    }
    return scene;
}

bool CorvaneScene::isRootScene() const
{
    return m_parent == nullptr;
}

QList<CorvaneScene*> CorvaneScene::descendants() const
{
    QList<CorvaneScene*> below;
    for (CorvaneScene* child : m_children) {
        // A child comes before its own descendants: children 1 and 2, where 1 has child 3, give 1,
        // 3, 2.
        below << child;
        below << child->descendants();
    }
    return below;
}

void CorvaneScene::removeObservations()
{
    for (CorvaneScene* child : m_children) {
        child->removeObservations();
    }
}

void CorvaneScene::placeInBox(QWidget* box, QWidget* view)
{
    if (!box || !view) {
        return;
    }
    QLayout* layout = box->layout();
    if (!layout) {
        layout = new QVBoxLayout(box);
    }
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view);
    // Sized at once, because the layout may do so only at a later event and a view that fits
    // itself needs the size now.
    view->setGeometry(box->rect());
    box->update();
}

}  // namespace HCI
}  // namespace Corvane
