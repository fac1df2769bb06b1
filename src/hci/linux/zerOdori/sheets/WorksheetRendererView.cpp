/*
 * Shows one sheet in a widget that sizes itself to fit its container, with a coloured frame and a
 * label in the corner. Set-up reads the paper's size, fits the zoom and starts a timer; its ticks
 * fetch the sheet and hand it to the canvas, which reports changed pixels back for repainting.
 * Painting fills the frame, composes the canvas and lets a subclass draw on top. Three coordinate
 * systems meet here: sheet units, the widget's logical units and device pixels. The mark
 * renderer's existence is the set-up state that most of the work is guarded by.
 */
#include "zerOdori/sheets/WorksheetRendererView.h"

#include "zerOdori/platform/Clipboard.h"
#include "zerOdori/platform/ImageLibrary.h"
#include "zerOdori/platform/LongOperation.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/widgets/TextConversions.h"

#include "common/util/Log.h"
#include "facade/Model.h"

#include <QAbstractScrollArea>
#include <QBackingStore>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <boost/thread/locks.hpp>

#include <cmath>
#include <utility>

namespace Corvane {
namespace HCI {

namespace {

// The sheet size while no paper gives a usable one; being non-zero, it keeps the divisions by
// m_size valid.
const QSizeF C_DEFAULT_SIZE(2121, 3000);
// Inside a scroll area the fit leaves 2 % to spare.
const float C_SCROLL_FIT = 0.98f;
// A resize of the container is acted on once it has rested this long.
const int C_RESIZE_SETTLE_MS = 100;

// Gives the scroll area when the widget is its viewport, the parent a scrolled document has. The
// comparison rules out other children of the area, such as a corner widget.
QAbstractScrollArea* scrollAreaOfViewport(QWidget* widget)
{
    if (!widget) {
        return nullptr;
    }
    auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget ? area : nullptr;
}

}  // namespace

WorksheetRendererView::WorksheetRendererView(QWidget* parent)
    : WorksheetRendererView(parent, SheetCanvas::Layers::Marks)
{
}

WorksheetRendererView::WorksheetRendererView(QWidget* parent, SheetCanvas::Layers layers)
    : CorvaneSceneView(parent),
      m_size(C_DEFAULT_SIZE),
      m_backcolor(noSheetColour()),
      m_canvas(this, layers, display())
{
    // Qt no longer clears the background before a paint, so the paint must cover every exposed
    // pixel; drawFrame() does so with its first fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The canvas reaches the widget through these callbacks alone: whether it is visible, which pixels
// show, what to repaint and the label's picture. They capture this, so they must not be called
// after the view is gone.
SheetCanvas::Display WorksheetRendererView::display()
{
    SheetCanvas::Display display;
    display.visible = [this] { return isVisible(); };
    display.shown = [this] { return shownPixels(); };
    display.changed = [this](const QRect& pixels) {
        // Rounded outward, so that at a fractional pixel ratio no changed edge pixel is left
        // unpainted.
        QWidget::update(pixelsToView(pixels).toAlignedRect());
    };
    display.label = [this](qreal sx, qreal sy) { return labelPicture(sx, sy); };
    return display;
}

WorksheetRendererView::~WorksheetRendererView() = default;

// --- life ---

void WorksheetRendererView::awakeFromNib()
{
    m_backcolor = noSheetColour();
    setup();
}

// The order matters: setPaperInfo() measures the label with the font made by setupDrawing(), and
// refit() returns at once until the mark renderer exists. A repeated call keeps the timer and
// starts it again.
void WorksheetRendererView::setup()
{
    setupDrawing(C_LABEL_SIZE);
    setPaperInfo();
    refit();
    if (!m_timer) {
        m_timer = new Platform::SceneTimer(this, C_REDRAW_MS, [this] { timerTick(); });
    }
    m_timer->startAndFire();
}

void WorksheetRendererView::setupDrawing(int labelFontSize)
{
    m_font = QFont("Verdana");
    m_font.setStyleHint(QFont::SansSerif);
    // The size is in sheet units, because the label is painted through a scaled painter and grows
    // and shrinks with the sheet.
    m_font.setPixelSize(labelFontSize);
    // From here on isSetUp() is true.
    m_MarkRenderer = std::make_unique<MarkRenderer>();
}

void WorksheetRendererView::teardown()
{
    if (m_timer) {
        // Stopped first, because deleteLater() leaves it alive until the event loop runs and it
        // could still tick.
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    if (m_resizeSettle) {
        m_resizeSettle->stop();
    }
    if (m_watched) {
        m_watched->removeEventFilter(this);
        m_watched = nullptr;
    }
    releaseGraphics();
    // Makes isSetUp() false, so a late redraw(), refit() or getImage() returns without work.
    m_MarkRenderer.reset();
    m_worksheetId.clear();
    m_backcolor = noSheetColour();
    m_LabelImage = QPixmap();
    CorvaneSceneView::teardown();
}

void WorksheetRendererView::setupView()
{
    setup();
}

void WorksheetRendererView::updateView()
{
    redraw(true);
}

bool WorksheetRendererView::isSetUp() const
{
    return m_MarkRenderer != nullptr;
}

// --- the sheet ---

void WorksheetRendererView::setNewWorkSheet(const QString& worksheetId)
{
    const bool sameSheet = worksheetId == m_worksheetId;
    if (isSetUp() && !sameSheet) {
        // Only a sheet still in the session is left for another view: what
        // is drawn of a session replaced goes with it.
        const PEL::WorksheetPtr held = m_canvas.sheet();
        m_canvas.leave(held && held == fetchSheet());
    }
    m_worksheetId = worksheetId;
    // Before set-up the id is merely stored; setup() reads the paper and fits the zoom later.
    if (!isSetUp()) {
        return;
    }
    setPaperInfo();
    refit();
}

void WorksheetRendererView::setPaperInfo()
{
    // Reset first, so that a sheet or paper that cannot be read does not leave the former sheet's
    // size behind.
    m_size = C_DEFAULT_SIZE;
    if (m_worksheetId.isEmpty()) {
        m_backcolor = noSheetColour();
        QWidget::update();
        return;
    }
    const PEL::WorksheetPtr sheet = getWorksheet();
    if (!sheet) {
        return;
    }
    const PEL::PaperInfoPtr paper = sheet->getPaperInfo();
    if (!CORVANE_CHECK(paper.get() != 0)) {
        return;
    }
    // A paper without a size would give no zoom: the sheet keeps the default.
    if (CORVANE_CHECK(paper->getWidth() > 0 && paper->getHeight() > 0)) {
        m_size = QSizeF(paper->getWidth(), paper->getHeight());
    }
    m_backcolor = padColour(paper->getPadId());
    setWorkSheetLabel();
    QWidget::update();
}

// Looks the sheet up without reporting a missing one, which suits the repeated calls from
// redraw(); getWorksheet() adds the check.
PEL::WorksheetPtr WorksheetRendererView::fetchSheet() const
{
    if (m_worksheetId.isEmpty()) {
        return PEL::WorksheetPtr();
    }
    return FACADE::Model::getInstance()->getWorksheet(convertManagedStringToCharPtr(m_worksheetId));
}

PEL::WorksheetPtr WorksheetRendererView::getWorksheet() const
{
    if (m_worksheetId.isEmpty()) {
        return PEL::WorksheetPtr();
    }
    const PEL::WorksheetPtr result = fetchSheet();
    CORVANE_CHECK(result.get() != 0);
    return result;
}

const QString& WorksheetRendererView::getWorkSheetId() const
{
    return m_worksheetId;
}

// Changes the id alone: paper, label, zoom and canvas stay as they are, unlike with
// setNewWorkSheet().
void WorksheetRendererView::setM_worksheetId(const QString& worksheetId)
{
    m_worksheetId = worksheetId;
}

QSizeF WorksheetRendererView::getSize() const
{
    return m_size;
}

// --- zoom and picture ---

QSizeF WorksheetRendererView::containerSize(bool* inScrollArea) const
{
    QWidget* parent = parentWidget();
    QAbstractScrollArea* area = scrollAreaOfViewport(parent);
    if (inScrollArea) {
        *inScrollArea = area != nullptr;
    }
    // A widget not yet given its size (by its layout or by hand) has only a
    // default one, which would give a zoom that means nothing.
    if (area) {
        // Without the scroll bars, which come and go with the view's own size.
        return area->testAttribute(Qt::WA_Resized) ? QSizeF(area->maximumViewportSize()) : QSizeF();
    }
    return parent && parent->testAttribute(Qt::WA_Resized) ? QSizeF(parent->size()) : QSizeF();
}

// Takes the smaller of the two ratios, so that the whole sheet fits. A sheet of 2121 by 3000 in a
// plain parent of 1000 by 900 gives 0.471 for the width and 0.3 for the height, so 0.3 is used; in
// a scroll area of that size the margin makes it 0.294.
void WorksheetRendererView::autoZoom()
{
    watchContainer();
    bool inScrollArea = false;
    const QSizeF container = containerSize(&inScrollArea);
    // Remembered even when empty, since containerResized() compares against it to tell a real
    // change from a repeated size.
    m_fittedTo = container;
    if (container.width() <= 0 || container.height() <= 0) {
        // Not laid out yet: fit once it has a size.
        m_fitPending = true;
        return;
    }
    m_fitPending = false;
    const float margin = inScrollArea ? C_SCROLL_FIT : 1.0f;
    const float zh =
        static_cast<float>(container.height()) * margin / static_cast<float>(m_size.height());
    const float zw =
        static_cast<float>(container.width()) * margin / static_cast<float>(m_size.width());
    m_zoom = zh <= zw ? zh : zw;
}

void WorksheetRendererView::setScale()
{
    // Resized before anything else, because height() below and the pixel size given to the canvas
    // are read from the widget's new rectangle. At a zoom of 0.3, 2121 by 3000 becomes 636 by 900.
    resize(qMax(1, qRound(m_size.width() * m_zoom)), qMax(1, qRound(m_size.height() * m_zoom)));
    if (m_MarkRenderer) {
        m_MarkRenderer->setZoomTransform(m_zoom, height());
    }
    showOnCanvas();
    QWidget::update();
}

void WorksheetRendererView::refit()
{
    if (!isSetUp()) {
        return;
    }
    // The zoom sets the widget's size and the size sets the canvas's pixels, so the redraw has to
    // come last.
    autoZoom();
    setScale();
    centre();
    redraw(false);
}

void WorksheetRendererView::centre()
{
    QWidget::update();
}

float WorksheetRendererView::zoom() const
{
    return m_zoom;
}

void WorksheetRendererView::setZoom(float zoom)
{
    // Stored without resizing anything; the widget and the canvas follow at the next setScale().
    m_zoom = zoom;
    // A zoom chosen by hand means something even before the parent's size.
    m_fitPending = false;
}

QSize WorksheetRendererView::sheetPixels() const
{
    const QRectF inset = insetRect();
    const qreal dpr = devicePixelRatioF();
    // At least one pixel each way, since a widget no larger than its frame has no inner area and a
    // zero scale could not be inverted.
    return QSize(qMax(1, qRound(inset.width() * dpr)), qMax(1, qRound(inset.height() * dpr)));
}

QTransform WorksheetRendererView::sheetToPixels() const
{
    const QSize pixels = sheetPixels();
    // Two factors, not one: width and height were rounded to whole pixels separately, so their
    // ratios to the sheet can differ slightly.
    return QTransform::fromScale(pixels.width() / m_size.width(),
                                 pixels.height() / m_size.height());
}

QRect WorksheetRendererView::viewToPixels(const QRectF& viewRect) const
{
    const qreal dpr = devicePixelRatioF();
    const QRectF shifted = viewRect.translated(-insetRect().topLeft());
    // Measured from the inner area's corner and rounded outward: at a pixel ratio of 1.5, a part
    // starting at 10 and 3 wide covers 15 to 19.5 and becomes pixels 15 up to 20.
    return QRectF(shifted.topLeft() * dpr, shifted.size() * dpr).toAlignedRect();
}

QRectF WorksheetRendererView::pixelsToView(const QRect& pixels) const
{
    const qreal dpr = devicePixelRatioF();
    return QRectF(QPointF(pixels.topLeft()) / dpr, QSizeF(pixels.size()) / dpr)
        .translated(insetRect().topLeft());
}

void WorksheetRendererView::showOnCanvas()
{
    // While a fit is pending the zoom is not meaningful, so an empty size is passed instead of one
    // derived from it.
    m_canvas.show(m_worksheetId, m_size, m_fitPending ? QSize() : sheetPixels());
}

SheetCanvas::Label WorksheetRendererView::labelPicture(qreal sx, qreal sy) const
{
    if (m_worksheetId.isEmpty() || m_Label.isEmpty()) {
        return SheetCanvas::Label();
    }
    const qreal w = m_size.width();
    const qreal h = m_size.height();
    const QSizeF icon = m_LabelImage.isNull() ? QSizeF() : m_LabelImage.deviceIndependentSize();
    // Text and icon together, flush with the sheet's bottom-right corner. With a sheet of 2121 by
    // 3000, a text of 60 by 22 and an icon of 20 by 22, the area starts at 2041, 2978 and is 80 by
    // 22.
    const QRectF sheetRect(
        w - m_LabelSize.width() - icon.width(), h - qMax(m_LabelSize.height(), icon.height()),
        m_LabelSize.width() + icon.width(), qMax(m_LabelSize.height(), icon.height()));
    const QRect pixels = QRectF(sheetRect.left() * sx, sheetRect.top() * sy, sheetRect.width() * sx,
                                sheetRect.height() * sy)
                             .toAlignedRect();
    QImage picture(pixels.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Moved in pixels before scaling, so that drawing in whole-sheet coordinates lands in this
    // small picture, whose position on the sheet is returned with it.
    painter.translate(-pixels.topLeft());
    painter.scale(sx, sy);
    renderWorkSheetLabel(painter);
    return SheetCanvas::Label{picture, pixels.topLeft()};
}

void WorksheetRendererView::redraw(bool force)
{
    if (!isSetUp() || isViewHidden() || m_worksheetId.isEmpty()) {
        return;
    }
    // A file operation holds the session for as long as it runs: asking for
    // the sheet now (a resize fits the view again) would hold the window
    // until it ends. The next tick after it brings the picture up to date.
    if (Platform::LongOperation::isRunning()) {
        // A forced redraw that falls into the wait is remembered, so the next one that gets
        // through is forced as well.
        m_redrawWaiting = m_redrawWaiting || force;
        QWidget::update();
        return;
    }
    // The exchange stands first on purpose: with force in front, a true value would skip it and
    // leave the flag set for another forced redraw.
    force = std::exchange(m_redrawWaiting, false) || force;
    const PEL::WorksheetPtr result = fetchSheet();
    if (!result) {
        // Gone from the session: the last picture stays; one line, not one a tick.
        if (!m_sheetMissing) {
            CORVANE_CHECK(result.get() != 0);
        }
        // Cleared when the sheet is found again, so a later disappearance is reported anew.
        m_sheetMissing = true;
        QWidget::update();
        return;
    }
    m_sheetMissing = false;
    bringUpToDate(result, force);
}

void WorksheetRendererView::bringUpToDate(const PEL::WorksheetPtr& sheet, bool force)
{
    // An unchanged sheet ends here: the draw count stays and pictureChanged() is not called, which
    // keeps idle ticks cheap.
    if (m_canvas.update(sheet, force) == SheetSnapshot::Change::None) {
        return;
    }
    ++m_drawCount;
    pictureChanged();
}

bool WorksheetRendererView::paintsOnScreen(const QPainter& painter) const
{
    // A paint of the window's own backing store is a frame on screen; grab()
    // and render() paint into a device of their own.
    QBackingStore* store = window()->backingStore();
    const QPaintEngine* engine = painter.paintEngine();
    // Comparing paint devices tells the two kinds of paint apart; drawFrame() passes the answer to
    // the canvas when it brings pixels in.
    return isVisible() && store && engine && engine->paintDevice() == store->paintDevice();
}

void WorksheetRendererView::finishDrawing()
{
    m_canvas.finish();
}

bool WorksheetRendererView::isDrawing() const
{
    return m_canvas.isDrawing();
}

void WorksheetRendererView::releaseGraphics()
{
    m_canvas.clear();
}

void WorksheetRendererView::timerTick()
{
    redraw(false);
}

// The common end of three paths: the settle timer, a change of parent and the first usable
// container size.
void WorksheetRendererView::viewDidEndLiveResize()
{
    refit();
}

Platform::SceneTimer* WorksheetRendererView::redrawTimer() const
{
    return m_timer;
}

int WorksheetRendererView::drawCount() const
{
    return m_drawCount;
}

int64_t WorksheetRendererView::pixelsDrawn() const
{
    return m_canvas.pixelsDrawn();
}

SheetCanvas& WorksheetRendererView::canvas()
{
    return m_canvas;
}

const SheetCanvas& WorksheetRendererView::canvas() const
{
    return m_canvas;
}

QRect WorksheetRendererView::shownPixels() const
{
    const QRect whole(QPoint(0, 0), sheetPixels());
    const QRect shown = viewToPixels(QRectF(visibleRegion().boundingRect())).intersected(whole);
    // A view drawn off screen (grab()) shows nothing of itself on screen.
    return shown.isEmpty() ? whole : shown;
}

void WorksheetRendererView::pictureChanged() {}

// Gets a painter in sheet coordinates with its origin at the sheet's top-left corner; paintEvent()
// restores the painter afterwards.
void WorksheetRendererView::drawOverlay(QPainter&) {}

void WorksheetRendererView::drawOverlayInPicture(QPainter&, qreal, qreal) {}

void WorksheetRendererView::renderMarks(QPainter& painter, const PEL::MarkSeqPtr& marks)
{
    // Drawn in sequence order, so later marks lie over earlier ones. The list must not be null and
    // the view must be set up.
    for (const PEL::MarkPtr& mark : *marks) {
        m_MarkRenderer->renderNormal(painter, mark);
    }
}

// --- following the container's size ---

void WorksheetRendererView::watchContainer()
{
    QWidget* parent = parentWidget();
    // Inside a scroll area the area itself is watched, not its viewport, whose size also changes
    // as scroll bars come and go.
    QObject* container = scrollAreaOfViewport(parent);
    if (!container) {
        container = parent;
    }
    if (container == m_watched) {
        return;
    }
    if (m_watched) {
        // Taken off the former container, so that its resizes no longer refit this view.
        m_watched->removeEventFilter(this);
    }
    m_watched = container;
    if (container) {
        container->installEventFilter(this);
    }
}

bool WorksheetRendererView::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is observed and not consumed; the event goes on to the base class and the
    // container.
    if (watched == m_watched && event->type() == QEvent::Resize) {
        containerResized();
    }
    return CorvaneSceneView::eventFilter(watched, event);
}

bool WorksheetRendererView::event(QEvent* event)
{
    // A new parent means another container: the refit measures it, and watchContainer() moves the
    // event filter over to it.
    if (event->type() == QEvent::ParentChange && isSetUp()) {
        viewDidEndLiveResize();
    }
    return CorvaneSceneView::event(event);
}

void WorksheetRendererView::containerResized()
{
    // A size equal to the last one fitted needs no work, such as when the container is laid out
    // again without changing.
    if (!isSetUp() || containerSize(nullptr) == m_fittedTo) {
        return;
    }
    // The first real size is fitted at once, because until then there is no picture worth keeping
    // during a wait.
    if (m_fitPending) {
        viewDidEndLiveResize();
        return;
    }
    if (!m_resizeSettle) {
        m_resizeSettle = new QTimer(this);
        m_resizeSettle->setSingleShot(true);
        m_resizeSettle->setInterval(C_RESIZE_SETTLE_MS);
        connect(m_resizeSettle, &QTimer::timeout, this,
                &WorksheetRendererView::viewDidEndLiveResize);
    }
    // Starting a running timer restarts it, so a drag that sends a resize every 20 ms leads to one
    // refit, 100 ms after the last of them.
    m_resizeSettle->start();
}

// --- the picture ---

QImage WorksheetRendererView::getImage()
{
    if (!isSetUp()) {
        return QImage();
    }
    // Brings the canvas up to date first, so that the picture does not lag behind by up to one
    // tick.
    redraw(false);
    // Kept as doubles, so that the product of a large sheet and zoom cannot overflow an int before
    // it is tested.
    double w = std::ceil(m_size.width() * m_zoom);
    double h = std::ceil(m_size.height() * m_zoom);
    if (w * h > static_cast<double>(C_MAX_PICTURE_PIXELS)) {
        // The root shares the reduction between both sides and keeps the proportions: four times
        // the allowed pixels gives 0.5, so each side is halved. Rounding down then keeps the
        // product within the limit.
        const double f = std::sqrt(static_cast<double>(C_MAX_PICTURE_PIXELS) / (w * h));
        w = std::floor(w * f);
        h = std::floor(h * f);
    }
    const QSize size(qMax(1, static_cast<int>(w)), qMax(1, static_cast<int>(h)));
    if (m_worksheetId.isEmpty()) {
        QImage white(size, QImage::Format_ARGB32_Premultiplied);
        white.fill(Qt::white);
        return white;
    }
    QImage picture = m_canvas.picture(size);
    // A null image cannot be painted on, so it goes back to the caller, who has to expect one.
    if (picture.isNull()) {
        return picture;
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal sx = size.width() / m_size.width();
    const qreal sy = size.height() / m_size.height();
    // The overlay is drawn in sheet coordinates here too; the factors come from the final size,
    // which the limit may have reduced.
    painter.scale(sx, sy);
    drawOverlayInPicture(painter, sx, sy);
    return picture;
}

void WorksheetRendererView::copy()
{
    writeToPasteBoard();
}

void WorksheetRendererView::writeToPasteBoard()
{
    Platform::Clipboard::setPicture(getImage());
}

// --- mapping ---

QRectF WorksheetRendererView::insetRect() const
{
    return QRectF(rect()).adjusted(C_FRAME, C_FRAME, -C_FRAME, -C_FRAME);
}

QPointF WorksheetRendererView::toImagePoint(const QPointF& viewPoint) const
{
    const QRectF inset = insetRect();
    const QPointF fromInset = viewPoint - inset.topLeft();
    // A widget that is all frame has no inner area to scale by; the plain offset is returned
    // instead of dividing by zero.
    if (inset.width() <= 0 || inset.height() <= 0) {
        return fromInset;
    }
    // The inner area stands for the whole sheet, so the frame's thickness does not shift the
    // result.
    return QPointF(fromInset.x() * m_size.width() * m_zoom / inset.width(),
                   fromInset.y() * m_size.height() * m_zoom / inset.height());
}

QPointF WorksheetRendererView::viewToSheet(const QPointF& viewPoint) const
{
    const QPointF image = toImagePoint(viewPoint);
    // The zoom multiplied in by toImagePoint() cancels out, but it must not be 0. The middle of
    // the inner area gives 1060.5, 1500 on a sheet of 2121 by 3000.
    return QPointF(image.x() / m_zoom, image.y() / m_zoom);
}

MarkRenderer* WorksheetRendererView::markRenderer() const
{
    return m_MarkRenderer.get();
}

// --- label, frame and colours ---

void WorksheetRendererView::setWorkSheetLabel()
{
    // Drops the leading character, which padIconName() turns into the icon instead: A12 shows as
    // 12 beside the red icon. An id of one character leaves an empty text, and labelPicture() then
    // draws no label.
    m_Label = m_worksheetId.mid(1);
    const QFontMetricsF metrics(m_font);
    m_LabelSize = QSizeF(metrics.horizontalAdvance(m_Label), metrics.height());
    m_LabelImageName = padIconName(m_worksheetId);
    // The icon stands as high as the text, in its own proportions; drawn at
    // twice its size so that it stays crisp when the sheet is zoomed.
    const QPixmap natural = Platform::ImageLibrary::pixmap(m_LabelImageName, QSize(), 1.0);
    if (natural.isNull() || natural.height() <= 0) {
        m_LabelImage = QPixmap();
        return;
    }
    const int height = qMax(1, qRound(m_LabelSize.height()));
    // An icon of 40 by 80 beside a text 22 high becomes 11 by 22.
    const int width =
        qMax(1, qRound(height * static_cast<double>(natural.width()) / natural.height()));
    m_LabelImage = Platform::ImageLibrary::pixmap(m_LabelImageName, QSize(width, height), 2.0);
}

void WorksheetRendererView::renderWorkSheetLabel(QPainter& painter) const
{
    const qreal w = m_size.width();
    const qreal h = m_size.height();
    // The same corner that labelPicture() computes its area from; the two must agree, or the label
    // is cut off at the picture's edge.
    const QRectF text(w - m_LabelSize.width(), h - m_LabelSize.height(), m_LabelSize.width(),
                      m_LabelSize.height());
    painter.setFont(m_font);
    painter.setPen(m_backcolor);
    // Not clipped, because glyphs may reach slightly beyond the width their advances add up to.
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, m_Label);
    if (!m_LabelImage.isNull()) {
        const QSizeF icon = m_LabelImage.deviceIndependentSize();
        painter.drawPixmap(
            QRectF(text.left() - icon.width(), h - icon.height(), icon.width(), icon.height()),
            m_LabelImage, QRectF(m_LabelImage.rect()));
    }
}

void WorksheetRendererView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    drawFrame(painter, event->rect());
    if (m_canvas.stage() != SheetCanvas::Stage::Empty) {
        painter.save();
        painter.translate(insetRect().topLeft());
        // Read from left to right: sheet units to device pixels, then back to the widget's logical
        // units. Going through sheetToPixels() gives the overlay the same rounding as the canvas,
        // so that the two line up. The last argument adds this to the translation above instead of
        // replacing it.
        painter.setTransform(sheetToPixels() * QTransform::fromScale(1.0 / devicePixelRatioF(),
                                                                     1.0 / devicePixelRatioF()),
                             true);
        drawOverlay(painter);
        painter.restore();
    }
}

void WorksheetRendererView::drawFrame(QPainter& painter, const QRect& exposed)
{
    // Covers the exposed part completely, as the opaque paint attribute demands; the sheet is then
    // painted over it and the rest stays visible as the frame.
    painter.fillRect(exposed, m_backcolor);
    const QRectF inset = insetRect();
    // Before the fit the zoom means nothing: a white sheet until then.
    if (m_canvas.stage() == SheetCanvas::Stage::Empty) {
        painter.fillRect(inset.intersected(exposed), Qt::white);
        return;
    }
    const QRect pixels = viewToPixels(QRectF(exposed).intersected(inset));
    // What the exposed part shows, drawn or asked for first; then composed.
    m_canvas.bringIn(pixels, paintsOnScreen(painter));
    painter.save();
    painter.translate(inset.topLeft());
    // Undoes the pixel ratio, so that one painter unit is one device pixel and the canvas is
    // painted without rescaling.
    painter.scale(1.0 / devicePixelRatioF(), 1.0 / devicePixelRatioF());
    m_canvas.paint(painter, pixels);
    painter.restore();
}

void WorksheetRendererView::mouseReleaseEvent(QMouseEvent* event)
{
    // Accepted, so that Qt does not pass the release on to the parent widget as well.
    event->accept();
    emit released(this);
}

QColor WorksheetRendererView::backColor() const
{
    return m_backcolor;
}

const QString& WorksheetRendererView::labelText() const
{
    return m_Label;
}

const QString& WorksheetRendererView::labelImageName() const
{
    return m_LabelImageName;
}

QSizeF WorksheetRendererView::labelSize() const
{
    return m_LabelSize;
}

QColor WorksheetRendererView::padColour(int padId)
{
    // Any other pad id gets the colour used without a sheet.
    switch (padId) {
    case 0:
        return QColor::fromRgbF(0.73f, 0.0f, 0.19f);
    case 1:
        return QColor::fromRgbF(0.40f, 0.11f, 0.57f);
    case 2:
        return QColor::fromRgbF(0.0f, 0.54f, 0.24f);
    case 3:
        return QColor::fromRgbF(0.93f, 0.52f, 0.10f);
    case 4:
        return QColor::fromRgbF(0.0f, 0.66f, 0.78f);
    default:
        return noSheetColour();
    }
}

QColor WorksheetRendererView::noSheetColour()
{
    return QColor::fromRgbF(0.43f, 0.634f, 0.66f);
}

QString WorksheetRendererView::padIconName(const QString& worksheetId)
{
    // An empty id is read as 0 rather than indexed, and falls to the default icon. The comparison
    // is case-sensitive, so a small a gets the default too.
    switch (worksheetId.isEmpty() ? 0 : worksheetId.at(0).unicode()) {
    case 'A':
        return "FlipCharts_red_R";
    case 'B':
        return "FlipCharts_purple_R";
    case 'C':
        return "FlipCharts_green_R";
    case 'D':
        return "FlipCharts_orange_R";
    case 'V':
        return "FlipCharts_virtual_R";
    default:
        return "FlipCharts_U";
    }
}

QString WorksheetRendererView::convertToKey(uint64_t value)
{
    return QString::number(value);
}

}  // namespace HCI
}  // namespace Corvane
