#pragma once

namespace Corvane {
namespace HCI {

class CorvaneScene;
class WindowController;

// Builds a new scene by its id (SceneIds.h), its interface resource named as
// the scene's table gives it, for the given window controller; null for an id
// outside 0 to 13 (negative ones too) and for a page not built yet. The scene
// is not set up yet: its first view() call does that.
class sceneFactory {
public:
    static CorvaneScene* constructScene(int sceneId, WindowController* windowController);
};

}  // namespace HCI
}  // namespace Corvane
