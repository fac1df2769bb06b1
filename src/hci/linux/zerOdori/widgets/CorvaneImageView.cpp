/*
 * Fetches a picture by name and shows it through QLabel's own pixmap. setImageName() and, for a
 * scaled picture, resizeEvent() both go through render(), so the pixmap follows the view's current
 * size. The mouse handlers ignore their events, which makes Qt offer them to the parent widget.
 */
#include "zerOdori/widgets/CorvaneImageView.h"

#include "zerOdori/platform/ImageLibrary.h"

#include <QMouseEvent>

namespace Corvane {
namespace HCI {

CorvaneImageView::CorvaneImageView(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::CrossCursor);
    setAlignment(Qt::AlignCenter);
    // Without tracking, moves with no button held would not reach mouseMoveEvent() to be passed
    // on.
    setMouseTracking(true);
}

void CorvaneImageView::setImageName(const QString& name, bool scaled)
{
    m_imageName = name;
    m_scaled = scaled;
    render();
    updateGeometry();
}

const QString& CorvaneImageView::imageName() const
{
    return m_imageName;
}

bool CorvaneImageView::hasPicture() const
{
    return !pixmap().isNull();
}

void CorvaneImageView::render()
{
    // An invalid QSize asks for the picture's own size.
    const QSize logical = m_scaled ? size() : QSize();
    setPixmap(Platform::ImageLibrary::pixmap(m_imageName, logical, devicePixelRatioF()));
}

QSize CorvaneImageView::sizeHint() const
{
    // A scaled picture follows the view's size and asks for none of its own.
    return m_scaled ? minimumSize() : QLabel::sizeHint();
}

QSize CorvaneImageView::minimumSizeHint() const
{
    // QLabel would answer with the pixmap's size, so a layout could not shrink the view below its
    // last picture.
    return m_scaled ? minimumSize() : QLabel::minimumSizeHint();
}

void CorvaneImageView::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (m_scaled && !m_imageName.isEmpty()) {
        render();
    }
}

void CorvaneImageView::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
}

void CorvaneImageView::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
}

void CorvaneImageView::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
}

}  // namespace HCI
}  // namespace Corvane
