/*
 * Holds one constant table of scenes and finds a row by id or by resource name. The yes-or-no
 * questions go through row() and check for null first, so an unknown id gives false. Rows live as
 * long as the program, so callers may keep the pointers and must not free them.
 */
#include "zerOdori/app/SceneTable.h"

#include "zerOdori/editor/EditorRibbon.h"
#include "zerOdori/editor/EditorScene.h"
#include "zerOdori/help/HelpScene.h"
#include "zerOdori/live/My2SheetScene.h"
#include "zerOdori/live/My4SheetScene.h"
#include "zerOdori/live/SingleSheetScene.h"
#include "zerOdori/metadata/MetaDataScene.h"
#include "zerOdori/navigation/GridViewController.h"
#include "zerOdori/navigation/LandingViewController.h"
#include "zerOdori/navigation/TopButtonViewController.h"
#include "zerOdori/pens/InActivePenBarViewController.h"
#include "zerOdori/pens/NoPensScene.h"
#include "zerOdori/pens/PenBarViewController.h"
#include "zerOdori/pens/PenStatusViewController.h"
#include "zerOdori/scenes/SceneIds.h"

namespace Corvane {
namespace HCI {

namespace {

// A constructor has no address to store, so each instance of this template supplies a plain
// function of one common type for the table. T must derive from CorvaneScene and take these two
// arguments.
template <class T>
CorvaneScene* makeScene(const QString& resourceName, WindowController* windowController)
{
    return new T(resourceName, windowController);
}

using Place = ScenePlace;
using Picture = PagePicture;

// Rows are found by comparing values, not by position, so their order is free, but ids and names
// must be unique because the first match wins. Capture is on for just the one, two and four sheet
// scenes; the four sheet scene, unlike the other two, offers no picture for the export.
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
        // The whole name must match, upper and lower case included.
        if (resourceName == QLatin1String(scene.resourceName)) {
            return &scene;
        }
    }
    return nullptr;
}

bool SceneTable::isRootPage(int sceneId)
{
    const SceneRow* found = row(sceneId);
    // A scene placed as Part, such as the grid, is neither a root page nor a centre page.
    return found && found->place == ScenePlace::Root;
}

bool SceneTable::isCentrePage(int sceneId)
{
    const SceneRow* found = row(sceneId);
    return found && found->place == ScenePlace::CentreBox;
}

bool SceneTable::capturesPenData(int sceneId)
{
    const SceneRow* found = row(sceneId);
    // Being a centre page is not enough: the editor is one and still gives false here.
    return found && found->captures;
}

}  // namespace HCI
}  // namespace Corvane
