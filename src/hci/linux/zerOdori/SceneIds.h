#pragma once

namespace Corvane {
namespace HCI {

// The scene ids that sceneFactory builds and WindowController shows.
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

// The live-sheet pages: capture mode is on while one of them is shown.
inline bool capturesPenData(int sceneId)
{
    return sceneId == OneSheet || sceneId == TwoSheets || sceneId == FourSheets;
}

// The pages that the grid's centre box shows.
inline bool isCentrePage(int sceneId)
{
    switch (sceneId) {
    case OneSheet:
    case TwoSheets:
    case FourSheets:
    case PenStatus:
    case Editor:
    case MetaData:
    case Help:
    case NoPens:
        return true;
    default:
        return false;
    }
}

}  // namespace SceneIds
}  // namespace HCI
}  // namespace Corvane
