#pragma once

#include "zerOdori/CorvaneScene.h"
#include "zerOdori/WorksheetEditorView.h"

#include "common/pel/Geometry.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui {
class EditorScene;
}

namespace Corvane {
namespace HCI {

class CorvaneClipView;
class EditorRibbon;
class HoverButton;
namespace Platform {
class SceneTimer;
}

// The editor page (scene 9): the editing view of one sheet in a scroll area,
// the sheet ribbon that picks the sheet, and fourteen picture buttons (ten
// tools and actions, add and delete sheet, zoom in and out).
//
// What a user and the program may rely on:
// - Tools: the page starts with select; the editing view asks getTool() at
//   every press. Cut, copy, paste, undo, redo and the colour tool stay in
//   force after their action has run (a press on the sheet then does nothing)
//   until another tool is picked; erase, add and delete sheet leave select.
// - Every change to marks takes one undo snapshot first and marks the session
//   changed; copy takes none. An action with nothing to work on (no selection,
//   an empty clipboard) still takes its snapshot. With no sheet shown, copy,
//   cut, paste, erase, delete and recolouring do nothing; add, undo, redo and
//   zoom work.
// - Colour: the colour button brings the program's colour panel to the front
//   aimed at this page; every colour picked recolours the selection. One
//   choice is one undo step: the snapshot is taken at the first pick after the
//   panel opened, after the selection changed or after any other undo step.
//   The panel forgets the page at tear-down.
// - Sheet: the page follows the ribbon's current sheet once a second; adding a
//   sheet moves the ribbon to it, deleting one steps the ribbon back.
// - Zoom: by 1.414 in and 0.7072 out, never to 4.0 or beyond nor to 0.05 or below.
// - Tear-down (once): the timer, the ribbon, the editing view, the panel's aim.
// Main thread only.
class EditorScene : public CorvaneScene {
    Q_OBJECT
public:
    enum Tool {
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

    // The zoom buttons' limits (exclusive) and steps.
    static constexpr float C_ZOOM_MAX = 4.0f;
    static constexpr float C_ZOOM_MIN = 0.05f;
    static constexpr float C_ZOOM_IN = 1.414f;
    static constexpr float C_ZOOM_OUT = 0.7072f;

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
    int getTool() const;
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

    // --- what the editing view reports ---
    // The undo snapshot before a change to the sheet.
    void takeUndoSnapshot();
    void markSessionChanged();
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
    void chooseTool(int tool, HoverButton* shown);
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
    int m_tool = SelectTool;
    // The next colour pick takes a snapshot first.
    bool m_colourSnapshotPending = true;
};

}  // namespace HCI
}  // namespace Corvane
