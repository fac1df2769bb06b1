#pragma once

#include "zerOdori/scenes/CorvaneScene.h"

namespace Corvane {
namespace HCI {

// An empty scene with the three hooks: the shape a new page starts from. The
// factory never builds it.
class TemplateScene : public CorvaneScene {
    Q_OBJECT
public:
    using CorvaneScene::CorvaneScene;

    void setupScene() override;
    void updateScene() override;

protected:
    void tearDownOwn() override;
};

}  // namespace HCI
}  // namespace Corvane
