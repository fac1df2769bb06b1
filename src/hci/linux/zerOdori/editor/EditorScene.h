#pragma once

#include "zerOdori/editor/EditorTool.h"
#include "zerOdori/editor/WorksheetEditorView.h"
#include "zerOdori/scenes/CorvaneScene.h"

#include "common/pel/Geometry.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui {
class EditorScene;
}

namespace Corvane {
namespace FACADE {
class Control;
}
}  // namespace Corvane

namespace Corvane {
namespace HCI {

class CorvaneClipView;
class EditorRibbon;
class HoverButton;
class SheetOrder;
namespace Platform {
class SceneTimer;
}

// The editor page (scene 9): the editing view of one sheet in a scroll area,
// the sheet ribbon that picks the sheet, and fourteen picture buttons (ten
// tools and actions, add and delete sheet, zoom in and out).
//
// What a user and the program may rely on:
// - Tools: the page starts with select; the editing view asks getTool() at
//   every press. Cut, copy, paste, erase, colour, undo and redo are one-shot
//   commands: once run they leave the select tool, lit, so the mouse works on
//   the sheet at once (a command's tool that the sheet ignores would leave
//   its button lit and the mouse dead); add and delete sheet leave select
//   too, lit the same way.
// - Every change to marks goes through the editing view's changeMarks(): one
//   undo snapshot first, the session marked changed; copy takes none. An action with nothing to work on (no selection,
//   an empty clipboard) still takes its snapshot. With no sheet shown, copy,
//   cut, paste, erase, delete and recolouring do nothing; add, undo, redo and
//   zoom work.
// - Colour: the colour button brings the program's colour panel to the front
//   aimed at this page; every colour picked recolours the selection. One
//   choice is one undo step: the snapshot is taken at the first pick after the
//   panel opened, after the selection changed or after any other undo step.
//   The panel forgets the page at tear-down.
// - Sheet: the page follows the ribbon's current sheet once a second; adding a
//   sheet moves the ribbon to it, deleting one steps the ribbon back. An undo
//   or redo refreshes the ribbon and shows at once the sheet that came back,
//   else the sheet shown while it is still there (at its zoom), else the one
//   that takes its place in the ribbon.
// - Zoom: ZoomRule's steps and limits.
// - Tear-down (once): the timer, the ribbon, the editing view, the panel's aim.
// Main thread only.
class EditorScene : public CorvaneScene {
    Q_OBJECT
public:
    EditorScene(const QString& resourceName, WindowController* windowController);
    ~EditorScene() override;

    void setupScene() override;
    // The page's tick: follows the ribbon's current sheet when it changed.
    void updateScene() override;
    // Gives the editing view the keyboard, so its shortcuts work at once.
    void sceneShown() override;

    // Follows the ribbon's current sheet; without force only when it changed.
    void update(bool force);
    void activate(const QString& worksheetId);
    EditorTool getTool() const;
    // The editing view (null once torn down): what the JPEG export, Copy and
    // Print Sheet take on this page.
    WorksheetEditorView* getRenderer() override;
    EditorRibbon* ribbon() const;
    HoverButton* activeButton() const;
    Platform::SceneTimer* timer() const;
    const QString& shownWorksheetId() const;

    // --- page actions ---
    void toolActionCopy();
    void toolActionCut();
    void toolActionPaste();
    void toolActionErase();
    void toolActionUndo();
    void toolActionRedo();
    void toolActionAddPage();
    void toolActionDeletePage();
    // A colour picked in the colour panel.
    void toolActionSwatch(const QColor& colour);

    // The editing view changed the selection: the next colour is a new
    // choice.
    void selectionChanged();

    // The colour word of a platform colour: each component times 255,
    // truncated; alpha in the top byte.
    static PEL::Colour colourWord(const QColor& colour);

public slots:
    void handleSelect();
    void handleResize();
    void handleRotate();
    void handleCut();
    void handleCopy();
    void handlePaste();
    void handleErase();
    void handleSwatch();
    void handleAddPage();
    void handleDeletePage();
    void handleUndo();
    void handleRedo();
    void zoomIn();
    void zoomOut();
    // The neighbouring sheet in the list (more recent, older); no wrap.
    void shiftRight();
    void shiftLeft();

protected:
    QWidget* createView() override;
    void tearDownOwn() override;

private:
    // The first steps of every tool button: the tool, and the button shown.
    void chooseTool(EditorTool tool, HoverButton* shown);
    // A one-shot command of a button: its tool and button while it runs, then
    // the select tool.
    void runCommand(EditorTool tool, HoverButton* shown, void (EditorScene::*command)());
    void openColourPanel();
    // Undo or redo, and the sheet shown that follows from it.
    void stepHistory(void (FACADE::Control::*step)());
    void followSheetList(const SheetOrder& before);
    void setToolTips();
    void setImages();
    void zoomBy(float factor);
    void shiftBy(int step);
    bool hasSheet() const;

    std::unique_ptr<Ui::EditorScene> m_ui;
    Platform::SceneTimer* m_timer = nullptr;
    QPointer<WorksheetEditorView> m_worksheet;
    QPointer<QWidget> m_ribbonBox;
    QPointer<CorvaneClipView> m_scrollView;
    QPointer<EditorRibbon> m_ribbon;
    QString m_worksheetId;
    HoverButton* m_activeButton = nullptr;
    EditorTool m_tool = SelectTool;
    // The next colour pick takes a snapshot first.
    bool m_colourSnapshotPending = true;
};

}  // namespace HCI
}  // namespace Corvane
