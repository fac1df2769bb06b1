/*
 * Turns mouse and key events on one sheet into selections, previews and edits of its marks. A
 * press asks the page for the current tool and raises a gesture flag, a move records the last
 * point and recomputes the preview transform, and the release commits the gesture. Previews
 * measure the canvas's snapshot while commits measure the sheet itself; both work out factors and
 * angles with resizeOf() and rotationOf(). Commits run through changeMarks(), which takes the undo
 * step before the edit and redraws after it. The region operations take no undo step themselves,
 * so a caller that wants one runs them inside changeMarks().
 */
#include "zerOdori/editor/WorksheetEditorView.h"

#include "zerOdori/drawing/GrabberKind.h"
#include "zerOdori/drawing/InkPainter.h"
#include "zerOdori/drawing/MarkRenderer.h"
#include "zerOdori/editor/EditorScene.h"
#include "zerOdori/widgets/TextConversions.h"

#include "common/pel/Folder.h"
#include "common/pel/Mark.h"
#include "common/pel/Session.h"
#include "common/util/Log.h"
#include "facade/Control.h"
#include "facade/Model.h"

#include <boost/thread/locks.hpp>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Corvane {
namespace HCI {

namespace {

const float C_TWO_PI = 6.2831855f;
// A point whose x is this is unset; only x is ever tested.
const qreal C_UNSET = -1.0;

// The selection modes of the facade: bit 0 set flips the marks caught.
const uint32_t C_MODE_SELECT = 0;
const uint32_t C_MODE_TOGGLE = 1;

int32_t truncated(qreal v)
{
    return PEL::truncToCoordinate(v);
}

// The centre of a box as the editor scales and turns about it.
PEL::Point centreOf(const PEL::BoundingBox& box)
{
    return PEL::Point((box.min_corner().x() + box.max_corner().x()) / 2,
                      (box.min_corner().y() + box.max_corner().y()) / 2);
}

// A transform that applies `inner` about the point c.
QTransform aboutCentre(const PEL::Point& c, const std::function<void(QTransform&)>& inner)
{
    QTransform t;
    // QTransform puts each new call in front of the earlier ones, so a point meets the last
    // translate first: to the origin, through inner, and back. With c at (100, 50) and a scale of
    // 2, the point (110, 50) becomes (10, 0), then (20, 0), then (120, 50).
    t.translate(c.x(), c.y());
    inner(t);
    t.translate(-c.x(), -c.y());
    return t;
}

// The scale factors of a grabber dragged by (dx, dy) on an envelope w by h.
void factorsOf(int grab, float dx, float dy, float w, float h, float& sx, float& sy)
{
    // Each factor is the new length of the side over the old one. With w = 200 and dx = 50 the
    // right grabber gives 1.25 and the left one 0.75. The caller must rule out w or h of zero.
    const float right = 1.0f + dx / w;
    const float left = 1.0f - dx / w;
    const float bottom = 1.0f + dy / h;
    const float top = 1.0f - dy / h;
    sx = 1.0f;
    sy = 1.0f;
    // A corner scales both axes independently, a side grabber leaves the other axis at 1, and any
    // other value changes nothing.
    switch (grab) {
    case GrabberTopLeft:
        sx = left;
        sy = top;
        break;
    case GrabberTop:
        sy = top;
        break;
    case GrabberTopRight:
        sx = right;
        sy = top;
        break;
    case GrabberRight:
        sx = right;
        break;
    case GrabberBottomRight:
        sx = right;
        sy = bottom;
        break;
    case GrabberBottom:
        sy = bottom;
        break;
    case GrabberBottomLeft:
        sx = left;
        sy = bottom;
        break;
    case GrabberLeft:
        sx = left;
        break;
    default:
        break;
    }
}

}  // namespace

WorksheetEditorView::WorksheetEditorView(const QRect& frame, EditorScene* scene, QWidget* parent)
    : WorksheetRendererView(parent, SheetCanvas::Layers::MarksAndSelection)
{
    setObjectName("editingView");
    setGeometry(frame);
    setScene(scene);
    // Lets the view take the keyboard by click as well as by Tab; without focus, the shortcuts
    // handled in event() and keyPressEvent() would not reach it.
    setFocusPolicy(Qt::StrongFocus);
    setup();
}

WorksheetEditorView::~WorksheetEditorView() = default;

void WorksheetEditorView::setup()
{
    // The gesture is cleared before the base sets itself up, so a preview asked for from here on
    // finds none in progress.
    m_mouseDown = false;
    m_mouseBanding = m_mouseTranslating = m_mouseResizing = m_mouseRotating = false;
    m_ptOriginal = m_ptLast = QPointF(C_UNSET, C_UNSET);
    WorksheetRendererView::setup();
}

void WorksheetEditorView::autoZoom()
{
    // A fitted zoom outside the limits is dropped and the zoom from before the call stays, rather
    // than being clamped to the nearest limit. The limits themselves are allowed.
    const float previous = m_zoom;
    WorksheetRendererView::autoZoom();
    if (m_zoom > C_FIT_MAX_ZOOM || m_zoom < C_FIT_MIN_ZOOM) {
        m_zoom = previous;
    }
}

void WorksheetEditorView::toolChanged()
{
    // The next press is matched against recorded squares, and the resize and rotate tools record
    // different ones, so they are renewed as soon as the tool changes.
    recordGrabbers();
    followGesture();
}

void WorksheetEditorView::followGesture()
{
    // The transform is kept in m_editXform because painting happens later; drawOverlay() and
    // drawDecorations() then use the same one.
    m_editXform = previewTransform();
    QWidget::update();
}

void WorksheetEditorView::changed()
{
    // Goes further than followGesture(): the marks or their selection differ here, not just the
    // transform laid over them, so the picture itself has to be renewed.
    redraw(false);
    QWidget::update();
}

EditorScene* WorksheetEditorView::editorScene() const
{
    // The cast gives null when no scene is set or the scene is of another type, so callers must
    // test the result.
    return qobject_cast<EditorScene*>(scene());
}

EditorTool WorksheetEditorView::tool() const
{
    const EditorScene* page = editorScene();
    // Without an editor page the tool is NoTool, which makes presses start no gesture and leaves
    // the grabbers undrawn.
    return page ? page->getTool() : NoTool;
}

// --- selection ---

bool WorksheetEditorView::selectObject(const QPointF& p, Qt::KeyboardModifiers modifiers)
{
    CORVANE_LOG(UTIL::logINFO) << "WorksheetEditorView::selectObject";
    const std::string id = convertManagedStringToCharPtr(m_worksheetId);
    uint32_t mode = C_MODE_SELECT;
    // Control keeps the present selection and adds to it, Shift flips the mark that was hit, and a
    // plain press deselects first. Control is tested first, so it wins when both are held.
    if (modifiers & Qt::ControlModifier) {
        mode = C_MODE_SELECT;
    } else if (modifiers & Qt::ShiftModifier) {
        mode = C_MODE_TOGGLE;
    } else {
        FACADE::Control::getInstance()->actionDeselect(PEL::C_DEFAULT_FOLDER, id);
    }
    const PEL::Point q = m_MarkRenderer->convertPointToPel(p);
    const PEL::MarkPtr hit =
        FACADE::Control::getInstance()->actionSelect(PEL::C_DEFAULT_FOLDER, id, q, mode);
    emit selectionChanged();
    changed();
    // The result decides in mousePressEvent() whether the drag moves marks or draws a band.
    return hit.get() != 0;
}

bool WorksheetEditorView::selectRegion(Qt::KeyboardModifiers modifiers)
{
    CORVANE_LOG(UTIL::logINFO) << "WorksheetEditorView::selectRegion";
    const std::string id = convertManagedStringToCharPtr(m_worksheetId);
    // Shift flips the marks caught by the band; otherwise the old selection is dropped first.
    // Control has no effect here, unlike in selectObject().
    uint32_t mode = C_MODE_TOGGLE;
    if (!(modifiers & Qt::ShiftModifier)) {
        FACADE::Control::getInstance()->actionDeselect(PEL::C_DEFAULT_FOLDER, id);
        mode = C_MODE_SELECT;
    }
    const PEL::MarkSeqPtr candidates =
        FACADE::Control::getInstance()->actionSelect(PEL::C_DEFAULT_FOLDER, id, bandBox(), mode);
    emit selectionChanged();
    changed();
    return candidates && !candidates->empty();
}

PEL::BoundingBox WorksheetEditorView::bandBox() const
{
    const PEL::Point a = m_MarkRenderer->convertPointToPel(m_ptOriginal);
    const PEL::Point b = m_MarkRenderer->convertPointToPel(m_ptLast);
    // The corners are sorted so that a band drawn in any direction gives a proper box: points at
    // (300, 200) and (100, 50) give a minimum of (100, 50) and a maximum of (300, 200).
    return PEL::BoundingBox(PEL::Point(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                            PEL::Point(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// --- amounts ---

bool WorksheetEditorView::lastIsSet() const
{
    // A press leaves the last point unset and the first move fills it in, so this tells a drag
    // from a plain click. The exact comparison works because the marker is assigned, not computed.
    return m_ptLast.x() != C_UNSET;
}

bool WorksheetEditorView::moveAmounts(int32_t& dx, int32_t& dy) const
{
    if (!lastIsSet() || !m_MarkRenderer) {
        return false;
    }
    // Both points are converted before the difference is truncated, so the amounts are in sheet
    // units. If both come out as zero there is no move to preview or commit.
    const QPointF l = m_MarkRenderer->convertPointToPoint(m_ptLast);
    const QPointF o = m_MarkRenderer->convertPointToPoint(m_ptOriginal);
    dx = truncated(l.x() - o.x());
    dy = truncated(l.y() - o.y());
    return dx != 0 || dy != 0;
}

bool WorksheetEditorView::resizeCommitAmounts(int32_t& dx, int32_t& dy) const
{
    if (!lastIsSet() || !m_MarkRenderer) {
        return false;
    }
    // Here the difference is truncated before it is converted, the reverse of moveAmounts(). A
    // drag of 0.8 on both axes therefore already counts as 0.
    dx = m_MarkRenderer->toCorvane(truncated(m_ptLast.x() - m_ptOriginal.x()));
    dy = m_MarkRenderer->toCorvane(truncated(m_ptLast.y() - m_ptOriginal.y()));
    return dx != 0 || dy != 0;
}

std::optional<WorksheetEditorView::Resize> WorksheetEditorView::resizeOf(
    const PEL::BoundingBox& envelope, int32_t dx, int32_t dy) const
{
    const int32_t w = envelope.max_corner().x() - envelope.min_corner().x();
    const int32_t h = envelope.max_corner().y() - envelope.min_corner().y();
    // factorsOf() divides by both lengths. A selection with no width or no height, such as a level
    // line, therefore cannot be resized.
    if (w == 0 || h == 0) {
        return std::nullopt;
    }
    Resize r{1.0f, 1.0f, centreOf(envelope)};
    factorsOf(m_grab, static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(w),
              static_cast<float>(h), r.sx, r.sy);
    // A factor of zero or below would mirror or flatten the selection, and a
    // flat selection could never be resized again.
    if (!(r.sx > 0.0f) || !(r.sy > 0.0f)) {
        // With a width of 200, pulling the right grabber 200 to the left gives 1 - 200/200 = 0 and
        // ends here. The negated tests also catch a factor that is not a number.
        return std::nullopt;
    }
    return r;
}

std::optional<WorksheetEditorView::Rotation> WorksheetEditorView::rotationOf(
    const PEL::BoundingBox& envelope) const
{
    const PEL::Point o = m_MarkRenderer->convertPointToPel(m_ptOriginal);
    const PEL::Point l = m_MarkRenderer->convertPointToPel(m_ptLast);
    const PEL::Point m = centreOf(envelope);
    // These are squared distances, as the law of cosines needs them: p from centre to press, q
    // from centre to the last point, r between the two points.
    const float p = static_cast<float>(PEL::distance2(m, o));
    const float q = static_cast<float>(PEL::distance2(m, l));
    const float r = static_cast<float>(PEL::distance2(o, l));
    // An end at the centre gives no angle: nothing to turn.
    if (p == 0.0f || q == 0.0f) {
        return std::nullopt;
    }
    // With the centre at (0, 0), the press at (0, -100) and the last point at (100, 0), p and q
    // are 10000 and r is 20000; the cosine is 0 and the angle a quarter turn.
    float cosine = (p + q - r) / (2.0f * std::sqrt(p) * std::sqrt(q));
    if (std::isnan(cosine)) {
        return std::nullopt;
    }
    // Rounding can push the quotient just past 1 or -1, where acos() would return not-a-number.
    cosine = std::max(-1.0f, std::min(1.0f, cosine));
    float angle = std::acos(cosine);
    // acos() yields 0 to pi and cannot tell one way round from the other, so the direction of the
    // drag decides. A top grabber pulled left by a quarter turn gives 6.283 - 1.571 = 4.712.
    const bool horizontalSide = m_grab == GrabberTop || m_grab == GrabberBottom;
    const bool verticalSide = m_grab == GrabberRight || m_grab == GrabberLeft;
    if ((horizontalSide && l.x() < o.x()) || (verticalSide && l.y() < o.y())) {
        angle = C_TWO_PI - angle;
    }
    return Rotation{angle, m};
}

// --- previews ---

std::optional<QTransform> WorksheetEditorView::translateTransform() const
{
    int32_t dx = 0;
    int32_t dy = 0;
    if (!moveAmounts(dx, dy)) {
        return std::nullopt;
    }
    // translateRegion() takes its amounts from moveAmounts() too, so the marks land where the
    // preview showed them.
    return QTransform::fromTranslate(dx, dy);
}

std::optional<QTransform> WorksheetEditorView::resizeTransform() const
{
    int32_t dx = 0;
    int32_t dy = 0;
    PEL::BoundingBox envelope;
    if (!moveAmounts(dx, dy) || !canvas().snapshot().selectedEnvelope(envelope)) {
        return std::nullopt;
    }
    const std::optional<Resize> r = resizeOf(envelope, dx, dy);
    if (!r) {
        return std::nullopt;
    }
    // aboutCentre() runs the lambda before it returns, while r is still alive.
    return aboutCentre(r->centre, [&r](QTransform& t) { t.scale(r->sx, r->sy); });
}

std::optional<QTransform> WorksheetEditorView::rotateTransform() const
{
    int32_t dx = 0;
    int32_t dy = 0;
    PEL::BoundingBox envelope;
    // The amounts serve just as a test that the pointer has moved; the angle comes from the points
    // themselves in rotationOf().
    if (!resizeCommitAmounts(dx, dy) || !canvas().snapshot().selectedEnvelope(envelope)) {
        return std::nullopt;
    }
    const std::optional<Rotation> r = rotationOf(envelope);
    if (!r) {
        return std::nullopt;
    }
    return aboutCentre(r->centre, [&r](QTransform& t) { t.rotateRadians(r->angle); });
}

// --- commits ---

bool WorksheetEditorView::changeMarks(const std::function<void()>& edit, bool ownStep)
{
    // With no sheet shown neither the edit nor the snapshot happens, so no empty undo step is left
    // behind.
    if (m_worksheetId.isEmpty()) {
        return false;
    }
    // The snapshot has to come before the edit, or undo would bring back the edited state. Passing
    // false joins the edit to an undo step already taken, as when several colour picks form one
    // choice.
    if (ownStep) {
        takeUndoSnapshot();
    }
    edit();
    // The session is marked even if the edit found nothing to work on; the result true says that
    // the edit ran, not that a mark changed.
    FACADE::Model::getInstance()->getSession()->setUpdated(true);
    changed();
    return true;
}

void WorksheetEditorView::takeUndoSnapshot()
{
    FACADE::Control::getInstance()->actionSetUndo();
    // Tells listeners that a new undo step has begun, so that a run of colour picks does not carry
    // on across it.
    emit undoStepTaken();
}

template <typename Check, typename Edit>
void WorksheetEditorView::commit(Check check, Edit edit)
{
    // One sheet pointer serves both the check and the edit. The check runs before changeMarks(),
    // so a refused gesture costs no undo step and does not mark the session.
    const PEL::WorksheetPtr sheet = getWorksheet();
    if (sheet && check(sheet)) {
        // What the gesture's last frame showed stays while the moved marks
        // are drawn again.
        if (const std::optional<QTransform> moved = previewTransform()) {
            // previewTransform() depends on the gesture flag, so callers must lower the flag after
            // the commit, not before it. The canvas is told before the edit because changeMarks()
            // redraws.
            canvas().selectionMoves(*moved);
        }
        changeMarks([&] { edit(sheet); });
    }
}

void WorksheetEditorView::translateRegion()
{
    CORVANE_LOG(UTIL::logINFO) << "WorksheetEditorView::translateRegion";
    int32_t dx = 0;
    int32_t dy = 0;
    if (!moveAmounts(dx, dy)) {
        return;
    }
    commit([&](const PEL::WorksheetPtr& s) { return s->canTranslateSelectedEnvelope(dx, dy); },
           [&](const PEL::WorksheetPtr& s) { s->translateSelectedMarks(dx, dy); });
}

void WorksheetEditorView::resizeRegion()
{
    int32_t dx = 0;
    int32_t dy = 0;
    if (!resizeCommitAmounts(dx, dy)) {
        return;
    }
    // Shared by the two lambdas: the check fills it from the sheet's own envelope and the edit
    // reads it. commit() runs the edit only after the check succeeded, so r holds a value there.
    std::optional<Resize> r;
    commit(
        [&](const PEL::WorksheetPtr& s) {
            PEL::BoundingBox envelope;
            r = s->getSelectedEnvelope(envelope) ? resizeOf(envelope, dx, dy) : std::nullopt;
            return r && s->canResizeSelectedEnvelope(r->sx, r->sy, r->centre);
        },
        [&](const PEL::WorksheetPtr& s) { s->resizeSelectedMarks(r->sx, r->sy, r->centre); });
}

void WorksheetEditorView::rotateRegion()
{
    CORVANE_LOG(UTIL::logINFO) << "WorksheetEditorView::rotateRegion";
    // Compares the points themselves, since a turn depends on where they lie around the centre and
    // not on a truncated distance.
    if (!lastIsSet() || m_ptLast == m_ptOriginal) {
        return;
    }
    std::optional<Rotation> r;
    commit(
        [&](const PEL::WorksheetPtr& s) {
            PEL::BoundingBox envelope;
            r = s->getSelectedEnvelope(envelope) ? rotationOf(envelope) : std::nullopt;
            return r && s->canRotateSelectedEnvelope(r->angle, r->centre);
        },
        [&](const PEL::WorksheetPtr& s) { s->rotateSelectedMarks(r->angle, r->centre); });
}

// --- region operations ---

template <typename Operation>
void WorksheetEditorView::onSheet(Operation operation)
{
    // Without a sheet the operation is skipped and nothing is redrawn.
    if (const PEL::WorksheetPtr sheet = getWorksheet()) {
        operation(sheet);
        changed();
    }
}

PEL::MarkSeqPtr WorksheetEditorView::copyRegion()
{
    CORVANE_LOG(UTIL::logINFO) << "WorksheetEditorView::copyRegion";
    // Starts as an empty sequence, so that a caller gets that and not null when no sheet is shown.
    PEL::MarkSeqPtr copies = std::make_shared<PEL::MarkSeq>();
    onSheet([&copies](const PEL::WorksheetPtr& s) { copies = s->copySelectedMarks(); });
    return copies;
}

PEL::MarkSeqPtr WorksheetEditorView::cutRegion()
{
    CORVANE_LOG(UTIL::logINFO) << "WorksheetEditorView::cutRegion";
    PEL::MarkSeqPtr copies = std::make_shared<PEL::MarkSeq>();
    onSheet([&copies](const PEL::WorksheetPtr& s) {
        // The copies must be taken first, because the next call removes the very marks they are
        // made from.
        copies = s->copySelectedMarks();
        s->removeSelectedMarks();
    });
    emit selectionChanged();
    return copies;
}

void WorksheetEditorView::pasteRegion(const PEL::MarkSeqPtr& marks)
{
    CORVANE_LOG(UTIL::logINFO) << "WorksheetEditorView::pasteRegion";
    // Null ends the paste without a signal. An empty sequence goes on, and the selection is still
    // reported as changed.
    if (!marks) {
        return;
    }
    onSheet([&marks](const PEL::WorksheetPtr& s) { s->addMarks(marks); });
    emit selectionChanged();
}

void WorksheetEditorView::eraseRegion()
{
    CORVANE_LOG(UTIL::logINFO) << "WorksheetEditorView::eraseRegion";
    onSheet([](const PEL::WorksheetPtr& s) { s->removeSelectedMarks(); });
    emit selectionChanged();
}

void WorksheetEditorView::colourRegion(const PEL::Colour& colour)
{
    CORVANE_LOG(UTIL::logINFO) << "WorksheetEditorView::colourRegion";
    // No selectionChanged() follows: colouring keeps the same marks selected, and the signal would
    // make the next pick count as a new colour choice.
    onSheet([&colour](const PEL::WorksheetPtr& s) { s->colourSelectedMarks(colour); });
}

void WorksheetEditorView::deleteSheet()
{
    CORVANE_LOG(UTIL::logINFO) << "WorksheetEditorView::deleteSheet";
    if (m_worksheetId.isEmpty()) {
        return;
    }
    const std::string id = convertManagedStringToCharPtr(m_worksheetId);
    // The view lets go of the sheet only once the deletion is reported as done. The empty id then
    // makes presses and changeMarks() do nothing until another sheet is shown.
    if (FACADE::Control::getInstance()->actionDeleteSheet(PEL::C_DEFAULT_FOLDER, id)) {
        setNewWorkSheet(QString());
    }
}

// --- drawing ---

void WorksheetEditorView::pictureChanged()
{
    // A new picture can bring another selection envelope, on which both the grabber squares and
    // the transform of a running gesture depend.
    recordGrabbers();
    m_editXform = previewTransform();
}

const QImage& WorksheetEditorView::selectionPicture() const
{
    return canvas().selectionPicture();
}

void WorksheetEditorView::recordGrabbers()
{
    PEL::BoundingBox envelope;
    const EditorTool current = tool();
    if (!m_MarkRenderer || (current != ResizeTool && current != RotateTool) ||
        !canvas().snapshot().selectedEnvelope(envelope)) {
        return;
    }
    // Drawn nowhere: only the squares that a press is matched against.
    QImage none(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&none);
    m_MarkRenderer->renderGrabbers(painter, envelope, nullptr, current == ResizeTool, true);
}

std::optional<QTransform> WorksheetEditorView::previewTransform() const
{
    const EditorTool current = tool();
    std::optional<QTransform> preview;
    // Moving and resizing need both the flag and the matching tool, so changing the tool in
    // mid-drag drops their preview. An empty result means the marks are drawn where they are.
    if (m_mouseTranslating && current == SelectTool) {
        preview = translateTransform();
    } else if (m_mouseResizing && current == ResizeTool) {
        preview = resizeTransform();
    }
    if (m_mouseRotating) {
        if (const std::optional<QTransform> turn = rotateTransform()) {
            // In a QTransform product the left operand acts first, so the marks are turned and
            // then resized or moved.
            preview = preview ? *turn * *preview : *turn;
        }
    }
    return preview;
}

void WorksheetEditorView::drawOverlay(QPainter& painter)
{
    canvas().paintSelection(painter, m_editXform, devicePixelRatioF());
    drawDecorations(painter);
}

void WorksheetEditorView::drawOverlayInPicture(QPainter& painter, qreal, qreal)
{
    painter.save();
    // Works the transform out afresh instead of using m_editXform, and strokes the selected marks
    // from their points. The argument true adds it to the transform the painter already has.
    if (const std::optional<QTransform> preview = previewTransform()) {
        painter.setTransform(*preview, true);
    }
    InkPainter ink(painter);
    for (const SheetSnapshot::Shot& shot : canvas().snapshot().shots()) {
        if (shot.selected) {
            ink.strokeSelected(shot.points.data(), shot.points.size());
        }
    }
    // Must come before the decorations: drawDecorations() applies the gesture's transform itself,
    // and the box would otherwise be moved twice.
    painter.restore();
    drawDecorations(painter);
}

void WorksheetEditorView::drawDecorations(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_editXform) {
        painter.setTransform(*m_editXform, true);
    }
    const EditorTool current = tool();
    PEL::BoundingBox envelope;
    if ((current == ResizeTool || current == RotateTool) &&
        canvas().snapshot().selectedEnvelope(envelope)) {
        if (current == ResizeTool) {
            m_MarkRenderer->renderResize(painter, envelope);
        } else {
            m_MarkRenderer->renderRotate(painter, envelope);
        }
    }
    // Until the first move the last point is unset and bandBox() would have no second corner.
    if (m_mouseBanding && lastIsSet()) {
        m_MarkRenderer->renderBanding(painter, bandBox());
    }
    painter.restore();
}

// --- mouse ---

QPointF WorksheetEditorView::eventPoint(const QMouseEvent* event) const
{
    // Press, move and release points all pass through here, so they can be compared with each
    // other at any zoom.
    return toImagePoint(event->position());
}

void WorksheetEditorView::storePress(const QPointF& p)
{
    m_ptOriginal = p;
    // Forgets the end of the previous gesture, so that a click without a move is not taken for a
    // drag.
    m_ptLast = QPointF(C_UNSET, C_UNSET);
}

void WorksheetEditorView::mousePressEvent(QMouseEvent* event)
{
    CORVANE_LOG(UTIL::logINFO) << "WorksheetEditorView::mouseDown";
    // Set ahead of the sheet test, so the button counts as down even when the press starts no
    // gesture.
    m_mouseDown = true;
    setFocus(Qt::MouseFocusReason);
    event->accept();
    if (m_worksheetId.isEmpty() || !m_MarkRenderer) {
        return;
    }
    const QPointF p = eventPoint(event);
    switch (tool()) {
    case SelectTool: {
        // The press that selects a mark also begins moving it; a press that hits nothing begins a
        // band.
        const bool hit = selectObject(p, event->modifiers());
        setCursor(Qt::ArrowCursor);
        m_mouseTranslating = hit;
        m_mouseBanding = !hit;
        storePress(p);
        break;
    }
    case ResizeTool:
    case RotateTool:
        // Matched against the squares stored by recordGrabbers(). A press beside them starts no
        // gesture and leaves the stored points alone.
        m_grab = m_MarkRenderer->selectGrabber(p);
        if (m_grab != GrabberNone) {
            setCursor(Qt::CrossCursor);
            m_mouseBanding = false;
            (tool() == ResizeTool ? m_mouseResizing : m_mouseRotating) = true;
            storePress(p);
        }
        break;
    default:
        break;
    }
    followGesture();
}

void WorksheetEditorView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const EditorTool current = tool();
    // The tool is asked again on each move, so a gesture stops following the pointer once the tool
    // no longer fits it.
    const bool follows = (current == SelectTool && (m_mouseBanding || m_mouseTranslating)) ||
                         (current == ResizeTool && (m_mouseResizing || m_mouseRotating)) ||
                         (current == RotateTool && m_mouseRotating);
    if (follows) {
        m_ptLast = eventPoint(event);
        followGesture();
    }
}

void WorksheetEditorView::releaseSelect(const QPointF& p, Qt::KeyboardModifiers modifiers)
{
    // A click without a move needs nothing more here, as selectObject() already dealt with it at
    // the press.
    if (m_mouseBanding && lastIsSet()) {
        m_ptLast = p;
        if (m_ptLast != m_ptOriginal) {
            selectRegion(modifiers);
        }
    }
    if (m_mouseTranslating && lastIsSet()) {
        m_ptLast = p;
        if (m_ptLast != m_ptOriginal) {
            translateRegion();
            // Lowered after translateRegion(), whose commit still needs the flag to find the
            // preview.
            m_mouseTranslating = false;
        }
    }
}

void WorksheetEditorView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base would tell a ribbon; the editing view handles the mouse itself.
    CORVANE_LOG(UTIL::logINFO) << "WorksheetEditorView::mouseUp";
    m_mouseDown = false;
    setCursor(Qt::ArrowCursor);
    event->accept();
    endGesture(eventPoint(event), event->modifiers());
    // Recomputes the preview from the flags left after the commit, so a finished move, resize or
    // turn is no longer laid over the marks.
    followGesture();
}

void WorksheetEditorView::endGesture(const QPointF& p, Qt::KeyboardModifiers modifiers)
{
    const struct {
        EditorTool tool;
        // A reference to the view's own member, so clearing it through the table ends the gesture
        // itself.
        bool& flag;
        void (WorksheetEditorView::*commitGesture)();
    } gestures[] = {
        {ResizeTool, m_mouseResizing, &WorksheetEditorView::resizeRegion},
        {RotateTool, m_mouseRotating, &WorksheetEditorView::rotateRegion},
    };
    const EditorTool current = tool();
    if (current == SelectTool) {
        releaseSelect(p, modifiers);
        return;
    }
    for (const auto& g : gestures) {
        if (current != g.tool || !g.flag) {
            continue;
        }
        if (lastIsSet()) {
            m_ptLast = p;
        }
        // After a click without a move the last point is still unset and so differs from the
        // press. The commit is then called, returns at its own lastIsSet() test, and the flag is
        // lowered.
        if (m_ptLast != m_ptOriginal) {
            (this->*g.commitGesture)();
            g.flag = false;
        }
    }
}

void WorksheetEditorView::leaveEvent(QEvent* event)
{
    m_mouseDown = false;
    // Leaving the view abandons the gesture without a commit: the marks stay where they were and
    // no undo step is taken.
    m_mouseBanding = m_mouseTranslating = m_mouseResizing = m_mouseRotating = false;
    m_ptLast.setX(C_UNSET);
    m_ptOriginal.setX(C_UNSET);
    followGesture();
    WorksheetRendererView::leaveEvent(event);
}

// --- keys ---

bool WorksheetEditorView::performKeyEquivalent(QKeyEvent* event)
{
    EditorScene* page = editorScene();
    if (!page || !(event->modifiers() & Qt::ControlModifier)) {
        return false;
    }
    // Shift matters for Z alone, where it turns undo into redo; with C, V and X it is ignored.
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_C:
        page->toolActionCopy();
        return true;
    case Qt::Key_V:
        page->toolActionPaste();
        return true;
    case Qt::Key_X:
        page->toolActionCut();
        return true;
    case Qt::Key_Z:
        if (shift) {
            page->toolActionRedo();
        } else {
            page->toolActionUndo();
        }
        return true;
    default:
        return false;
    }
}

bool WorksheetEditorView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the editor's shortcuts before any menu's: the key press then
        // comes to keyPressEvent.
        auto* key = static_cast<QKeyEvent*>(event);
        // This list must match the keys in performKeyEquivalent(). A key added only there could
        // still be taken by a menu shortcut before it reaches the view.
        const bool ours = editorScene() && (key->modifiers() & Qt::ControlModifier) &&
                          (key->key() == Qt::Key_C || key->key() == Qt::Key_V ||
                           key->key() == Qt::Key_X || key->key() == Qt::Key_Z);
        if (ours) {
            event->accept();
            return true;
        }
    }
    return WorksheetRendererView::event(event);
}

