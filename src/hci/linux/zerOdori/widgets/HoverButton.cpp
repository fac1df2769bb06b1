/*
 * Keeps a picture name and its loaded pixmap in step with the button's state and size. The state
 * setters reach show() through updateStatus(), while enterEvent() calls it directly with the hover
 * suffix. show() loads the picture and requests a repaint; paintEvent() loads it again only when
 * the size has changed since or no picture was found.
 */
#include "zerOdori/widgets/HoverButton.h"

#include "zerOdori/platform/ImageLibrary.h"

#include <QPainter>

namespace Corvane {
namespace HCI {

HoverButton::HoverButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

const QString& HoverButton::imageName() const
{
    return m_imageName;
}

void HoverButton::setImageName(const QString& stem)
{
    m_imageName = stem;
    updateStatus();
}

void HoverButton::toggleMe()
{
    m_buttonClicked = m_buttonClicked == 1 ? 0 : 1;
    updateStatus();
}

void HoverButton::setSelected(bool selected)
{
    m_buttonClicked = selected ? 1 : 0;
    updateStatus();
}

bool HoverButton::isSelected() const
{
    return m_buttonClicked == 1;
}

void HoverButton::setAlarm(bool alarm)
{
    m_alarmSet = alarm ? 1 : 0;
    updateStatus();
}

bool HoverButton::isAlarmSet() const
{
    return m_alarmSet == 1;
}

void HoverButton::updateStatus()
{
    // The alarm wins over the selection: with both flags at 1 the suffix is "_A", and clearing the
    // alarm brings "_S" back.
    show(m_alarmSet == 1 ? "_A" : m_buttonClicked == 1 ? "_S" : "_R");
}

const QString& HoverButton::shownImageName() const
{
    return m_shown;
}

bool HoverButton::hasPicture() const
{
    return !m_picture.isNull();
}

void HoverButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    show("_H");
}

void HoverButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    updateStatus();
}

void HoverButton::show(const QString& suffix)
{
    if (m_imageName.isEmpty()) {
        return;
    }
    const QString name = m_imageName + suffix;
    // Sizes are compared in logical pixels: a 200 x 80 pixmap of ratio 2 fits a 100 x 40 button. A
    // null pixmap is looked up again on each call.
    if (name == m_shown && !m_picture.isNull() &&
        m_picture.deviceIndependentSize().toSize() == size()) {
        return;
    }
    m_shown = name;
    m_picture = Platform::ImageLibrary::pixmap(name, size(), devicePixelRatioF());
    update();
}

// The base paintEvent() is not called, so no button frame or text is drawn.
void HoverButton::paintEvent(QPaintEvent*)
{
    if (!m_shown.isEmpty() &&
        (m_picture.isNull() || m_picture.deviceIndependentSize().toSize() != size())) {
        m_picture = Platform::ImageLibrary::pixmap(m_shown, size(), devicePixelRatioF());
    }
    if (m_picture.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture);
}

}  // namespace HCI
}  // namespace Corvane
