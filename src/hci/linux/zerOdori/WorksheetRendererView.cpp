/*
 * Draws one worksheet into an image and paints that image, framed in the pad's colour, scaled to
 * fit the container. A new sheet or container size passes through the same chain: paper size,
 * zoom, widget size and new image, then a forced redraw. Between those, the timer calls
 * redraw(false), which compares the sheet with the fingerprint m_drawn and draws nothing, the
 * growth or the whole picture. The mark renderer doubles as the sign that the view is set up, so
 * most entry points do nothing before setup() or after teardown().
 */
#include "zerOdori/WorksheetRendererView.h"

#include "zerOdori/TextConversions.h"
#include "zerOdori/platform/Clipboard.h"
#include "zerOdori/platform/ImageLibrary.h"
#include "zerOdori/platform/SceneTimer.h"

#include "common/util/Log.h"
#include "facade/Model.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <boost/thread/locks.hpp>

#include <cmath>

namespace Corvane {
namespace HCI {

namespace {

// The sheet's size in its own units as long as no paper gives a usable one.
const QSizeF C_DEFAULT_SIZE(2121, 3000);
// Inside a scroll area the fit leaves 2 % to spare.
const float C_SCROLL_FIT = 0.98f;
// A resize of the container is acted on once it has rested this long.
const int C_RESIZE_SETTLE_MS = 100;

QAbstractScrollArea* scrollAreaOfViewport(QWidget* widget)
{
    if (!widget) {
        return nullptr;
    }
    // The parent may be a scroll area while the widget is one of its other children, so the
    // viewport is compared as well.
    auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget ? area : nullptr;
}

}  // namespace

WorksheetRendererView::WorksheetRendererView(QWidget* parent)
    : CorvaneSceneView(parent), m_size(C_DEFAULT_SIZE), m_backcolor(noSheetColour())
{
    // Qt then does not clear the background before a paint, so drawFrame() has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

WorksheetRendererView::~WorksheetRendererView() = default;

// --- life ---

void WorksheetRendererView::awakeFromNib()
{
    m_backcolor = noSheetColour();
    setup();
}

void WorksheetRendererView::setup()
{
    // The order matters: the label is measured with the font set here, the zoom needs the paper's
    // size, the image needs the zoom, and redraw() needs an image and a renderer.
    setupDrawing(C_LABEL_SIZE);
    setPaperInfo();
    autoZoom();
    setScale();
    centre();
    redraw(true);
    // setup() can run again, from awakeFromNib() or setupView(); dropping the old timer keeps it
    // to one.
    delete m_timer;
    m_timer = new Platform::SceneTimer(this, C_REDRAW_MS, [this] { timerTick(); });
    m_timer->startAndFire();
}

void WorksheetRendererView::setupDrawing(int labelFontSize)
{
    m_font = QFont("Verdana");
    m_font.setStyleHint(QFont::SansSerif);
    m_font.setPixelSize(labelFontSize);
    m_MarkRenderer = std::make_unique<MarkRenderer>();
}

void WorksheetRendererView::teardown()
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    if (m_resizeSettle) {
        // The settle timer is kept as a child of the view for a later setup; stopping it prevents
        // a pending refit.
        m_resizeSettle->stop();
    }
    if (m_watched) {
        m_watched->removeEventFilter(this);
        m_watched = nullptr;
    }
    releaseGraphics();
    // From here isSetUp() is false, so redraws and resizes that still arrive are ignored.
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
    // Stored even before the view is set up, since setup() reads it later.
    m_worksheetId = worksheetId;
    if (!isSetUp()) {
        return;
    }
    setPaperInfo();
    autoZoom();
    setScale();
    centre();
    redraw(true);
}

void WorksheetRendererView::setPaperInfo()
{
    // Starts from the default, so that a missing sheet or paper does not leave the previous
    // sheet's size in place.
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

PEL::WorksheetPtr WorksheetRendererView::fetchSheet() const
{
    // An empty id means that no sheet is chosen and is not looked up. This lookup reports nothing,
    // which lets redraw() limit its message to the first miss; getWorksheet() checks the result on
    // each call.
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

void WorksheetRendererView::setM_worksheetId(const QString& worksheetId)
{
    // Changes the id alone: size, label and picture stay as they are, unlike with
    // setNewWorkSheet().
    m_worksheetId = worksheetId;
}

QSizeF WorksheetRendererView::getSize() const
{
    return m_size;
}

// --- zoom and image ---

QSizeF WorksheetRendererView::containerSize(bool* inScrollArea) const
{
    QWidget* parent = parentWidget();
    QAbstractScrollArea* area = scrollAreaOfViewport(parent);
    if (inScrollArea) {
        *inScrollArea = area != nullptr;
    }
    if (area) {
        // Without the scroll bars, which come and go with the view's own size.
        return area->maximumViewportSize();
    }
    return parent ? QSizeF(parent->size()) : QSizeF();
}

void WorksheetRendererView::autoZoom()
{
    // Done at each fit, because the parent may have changed since the last one.
    watchContainer();
    bool inScrollArea = false;
    const QSizeF container = containerSize(&inScrollArea);
    // Kept even when the size is empty, so that containerResized() can tell a real change from a
    // repeated size.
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
    // The smaller ratio lets the whole sheet fit. A 1000 by 700 scroll area and a 2121 by 3000
    // sheet give 686/3000 = 0.229 by height and 980/2121 = 0.462 by width, so the zoom is 0.229
    // and the widget about 485 by 686.
    m_zoom = zh <= zw ? zh : zw;
}

void WorksheetRendererView::setScale()
{
    resize(qMax(1, qRound(m_size.width() * m_zoom)), qMax(1, qRound(m_size.height() * m_zoom)));
    makeImage();
}

void WorksheetRendererView::makeImage()
{
    releaseGraphics();
    const float scale = imageScale();
    // Rounded up so that the last partial pixel of the sheet has room, and at least 1 because an
    // empty QImage cannot be painted on.
    const QSize pixels(qMax(1, static_cast<int>(std::ceil(m_size.width() * scale))),
                       qMax(1, static_cast<int>(std::ceil(m_size.height() * scale))));
    m_Image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_Image.fill(Qt::white);
    m_Xform = QTransform::fromScale(scale, scale);
    if (m_MarkRenderer) {
        m_MarkRenderer->setZoomTransform(m_zoom, height());
    }
    // The new image is blank, so the old fingerprint must go; otherwise an unchanged sheet would
    // count as drawn and stay white.
    m_drawn = SheetFingerprint();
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
    m_zoom = zoom;
}

float WorksheetRendererView::imageScale() const
{
    const double area = m_size.width() * m_size.height();
    // The image's area grows with the square of the zoom. Up to the limit the image matches the
    // zoom; beyond it the scale is the square root of limit over area, and drawFrame() stretches
    // the smaller image to the widget.
    const double pixels = area * m_zoom * m_zoom;
    if (pixels <= static_cast<double>(C_MAX_IMAGE_PIXELS)) {
        return m_zoom;
    }
    float scale = static_cast<float>(std::sqrt(static_cast<double>(C_MAX_IMAGE_PIXELS) / area));
    // The image's sides are whole pixels, rounded up.
    while (std::ceil(m_size.width() * scale) * std::ceil(m_size.height() * scale) >
           static_cast<double>(C_MAX_IMAGE_PIXELS)) {
        scale *= 0.999f;
    }
    return scale;
}

void WorksheetRendererView::redraw(bool force)
{
    // An unforced call is cheap when nothing changed. A forced one skips the comparison and draws
    // the whole picture, which is needed after the image was replaced.
    if (!isSetUp() || isViewHidden() || m_worksheetId.isEmpty() || m_Image.isNull()) {
        return;
    }
    const PEL::WorksheetPtr result = fetchSheet();
    if (!result) {
        // Gone from the session: the last picture stays; one line, not one a tick.
        if (!m_sheetMissing) {
            CORVANE_CHECK(result.get() != 0);
        }
        m_sheetMissing = true;
        QWidget::update();
        return;
    }
    m_sheetMissing = false;
    const PEL::WorksheetPtr& sheet = result;
    {
        // Held from the fingerprint to the end of the drawing, so that m_drawn describes the same
        // marks as the picture.
        boost::lock_guard<boost::recursive_mutex> lock(sheet->m_mutex);
        const PEL::MarkSeqPtr marks = sheet->getMarks();
        const SheetFingerprint print = SheetFingerprint::of(sheet.get(), marks.get(), m_drawn);
        if (!force && print == m_drawn) {
            return;
        }
        QPainter painter;
        // Growth is painted over the existing pixels, so the image is neither cleared nor labelled
        // again here.
        if (!force && print.onlyGrewFrom(m_drawn)) {
            if (!painter.begin(&m_Image)) {
                return;
            }
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setTransform(m_Xform);
            renderGrowth(painter, *marks, print.firstGrownMark(m_drawn));
        } else {
            if (!beginImage(painter)) {
                return;
            }
            if (marks) {
                renderMarks(painter, sheet, marks);
            }
        }
        painter.end();
        // Set after the drawing: if the painter could not begin, the old fingerprint stays and the
        // next tick tries again.
        m_drawn = print;
    }
    ++m_drawCount;
    QWidget::update();
}

void WorksheetRendererView::renderGrowth(QPainter& painter, const PEL::MarkSeq& marks, size_t first)
{
    size_t index = 0;
    for (const PEL::MarkPtr& mark : marks) {
        if (index >= first) {
            // m_drawn is still the previous fingerprint here. If the fifth of 5 marks grew from 10
            // points and a sixth was added, first is 4: mark 4 continues after 10 points and mark
            // 5 starts at 0.
            m_MarkRenderer->renderGrowth(painter, mark, m_drawn.drawnPoints(index));
        }
        ++index;
    }
}

bool WorksheetRendererView::beginImage(QPainter& painter)
{
    if (m_Image.isNull() || !painter.begin(&m_Image)) {
        return false;
    }
    // Filled before the transform is set, because this rectangle is in image pixels while the
    // label and marks are in sheet units.
    painter.fillRect(m_Image.rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(m_Xform);
    renderWorkSheetLabel(painter);
    return true;
}

void WorksheetRendererView::renderMarks(QPainter& painter, const PEL::WorksheetPtr&,
                                        const PEL::MarkSeqPtr& marks)
{
    for (const PEL::MarkPtr& mark : *marks) {
        m_MarkRenderer->renderNormal(painter, mark);
    }
}

void WorksheetRendererView::releaseGraphics()
{
    m_Image = QImage();
    m_Xform = QTransform();
    m_drawn = SheetFingerprint();
}

void WorksheetRendererView::timerTick()
{
    redraw(false);
}

void WorksheetRendererView::viewDidEndLiveResize()
{
    if (!isSetUp()) {
        return;
    }
    // A complete refit, used when a resize has settled, when the view gets a new parent and when
    // the container first has a size.
    autoZoom();
    setScale();
    centre();
    redraw(true);
}

Platform::SceneTimer* WorksheetRendererView::redrawTimer() const
{
    return m_timer;
}

int WorksheetRendererView::drawCount() const
{
    return m_drawCount;
}

// --- following the container's size ---

void WorksheetRendererView::watchContainer()
{
    QWidget* parent = parentWidget();
    // The scroll area itself is watched rather than its viewport, as the viewport also changes
    // size when scroll bars appear.
    QObject* container = scrollAreaOfViewport(parent);
    if (!container) {
        container = parent;
    }
    if (container == m_watched) {
        return;
    }
    if (m_watched) {
        m_watched->removeEventFilter(this);
    }
    m_watched = container;
    if (container) {
        container->installEventFilter(this);
    }
}

bool WorksheetRendererView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && event->type() == QEvent::Resize) {
        containerResized();
    }
    // The resize is observed, not consumed: the container still handles it.
    return CorvaneSceneView::eventFilter(watched, event);
}

bool WorksheetRendererView::event(QEvent* event)
{
    // ParentChange comes after the change, so parentWidget() already gives the new parent to fit
    // to.
    if (event->type() == QEvent::ParentChange && isSetUp()) {
        viewDidEndLiveResize();
    }
    return CorvaneSceneView::event(event);
}

void WorksheetRendererView::containerResized()
{
    // Compared with the size last fitted to, so an event that leaves the available space as it was
    // does not start another fit.
    if (!isSetUp() || containerSize(nullptr) == m_fittedTo) {
        return;
    }
    // The first usable size is fitted to at once, since no zoom was computed for the earlier one.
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
    // start() restarts a running timer: resizes at 0, 40 and 80 ms lead to one refit at about 180
    // ms.
    m_resizeSettle->start();
}

// --- the picture ---

QImage WorksheetRendererView::getImage() const
{
    // Shares the pixels until either side draws: a copy for the caller.
    return m_Image;
}

void WorksheetRendererView::copy()
{
    writeToPasteBoard();
}

void WorksheetRendererView::writeToPasteBoard()
{
    Platform::Clipboard::setPicture(m_Image);
}

// --- mapping ---

QRectF WorksheetRendererView::insetRect() const
{
    return QRectF(rect()).adjusted(C_FRAME, C_FRAME, -C_FRAME, -C_FRAME);
}

QPointF WorksheetRendererView::toImagePoint(const QPointF& viewPoint) const
{
    const QRectF inset = insetRect();
    // The inverse of drawFrame(), which stretches the image over the inset: the inset's top left
    // is (0, 0) and its far corner is the sheet's size times the zoom. Points on the frame fall
    // outside that range; they are not clamped.
    const QPointF fromInset = viewPoint - inset.topLeft();
    if (inset.width() <= 0 || inset.height() <= 0) {
        return fromInset;
    }
    return QPointF(fromInset.x() * m_size.width() * m_zoom / inset.width(),
                   fromInset.y() * m_size.height() * m_zoom / inset.height());
}

QPointF WorksheetRendererView::viewToSheet(const QPointF& viewPoint) const
{
    const QPointF image = toImagePoint(viewPoint);
    // Dividing by the zoom gives sheet units, so the middle of the inset is the middle of the
    // sheet at any zoom.
    return QPointF(image.x() / m_zoom, image.y() / m_zoom);
}

MarkRenderer* WorksheetRendererView::markRenderer() const
{
    return m_MarkRenderer.get();
}

// --- label, frame and colours ---

void WorksheetRendererView::setWorkSheetLabel()
{
    // The first character selects the icon and is left out of the text: "A12" shows "12" beside
    // the icon for 'A'.
    m_Label = m_worksheetId.mid(1);
    const QFontMetricsF metrics(m_font);
    m_LabelSize = QSizeF(metrics.horizontalAdvance(m_Label), metrics.height());
    m_LabelImageName = padIconName(m_worksheetId);
    // The icon stands as high as the text, in its own proportions; drawn at
    // twice its size so that it stays crisp when the sheet is zoomed.
    const QPixmap natural = Platform::ImageLibrary::pixmap(m_LabelImageName, QSize(), 1.0);
    // The natural size is needed for the proportions: a 40 by 20 icon beside text 30 high becomes
    // 60 by 30.
    if (natural.isNull() || natural.height() <= 0) {
        m_LabelImage = QPixmap();
        return;
    }
    const int height = qMax(1, qRound(m_LabelSize.height()));
    const int width =
        qMax(1, qRound(height * static_cast<double>(natural.width()) / natural.height()));
    m_LabelImage = Platform::ImageLibrary::pixmap(m_LabelImageName, QSize(width, height), 2.0);
}

void WorksheetRendererView::renderWorkSheetLabel(QPainter& painter)
{
    const qreal w = m_size.width();
    const qreal h = m_size.height();
    // The bottom right corner in sheet units, as the painter already carries m_Xform; the label
    // therefore scales with the marks.
    const QRectF text(w - m_LabelSize.width(), h - m_LabelSize.height(), m_LabelSize.width(),
                      m_LabelSize.height());
    painter.setFont(m_font);
    painter.setPen(m_backcolor);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, m_Label);
    if (!m_LabelImage.isNull()) {
        // The pixmap holds more pixels than its logical size, so the target uses the logical size
        // and the source rectangle the real pixels.
        const QSizeF icon = m_LabelImage.deviceIndependentSize();
        painter.drawPixmap(
            QRectF(text.left() - icon.width(), h - icon.height(), icon.width(), icon.height()),
            m_LabelImage, QRectF(m_LabelImage.rect()));
    }
}

void WorksheetRendererView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(painter);
}

void WorksheetRendererView::drawFrame(QPainter& painter)
{
    // The whole widget takes the pad's colour first; what the inset leaves uncovered is the frame.
    painter.fillRect(rect(), m_backcolor);
    const QRectF inset = insetRect();
    painter.fillRect(inset, Qt::white);
    if (!m_Image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(inset, m_Image);
    }
}

void WorksheetRendererView::mouseReleaseEvent(QMouseEvent* event)
{
    // Accepted so that the release does not go on to the parent widget; listeners learn of it from
    // the signal.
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
        // An id outside 0 to 4 looks like a view without a sheet.
        return noSheetColour();
    }
}

QColor WorksheetRendererView::noSheetColour()
{
    return QColor::fromRgbF(0.43f, 0.634f, 0.66f);
}

QString WorksheetRendererView::padIconName(const QString& worksheetId)
{
    // An empty id becomes 0 and takes the default icon, which avoids reading a first character
    // that is not there. The match is case-sensitive, so 'a' takes the default too.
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
