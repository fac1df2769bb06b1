/*
 * Turns a scene id into a newly allocated scene of the matching class. One switch hands the
 * constructor a resource name and the window controller it was given, then returns the object.
 * Nothing is kept between calls, so asking twice for one id gives two independent scenes. The
 * result is not put into a scene tree here: that, and the first view() call, are left to the
 * caller.
 */
#include "zerOdori/sceneFactory.h"

#include "zerOdori/EditorRibbon.h"
#include "zerOdori/EditorScene.h"
#include "zerOdori/GridViewController.h"
#include "zerOdori/HelpScene.h"
#include "zerOdori/InActivePenBarViewController.h"
#include "zerOdori/LandingViewController.h"
#include "zerOdori/MetaDataScene.h"
#include "zerOdori/My2SheetScene.h"
#include "zerOdori/My4SheetScene.h"
#include "zerOdori/NoPensScene.h"
#include "zerOdori/PenBarViewController.h"
#include "zerOdori/PenStatusViewController.h"
#include "zerOdori/SceneIds.h"
#include "zerOdori/SingleSheetScene.h"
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

    case SceneIds::OneSheet:
        return new SingleSheetScene("SingleSheetScene", wc);

    case SceneIds::TwoSheets:
        return new My2SheetScene("My2SheetScene", wc);

    case SceneIds::FourSheets:
        return new My4SheetScene("My4SheetScene", wc);

    // The id, the class and the resource name can all differ, as here, so none can be derived from
    // another.
    case SceneIds::NavigationBar:
        return new TopButtonViewController("TopButtonView", wc);

    case SceneIds::PenStatus:
        return new PenStatusViewController("PenStatusView", wc);

    case SceneIds::PenBar:
        return new PenBarViewController("PenBarView", wc);

    case SceneIds::InactivePenBar:
        // Class and string differ in case: InActive in the class, Inactive in the resource name.
        return new InActivePenBarViewController("InactivePenBarView", wc);

    case SceneIds::Editor:
        return new EditorScene("EditorScene", wc);

    case SceneIds::SheetRibbon:
        return new EditorRibbon("EditorRibbon", wc);

    case SceneIds::MetaData:
        return new MetaDataScene("MetaDataScene", wc);

    case SceneIds::Help:
        return new HelpScene("HelpScene", wc);

    case SceneIds::NoPens:
        return new NoPensScene("NoPensScene", wc);

    // An id without a case, such as -1 or 14, gives null, so the caller has to test the result
    // before using it.
    default:
        return nullptr;
    }
}

}  // namespace HCI
}  // namespace Corvane
