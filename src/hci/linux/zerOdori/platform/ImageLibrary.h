#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace Corvane {
namespace HCI {
namespace Platform {

// The program's pictures, drawn from the SVG sources that the build compiles
// into the program under ":/images/<Name>.svg", rendered crisp at the screen's
// scale.
//
// Names are taken as the pages write them: a file extension is dropped
// ("LogoPelmo_C.png" is "LogoPelmo_C.svg"). A name ending in "_R" (rest), "_H"
// (hover), "_S" (selected) or "_A" (alarm) whose stem has a source is that
// picture button's state, recoloured from the stem's one source; any other name
// is the source of that name. A button state is drawn on a rounded plate of its
// state's colours, so it reads on a dark window as on a white page.
//
// A missing picture gives a null pixmap (the caller shows nothing) and one
// warning per name in the log. Pixmaps are cached by name, size and scale.
//
// Threads: the main (GUI) thread only, as every Qt pixmap.
// Tests: tests/hci/ImageLibraryTest.cpp renders every name the pages use.
class ImageLibrary {
public:
    // The picture at `logicalSize` device-independent pixels (empty: its natural
    // size), rendered at `devicePixelRatio` and marked with it. The picture keeps
    // its aspect ratio and is centred in a size of another shape.
    static QPixmap pixmap(const QString& name, const QSize& logicalSize = QSize(),
                          qreal devicePixelRatio = 1.0);
    // An icon that renders the picture afresh at every size and scale asked of it;
    // a null icon for a missing picture.
    static QIcon icon(const QString& name);
    static bool exists(const QString& name);
    // The source's own size in device-independent pixels; empty when missing.
    static QSize naturalSize(const QString& name);
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
