/*
 * Shows a title in a label and makes it a clickable link when its address passes the web address
 * check.
 */
#include "zerOdori/widgets/Hyperlink.h"

#include "zerOdori/platform/Desktop.h"

#include <QLabel>

namespace Corvane {
namespace HCI {

void Hyperlink::setHyperlink(QLabel* field, const QString& urlText, const QString& title,
                             const QColor& colour)
{
    // Plain text comes first so that a refused address leaves a title whose markup shows
    // literally.
    field->setTextFormat(Qt::PlainText);
    field->setText(title);
    const QString address = urlText.trimmed();
    if (!Platform::Desktop::isWebAddress(address)) {
        return;
    }
    field->setTextFormat(Qt::RichText);
    // A single arg() call fills every place at once, so a "%20" in the address stays as it is.
    field->setText(QString("<a href=\"%1\" style=\"color: %2; text-decoration: underline;\">%3</a>")
                       .arg(address.toHtmlEscaped(), colour.name(), title.toHtmlEscaped()));
    // QLabel emits linkActivated only while this is off.
    field->setOpenExternalLinks(false);
    field->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    field->setProperty("linkAddress", address);
    QObject::connect(field, &QLabel::linkActivated, field,
                     [](const QString& link) { Platform::Desktop::openUrl(link); });
}

}  // namespace HCI
}  // namespace Corvane
