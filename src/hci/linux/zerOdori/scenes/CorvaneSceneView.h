#pragma once

#include "zerOdori/scenes/CorvaneScene.h"

#include <QPointer>
#include <QWidget>

namespace Corvane {
namespace HCI {

// The base of the views that belong to a scene (the sheet views). The hooks
// are empty here: setupView() and updateView() (named so as not to hide
// QWidget::update(), which schedules a repaint), teardown() drops the scene
// reference. Drawing is paintEvent(), as for any widget.
//
// isViewHidden() is the view's own flag (setViewHidden()), true only when
// hidden on purpose; Qt's isHidden() is also true for a view not shown yet.
// Main thread only.
class CorvaneSceneView : public QWidget {
    Q_OBJECT
public:
    explicit CorvaneSceneView(QWidget* parent = nullptr);

    CorvaneScene* scene() const;
    void setScene(CorvaneScene* scene);

    virtual void setupView();
    virtual void updateView();
    virtual void teardown();

    bool isViewHidden() const;
    void setViewHidden(bool hidden);

private:
    QPointer<CorvaneScene> m_scene;
    bool m_hidden = false;
};

}  // namespace HCI
}  // namespace Corvane