void WorksheetEditorView::keyPressEvent(QKeyEvent* event)
{
    // The result is not needed, because the event is accepted whether or not the key was a
    // shortcut.
    performKeyEquivalent(event);
    // Every key given to the view ends here.
    event->accept();
}

// --- state ---

bool WorksheetEditorView::isMouseDown() const
{
    return m_mouseDown;
}

bool WorksheetEditorView::isBanding() const
{
    return m_mouseBanding;
}

bool WorksheetEditorView::isTranslating() const
{
    return m_mouseTranslating;
}

bool WorksheetEditorView::isResizing() const
{
    return m_mouseResizing;
}

bool WorksheetEditorView::isRotating() const
{
    return m_mouseRotating;
}

GrabberKind WorksheetEditorView::pressedGrabber() const
{
    // Holds the result of the last press made with the resize or rotate tool, GrabberNone for a
    // miss, and keeps it after the release.
    return static_cast<GrabberKind>(m_grab);
}

QPointF WorksheetEditorView::pressPoint() const
{
    return m_ptOriginal;
}

QPointF WorksheetEditorView::lastPoint() const
{
    // Its x is C_UNSET between a press and the first move, and again after the pointer has left
    // the view.
    return m_ptLast;
}

}  // namespace HCI
}  // namespace Corvane
