/*
 * Maps a scene id or a resource name to one constant row of facts, among them the function that
 * builds the scene. Both lookups scan the same array and hand out a pointer into it, or null when
 * nothing matches. A lookup builds nothing: a scene comes into being when a caller runs the row's
 * make function.
 */
#include "zerOdori/SceneTable.h"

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

namespace {

// Each instantiation is a plain function whose address fits SceneRow::make, so one table can hold
// builders of different classes. T must derive from CorvaneScene and take these two arguments. No
// pointer to the new object is kept here.
template <class T>
CorvaneScene* makeScene(const QString& resourceName, WindowController* windowController)
{
    return new T(resourceName, windowController);
}

using Place = ScenePlace;
using Picture = PagePicture;

// Rows are found by the id they carry, not by their place in the array, so their order is free,
// but a repeated id or name would hide the later row. For example, id 3 gives My2SheetScene, a
// centre page with capture on.
const SceneRow C_SCENES[] = {
    {SceneIds::Landing, "LandingView", makeScene<LandingViewController>, Place::Root, false,
     Picture::None},
    {SceneIds::Grid, "GridView", makeScene<GridViewController>, Place::Part, false, Picture::None},
    {SceneIds::OneSheet, "SingleSheetScene", makeScene<SingleSheetScene>, Place::CentreBox, true,
     Picture::CopyPrintAndExport},
    {SceneIds::TwoSheets, "My2SheetScene", makeScene<My2SheetScene>, Place::CentreBox, true,
     Picture::CopyPrintAndExport},
    {SceneIds::FourSheets, "My4SheetScene", makeScene<My4SheetScene>, Place::CentreBox, true,
     Picture::CopyAndPrint},
    {SceneIds::NavigationBar, "TopButtonView", makeScene<TopButtonViewController>, Place::Part,
     false, Picture::None},
    {SceneIds::PenStatus, "PenStatusView", makeScene<PenStatusViewController>, Place::CentreBox,
     false, Picture::None},
    {SceneIds::PenBar, "PenBarView", makeScene<PenBarViewController>, Place::Part, false,
     Picture::None},
    {SceneIds::InactivePenBar, "InactivePenBarView", makeScene<InActivePenBarViewController>,
     Place::Part, false, Picture::None},
    {SceneIds::Editor, "EditorScene", makeScene<EditorScene>, Place::CentreBox, false,
     Picture::CopyPrintAndExport},
    {SceneIds::SheetRibbon, "EditorRibbon", makeScene<EditorRibbon>, Place::Part, false,
     Picture::None},
    {SceneIds::MetaData, "MetaDataScene", makeScene<MetaDataScene>, Place::CentreBox, false,
     Picture::None},
    {SceneIds::Help, "HelpScene", makeScene<HelpScene>, Place::CentreBox, false, Picture::None},
    {SceneIds::NoPens, "NoPensScene", makeScene<NoPensScene>, Place::CentreBox, false,
     Picture::None},
};

}  // namespace

// The result points into a static constant array, so it stays valid for the whole run and must not
// be deleted.
const SceneRow* SceneTable::row(int sceneId)
{
    for (const SceneRow& scene : C_SCENES) {
        if (scene.id == sceneId) {
            return &scene;
        }
    }
    return nullptr;
}

const SceneRow* SceneTable::rowNamed(const QString& resourceName)
{
    for (const SceneRow& scene : C_SCENES) {
        // The match is exact and case-sensitive: "gridview" does not find "GridView".
        if (resourceName == QLatin1String(scene.resourceName)) {
            return &scene;
        }
    }
    return nullptr;
}

}  // namespace HCI
}  // namespace Corvane
