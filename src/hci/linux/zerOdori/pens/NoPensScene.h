#pragma once

#include "zerOdori/scenes/CorvaneScene.h"

#include <memory>

namespace Ui {
class NoPensScene;
}

namespace Corvane {
namespace HCI {

namespace Platform {
class SceneTimer;
}

// The page shown while no pen is paired (scene 13, "NoPensScene"): how to
// plug in the receiver and pair a pen. Every 0.9 s it asks the facade for the
// paired pens and, once there is one, stops its timer and hands over to the
// pen page (6). Its first check runs once the page is in the window, so a pen
// paired already while the page is built also hands over. A tick does
// nothing while the page's view is hidden.
// Main thread only.
class NoPensScene : public CorvaneScene {
    Q_OBJECT
public:
    NoPensScene(const QString& resourceName, WindowController* windowController);
    ~NoPensScene() override;

    void setupScene() override;
    void updateScene() override;
    void sceneShown() override;

    Platform::SceneTimer* timer() const;

protected:
    QWidget* createView() override;

private:
    std::unique_ptr<Ui::NoPensScene> m_ui;
    Platform::SceneTimer* m_timer = nullptr;
};

}  // namespace HCI
}  // namespace Corvane
