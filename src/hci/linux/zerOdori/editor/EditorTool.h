#pragma once

namespace Corvane {
namespace HCI {

// The editor's tools. The editing view acts on the mouse for select, resize
// and rotate only; the others name the one-shot commands, in force while
// their command runs. 0 and 1 are not used.
enum EditorTool {
    NoTool = 0,
    SelectTool = 2,
    ResizeTool = 3,
    RotateTool = 4,
    CutTool = 5,
    CopyTool = 6,
    PasteTool = 7,
    UndoTool = 8,
    RedoTool = 9,
    EraseTool = 10,
    SwatchTool = 11
};

}  // namespace HCI
}  // namespace Corvane
