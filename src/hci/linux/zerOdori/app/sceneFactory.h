#pragma once

namespace Corvane {
namespace HCI {

class CorvaneScene;
class WindowController;

// Builds a new scene by its id (SceneIds.h): the class and the interface
// resource of the id's row in SceneTable, for the given window controller;
// null for an id outside 0 to 13 (negative ones too). The scene is not set up
// yet: its first view() call does that.
class sceneFactory {
public:
    static CorvaneScene* constructScene(int sceneId, WindowController* windowController);
};

}  // namespace HCI
}  // namespace Corvane
