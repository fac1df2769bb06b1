#include "zerOdori/platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Corvane {
namespace HCI {
namespace Platform {

void Clipboard::setImage(const QImage& image)
{
    QGuiApplication::clipboard()->setImage(image);
}

QImage Clipboard::image()
{
    return QGuiApplication::clipboard()->image();
}

void Clipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString Clipboard::text()
{
    return QGuiApplication::clipboard()->text();
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
