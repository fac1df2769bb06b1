#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace Corvane {
namespace HCI {
namespace Platform {

// The desktop's clipboard (the "general pasteboard"): a sheet's picture or a
// text. Main thread only.
class Clipboard {
public:
    static void setImage(const QImage& image);
    // A sheet's picture as TIFF and as PNG (what Linux programs paste), and
    // as Qt's own image; a null image leaves the clipboard as it was.
    static void setPicture(const QImage& image);
    // The clipboard's bytes of that MIME type; empty when it has none.
    static QByteArray data(const QString& mimeType);
    static QImage image();
    static void setText(const QString& text);
    static QString text();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
