/*
 * Turns scroll positions into a remembered point and back again. A scroll ends in
 * constrainScrollPoint(), which stores the centre of the visible area as a fraction of the
 * document. When the document or the area is resized, the handlers save that fraction, let the
 * base class adjust its scroll bars, restore it and call centerDocument(), which computes new bar
 * values from it. m_centring marks the scrolls made by centerDocument() itself, so that they
 * record nothing.
 */
#include "zerOdori/sheets/CorvaneClipView.h"

#include <QEvent>
#include <QScrollBar>

#include <cmath>

namespace Corvane {
namespace HCI {

namespace {

// One axis of constrainScrollPoint.
qreal constrainAxis(qreal proposed, qreal document, qreal visible)
{
    if (visible > document) {
        // A document of 300 in a visible 500 gives -100, which leaves 100 free on either side.
        return std::round((document - visible) * 0.5);
    }
    // A document of 1000 in a visible 400 can scroll from 0 to 600, so a proposed 700 becomes 600.
    return std::round(qBound<qreal>(0, proposed, document - visible));
}

}  // namespace

CorvaneClipView::CorvaneClipView(QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::NoFrame);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, backgroundColour());
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
}

QColor CorvaneClipView::backgroundColour()
{
    return QColor::fromRgbF(0.27f, 0.36f, 0.46f, 1.0f);
}

QPointF CorvaneClipView::constrainScrollPoint(const QPointF& proposed)
{
    const QSizeF d = widget() ? QSizeF(widget()->size()) : QSizeF();
    const QSizeF v = viewport()->size();
    const QPointF origin(constrainAxis(proposed.x(), d.width(), v.width()),
                         constrainAxis(proposed.y(), d.height(), v.height()));
    // Without a document, or with an empty one, there is nothing to divide by and the last point
    // stays.
    if (d.width() > 0 && d.height() > 0) {
        m_lookingAt = QPointF((origin.x() + v.width() * 0.5) / d.width(),
                              (origin.y() + v.height() * 0.5) / d.height());
    }
    return origin;
}

void CorvaneClipView::centerDocument()
{
    if (!widget() || m_centring) {
        return;
    }
    const QSizeF d = widget()->size();
    const QSizeF v = viewport()->size();
    const QPointF current = scrollOrigin();
    qreal x = current.x();
    if (d.width() > 0 && d.height() > 0) {
        // The fraction is turned back into an offset: 0.25 of a width of 2000, less half of a
        // visible 400, gives 300. The vertical offset is passed on unchanged.
        x = v.width() > d.width() ? (d.width() - v.width()) * 0.5
                                  : d.width() * m_lookingAt.x() - v.width() * 0.5;
    }
    const QPointF origin = constrainScrollPoint(QPointF(x, current.y()));
    // A smaller document is centred by the alignment; the bars start at 0.
    m_centring = true;
    // The bars move one after the other; without the flag the first move would record a point with
    // the new x and the old y.
    horizontalScrollBar()->setValue(qMax(0, qRound(origin.x())));
    verticalScrollBar()->setValue(qMax(0, qRound(origin.y())));
    m_centring = false;
}

QPointF CorvaneClipView::lookingAt() const
{
    return m_lookingAt;
}

QPointF CorvaneClipView::scrollOrigin() const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

bool CorvaneClipView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget() || event->type() != QEvent::Resize) {
        return QScrollArea::eventFilter(watched, event);
    }
    // The base clamps the scroll bars to the new size, which scrolls and would
    // record a point looked at that the user never chose.
    const QPointF lookingAt = m_lookingAt;
    const bool handled = QScrollArea::eventFilter(watched, event);
    m_lookingAt = lookingAt;
    centerDocument();
    return handled;
}

void CorvaneClipView::resizeEvent(QResizeEvent* event)
{
    // The base class may move the bars during the resize too, so the point is saved and put back
    // before centring.
    const QPointF lookingAt = m_lookingAt;
    QScrollArea::resizeEvent(event);
    m_lookingAt = lookingAt;
    centerDocument();
}

void CorvaneClipView::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    if (!m_centring) {
        constrainScrollPoint(scrollOrigin());
    }
}

}  // namespace HCI
}  // namespace Corvane
