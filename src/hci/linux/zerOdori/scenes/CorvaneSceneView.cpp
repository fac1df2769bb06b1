/*
 * Keeps a view's link to its scene and its deliberate hidden flag, and leaves the set-up and
 * refresh hooks empty.
 */
#include "zerOdori/scenes/CorvaneSceneView.h"

namespace Corvane {
namespace HCI {

CorvaneSceneView::CorvaneSceneView(QWidget* parent) : QWidget(parent) {}

CorvaneScene* CorvaneSceneView::scene() const
{
    return m_scene.data();
}

void CorvaneSceneView::setScene(CorvaneScene* scene)
{
    // Held in a QPointer, so scene() gives null once the scene is deleted.
    m_scene = scene;
}

void CorvaneSceneView::setupView() {}

void CorvaneSceneView::updateView() {}

void CorvaneSceneView::teardown()
{
    m_scene = nullptr;
}

bool CorvaneSceneView::isViewHidden() const
{
    return m_hidden;
}

void CorvaneSceneView::setViewHidden(bool hidden)
{
    m_hidden = hidden;
    setHidden(hidden);
}

}  // namespace HCI
}  // namespace Corvane
