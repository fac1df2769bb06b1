#pragma once

#include <QString>

namespace Corvane {
namespace HCI {

class CorvaneScene;
class WindowController;

// Where a page switch (WindowController::changeViewController) puts a scene.
enum class ScenePlace {
    Root,       // the window's content view, in place of the root (the landing page)
    CentreBox,  // the grid's centre box, in place of the current page
    Part,       // no page: the window controller builds the grid, a page its parts
};

// What Copy, Print Sheet and the JPEG export take from a page: its
// getRenderer(), chosen by the page's resource name, not by its base class.
enum class PagePicture {
    None,                // nothing: Copy does nothing, the export beeps
    CopyAndPrint,        // Copy and Print Sheet; the export beeps
    CopyPrintAndExport,  // Copy, Print Sheet and the JPEG export
};

// The facts of one scene: everything that tells one scene from another
// outside its own class.
struct SceneRow {
    int id;
    // The interface resource, also the scene's and its view's object name.
    const char* resourceName;
    // A new scene of the row's class, not set up yet.
    CorvaneScene* (*make)(const QString& resourceName, WindowController* windowController);
    ScenePlace place;
    // Capture mode is on while the page is shown.
    bool captures;
    PagePicture picture;
};

// The one table of the scenes 0 to 13 (SceneIds.h); every other part of the
// program asks it.
class SceneTable {
public:
    // Null for an id outside 0 to 13.
    static const SceneRow* row(int sceneId);
    // Null for a name that no row has.
    static const SceneRow* rowNamed(const QString& resourceName);

    // What a page switch does with an id: the landing page replaces the
    // window's root; the centre pages replace the page in the grid's centre
    // box; capture mode is on while a live-sheet page is shown. False for an
    // id outside 0 to 13.
    static bool isRootPage(int sceneId);
    static bool isCentrePage(int sceneId);
    static bool capturesPenData(int sceneId);
};

}  // namespace HCI
}  // namespace Corvane
