/*
 * Draws an icon by asking ImageLibrary for the named picture at the size needed. paint() and
 * pixmap() both go through scaledPixmap(), which turns device pixels into the logical size the
 * library expects and treats the disabled mode apart. The on/off state is ignored, so both look
 * alike.
 */
#include "zerOdori/platform/ImageIconEngine.h"

#include "zerOdori/platform/ImageLibrary.h"

#include <QPainter>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

const qreal C_DISABLED_OPACITY = 0.4;

QPixmap faded(const QPixmap& pixmap)
{
    QPixmap result(pixmap.size());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(C_DISABLED_OPACITY);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    return result;
}

}  // namespace

ImageIconEngine::ImageIconEngine(const QString& name) : m_name(name) {}

void ImageIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                            QIcon::State state)
{
    // On a device of ratio 2, a 24x24 rect asks for 48x48 device pixels; scaledPixmap() divides
    // that back to 24x24 logical and passes the ratio along.
    const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
}

QPixmap ImageIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

// `size` is in device pixels, as QIcon asks for it.
QPixmap ImageIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State,
                                      qreal scale)
{
    const QPixmap picture = ImageLibrary::pixmap(m_name, size / scale, scale);
    // A missing picture arrives as a null pixmap and is returned as it is, since a painter cannot
    // draw on a pixmap without a size.
    return mode == QIcon::Disabled && !picture.isNull() ? faded(picture) : picture;
}

QList<QSize> ImageIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return {ImageLibrary::naturalSize(m_name)};
}

QIconEngine* ImageIconEngine::clone() const
{
    // The name is the engine's whole state, so a new engine of that name is a full copy; the
    // caller owns it.
    return new ImageIconEngine(m_name);
}

QString ImageIconEngine::key() const
{
    return QStringLiteral("Corvane.ImageIconEngine");
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
