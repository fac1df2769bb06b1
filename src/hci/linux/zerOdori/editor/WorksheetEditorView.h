#pragma once

#include "zerOdori/drawing/GrabberKind.h"
#include "zerOdori/editor/EditorTool.h"
#include "zerOdori/sheets/WorksheetRendererView.h"

#include "common/pel/Geometry.h"
#include "common/pel/WorkSheet.h"

#include <QPointF>
#include <QRect>
#include <QTransform>

#include <functional>
#include <optional>

class QKeyEvent;

namespace Corvane {
namespace HCI {

class EditorScene;

// The sheet view of the editor page: it draws its sheet like every sheet view
// and, on top, the selection and the live preview of a move, resize or
// rotation; it turns mouse gestures into selections and edits of the
// selected marks.
//
// What the page and a user may rely on:
// - Tools: the view asks its scene (the editor page) for the tool at every
//   press, drag and release and acts on select (2), resize (3) and rotate (4)
//   only; without an editor page as its scene it acts on none.
// - Selection goes through the facade (click: the first mark within 22 sheet
//   units; band: every mark whose stroke crosses the box). A click replaces
//   the selection; with Ctrl it adds the mark, with Shift (no Ctrl) it flips
//   the mark. A band replaces the selection; with Shift it flips every mark
//   it catches (Ctrl makes no difference to a band).
// - Edits: a gesture is previewed on the drawing only; its release commits it
//   to the sheet after one undo snapshot and marks the session changed. A
//   commit that would carry the selection's envelope off the sheet, a resize
//   by a factor of zero or below, and a rotation of no defined angle (an end
//   exactly at the selection's centre) change nothing and take no snapshot.
//   Resizing scales about the selection's centre: a grabber dragged by d
//   changes the size by d, half on each side.
// - Region operations (copy, cut, paste, erase, colour) take no snapshot and
//   mark nothing: the page runs them inside changeMarks(), the one place
//   that takes the snapshot and marks the session changed.
// - Keys: Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z and Ctrl+Shift+Z run the page's copy,
//   paste, cut, undo and redo, whatever the tool, before any menu's shortcut;
//   the view swallows every other key it is given.
// - Drawing: two layers of the view's SheetCanvas, the unselected marks (the
//   base picture, kept in tiles) and the selection (the selected marks
//   dashed, one picture of the selection's box: SelectionPicture), with the
//   envelope, its grabbers and the band drawn on top. A move, resize or
//   rotate preview paints the selection's picture under the gesture's
//   transform and strokes nothing. Its commit leaves the base picture as it
//   is (the unselected marks did not change) and, on screen, draws the moved
//   marks' picture on the drawing threads while the gesture's last frame
//   stays; other changes of the selection are drawn before they are shown.
//   A mouse move repaints at once (Qt joins repaints to the screen's pace);
//   the tick draws only when the sheet changed.
//
// Locks: selections and commits call the facade holding no sheet lock; the
// tick copies what changed under the sheet's lock; painting takes no lock
// (the view draws from the canvas's copy of the marks). Main thread only.
class WorksheetEditorView : public WorksheetRendererView {
    Q_OBJECT
public:
    // The click selection's tolerance in sheet units.
    static constexpr int C_SELECT_TOLERANCE = 22;
    // The fit keeps the previous zoom outside these limits.
    static constexpr float C_FIT_MAX_ZOOM = 4.0f;
    static constexpr float C_FIT_MIN_ZOOM = 0.06f;

    // The view of `scene`, placed at `frame` in `parent`; runs setup().
    WorksheetEditorView(const QRect& frame, EditorScene* scene, QWidget* parent = nullptr);
    ~WorksheetEditorView() override;

    void setup() override;
    // As the base fit, 2 % to spare, but a zoom above 4.0 or below 0.06
    // keeps the previous one.
    void autoZoom() override;
    // The page's tool changed: the grabbers it shows.
    void toolChanged();

    // --- selection (view points in image units) ---
    // The click selection at p; true when a mark was hit.
    bool selectObject(const QPointF& p, Qt::KeyboardModifiers modifiers);
    // The band selection between the press and the last point; true when the
    // model found candidate marks.
    bool selectRegion(Qt::KeyboardModifiers modifiers);

