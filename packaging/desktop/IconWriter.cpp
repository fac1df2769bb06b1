// IconWriter: draws the program's SVG icon as a square PNG of the given size, for the
// desktops and menus that take the icon theme's fixed sizes only. It runs at build time,
// headless:
//
//     IconWriter <icon.svg> <size> <icon.png>
//
// The PNG is written to a temporary file beside the target and renamed over it, so a failed
// run never leaves a half-written icon. Exit status: 0 on success, 1 on a usage error, 2 when
// the SVG cannot be read or the PNG cannot be written.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool writeIcon(const QString& svgPath, int size, const QString& pngPath)
{
    QSvgRenderer svg(svgPath);
    if (!svg.isValid()) {
        std::fprintf(stderr, "IconWriter: cannot read %s\n", qPrintable(svgPath));
        return false;
    }
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    svg.render(&painter);
    painter.end();
    QSaveFile output(pngPath);
    if (!output.open(QIODevice::WriteOnly) || !icon.save(&output, "PNG") || !output.commit()) {
        std::fprintf(stderr, "IconWriter: cannot write %s\n", qPrintable(pngPath));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    bool sized = false;
    const int size = args.size() == 4 ? args.at(2).toInt(&sized) : 0;
    if (!sized || size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: IconWriter <icon.svg> <size, 16 to 1024> <icon.png>\n");
        return 1;
    }
    return writeIcon(args.at(1), size, args.at(3)) ? 0 : 2;
}
