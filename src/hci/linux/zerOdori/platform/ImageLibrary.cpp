// Placeholder until the picture library lands: every name gives a null
// pixmap, which shows nothing. The real library replaces this file.
#include "zerOdori/platform/ImageLibrary.h"

namespace Corvane {
namespace HCI {
namespace Platform {

QPixmap ImageLibrary::pixmap(const QString&, const QSize&, qreal)
{
    return QPixmap();
}

QIcon ImageLibrary::icon(const QString&)
{
    return QIcon();
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
