/*
 * Gives the three scene hooks empty bodies for a page to fill.
 */
#include "zerOdori/scenes/TemplateScene.h"

namespace Corvane {
namespace HCI {

void TemplateScene::setupScene() {}

void TemplateScene::updateScene() {}

void TemplateScene::tearDownOwn() {}

}  // namespace HCI
}  // namespace Corvane
