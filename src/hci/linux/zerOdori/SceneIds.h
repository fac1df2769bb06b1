#pragma once

#include "zerOdori/SceneTable.h"

namespace Corvane {
namespace HCI {

// The scene ids that sceneFactory builds and WindowController shows; their
// facts are rows of SceneTable.
namespace SceneIds {

enum SceneId {
    Landing = 0,
    Grid = 1,
    OneSheet = 2,
    TwoSheets = 3,
    FourSheets = 4,
    NavigationBar = 5,
    PenStatus = 6,
    PenBar = 7,
    InactivePenBar = 8,
    Editor = 9,
    SheetRibbon = 10,
    MetaData = 11,
    Help = 12,
    NoPens = 13
};

// What a page switch does with an id, as the scene table gives it: the
// landing page replaces the window's root; the centre pages replace the page
// in the grid's centre box; capture mode is on while a live-sheet page is
// shown. False for an id outside 0 to 13.
inline bool isRootPage(int sceneId)
{
    const SceneRow* row = SceneTable::row(sceneId);
    return row && row->place == ScenePlace::Root;
}

inline bool isCentrePage(int sceneId)
{
    const SceneRow* row = SceneTable::row(sceneId);
    return row && row->place == ScenePlace::CentreBox;
}

inline bool capturesPenData(int sceneId)
{
    const SceneRow* row = SceneTable::row(sceneId);
    return row && row->captures;
}

}  // namespace SceneIds
}  // namespace HCI
}  // namespace Corvane