    // --- the gesture's preview and commit ---
    // The preview of the gesture under way, in sheet units, about the
    // selection as last copied; none without a gesture or a selection.
    std::optional<QTransform> translateTransform() const;
    std::optional<QTransform> resizeTransform() const;
    std::optional<QTransform> rotateTransform() const;
    std::optional<QTransform> previewTransform() const;
    // The selection's picture as last made (tests of the layers).
    const QImage& selectionPicture() const;
    void translateRegion();
    void resizeRegion();
    void rotateRegion();

    // --- changes to the marks ---
    // The one way the marks are changed: the undo snapshot, the edit, the
    // session marked changed, the picture brought up to date at once; false,
    // and no snapshot, when the view shows no sheet. `ownStep` false: the edit
    // joins the undo step taken last (a colour choice's later picks).
    bool changeMarks(const std::function<void()>& edit, bool ownStep = true);
    // The undo snapshot alone (before adding or deleting a sheet).
    void takeUndoSnapshot();

    // --- region operations of the page (no snapshot; see changeMarks) ---
    PEL::MarkSeqPtr copyRegion();
    PEL::MarkSeqPtr cutRegion();
    void pasteRegion(const PEL::MarkSeqPtr& marks);
    void eraseRegion();
    void colourRegion(const PEL::Colour& colour);
    // Deletes the shown sheet through the facade; shows no sheet once it is gone.
    void deleteSheet();

    // Runs the shortcut of a Ctrl key event; false for any other event.
    bool performKeyEquivalent(QKeyEvent* event);

    // --- gesture state, for the page's tests ---
    bool isMouseDown() const;
    bool isBanding() const;
    bool isTranslating() const;
    bool isResizing() const;
    bool isRotating() const;
    // The grabber under the press of the resize or rotate gesture;
    // GrabberNone when the press met none.
    GrabberKind pressedGrabber() const;
    QPointF pressPoint() const;
    QPointF lastPoint() const;

signals:
    // An undo snapshot was taken here.
    void undoStepTaken();
    // A click, a band or a region operation changed the selection.
    void selectionChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void pictureChanged() override;
    void drawOverlay(QPainter& painter) override;
    void drawOverlayInPicture(QPainter& painter, qreal sx, qreal sy) override;

private:
    struct Resize {
        float sx;
        float sy;
        PEL::Point centre;
    };
    struct Rotation {
        float angle;
        PEL::Point centre;
    };

    EditorTool tool() const;
    EditorScene* editorScene() const;
    QPointF eventPoint(const QMouseEvent* event) const;
    void storePress(const QPointF& p);
    bool lastIsSet() const;
    // The drag in sheet units as the move previews and commits it.
    bool moveAmounts(int32_t& dx, int32_t& dy) const;
    // The drag in sheet units as the resize commits it.
    bool resizeCommitAmounts(int32_t& dx, int32_t& dy) const;
    std::optional<Resize> resizeOf(const PEL::BoundingBox& envelope, int32_t dx, int32_t dy) const;
    std::optional<Rotation> rotationOf(const PEL::BoundingBox& envelope) const;
    PEL::BoundingBox bandBox() const;
    void recordGrabbers();
    // The envelope with the tool's grabbers, under the gesture's preview, and
    // the band: on top of both layers, the painter in sheet units.
    void drawDecorations(QPainter& painter);
    // The gesture's preview as it is now, shown at once.
    void followGesture();
    // After a change made here: copied and drawn at once.
    void changed();
    void releaseSelect(const QPointF& p, Qt::KeyboardModifiers modifiers);
    // The release at p: the gesture's commit, or the band's selection.
    void endGesture(const QPointF& p, Qt::KeyboardModifiers modifiers);
    // A gesture's commit through changeMarks(); nothing when the check
    // refuses.
    template <typename Check, typename Edit>
    void commit(Check check, Edit edit);
    template <typename Operation>
    void onSheet(Operation operation);

    QPointF m_ptOriginal;
    QPointF m_ptLast;
    int m_grab = -1;
    bool m_mouseDown = false;
    bool m_mouseBanding = false;
    bool m_mouseTranslating = false;
    bool m_mouseResizing = false;
    bool m_mouseRotating = false;
    // The preview of the gesture under way, as the mouse left it.
    std::optional<QTransform> m_editXform;
};

}  // namespace HCI
}  // namespace Corvane
