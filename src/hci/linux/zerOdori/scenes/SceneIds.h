#pragma once

namespace Corvane {
namespace HCI {

// The scene ids that sceneFactory builds and WindowController shows; their
// facts are rows of SceneTable. The ids stand alone, so that any part of the
// program may name a page without the table of every page.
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

}  // namespace SceneIds
}  // namespace HCI
}  // namespace Corvane
