#pragma once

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
    static QImage image();
    static void setText(const QString& text);
    static QString text();
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
