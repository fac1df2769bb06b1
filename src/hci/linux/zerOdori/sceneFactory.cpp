#include "zerOdori/sceneFactory.h"

#include "zerOdori/GridViewController.h"
#include "zerOdori/LandingViewController.h"
#include "zerOdori/SceneIds.h"
#include "zerOdori/TopButtonViewController.h"

namespace Corvane {
namespace HCI {

// One case per id, each its own block, so that each page adds its line alone.
CorvaneScene* sceneFactory::constructScene(int sceneId, WindowController* windowController)
{
    WindowController* const wc = windowController;
    switch (sceneId) {
    case SceneIds::Landing:
        return new LandingViewController("LandingView", wc);

    case SceneIds::Grid:
        return new GridViewController("GridView", wc);

    case SceneIds::OneSheet:  // SingleSheetScene, "SingleSheetScene"
        return nullptr;

    case SceneIds::TwoSheets:  // My2SheetScene, "My2SheetScene"
        return nullptr;

    case SceneIds::FourSheets:  // My4SheetScene, "My4SheetScene"
        return nullptr;

    case SceneIds::NavigationBar:
        return new TopButtonViewController("TopButtonView", wc);

    case SceneIds::PenStatus:  // PenStatusViewController, "PenStatusView"
        return nullptr;

    case SceneIds::PenBar:  // PenBarViewController, "PenBarView"
        return nullptr;

    case SceneIds::InactivePenBar:  // InActivePenBarViewController, "InactivePenBarView"
        return nullptr;

    case SceneIds::Editor:  // EditorScene, "EditorScene"
        return nullptr;

    case SceneIds::SheetRibbon:  // EditorRibbon, "EditorRibbon"
        return nullptr;

    case SceneIds::MetaData:  // MetaDataScene, "MetaDataScene"
        return nullptr;

    case SceneIds::Help:  // HelpScene, "HelpScene"
        return nullptr;

    case SceneIds::NoPens:  // NoPensScene, "NoPensScene"
        return nullptr;

    default:
        return nullptr;
    }
}

}  // namespace HCI
}  // namespace Corvane
