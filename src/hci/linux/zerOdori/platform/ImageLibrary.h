#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace Corvane {
namespace HCI {
namespace Platform {

// Every picture of the program, drawn from one SVG source per picture in the
// resources (":/images/<Name>.svg"). Names are given exactly as the pages
// write them: a picture button's state image is its stem with "_R" (rest),
// "_H" (hover), "_S" (selected) or "_A" (alarm), all drawn from "<stem>.svg";
// a single picture is named with or without its old extension
// ("LogoPelmo_C.png" is drawn from "LogoPelmo_C.svg").
//
// A name without a picture gives a null pixmap and a null icon, which show
// nothing; callers need no check. Main thread only.
class ImageLibrary {
public:
    // Rendered for a logical size at the screen's scale, so it stays crisp;
    // an empty size means the picture's own size.
    static QPixmap pixmap(const QString& name, const QSize& logicalSize, qreal devicePixelRatio);
    static QIcon icon(const QString& name);
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
