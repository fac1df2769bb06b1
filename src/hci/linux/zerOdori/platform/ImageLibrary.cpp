#include "zerOdori/platform/ImageLibrary.h"

#include "common/util/Log.h"
#include "zerOdori/platform/ImageIconEngine.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSet>
#include <QSvgRenderer>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

// A picture button's source is drawn in its rest colours, three of them; each
// state swaps those for its own and sits on a rounded plate of its own, so a
// button reads on the window's dark blue-grey as well as on a white page. Rest
// is slate on a light plate, hover a brighter blue on white, selected white on
// a filled blue plate, alarm red on a red-rimmed pink plate: every state reads
// at a glance and alarm never looks like selected.
struct ButtonState {
    char suffix;
    const char* ink;        // outlines and strokes
    const char* accent;     // secondary fills and marks
    const char* paper;      // the inside of sheets, folders, screens
    const char* plate;      // the plate behind the picture
    const char* plateEdge;  // the plate's rim
};

const ButtonState C_BUTTON_STATES[] = {
    {'R', "#475569", "#94a3b8", "#f8fafc", "#e6ebf1", "#b8c4d2"},
    {'H', "#1d64d8", "#7fb0f2", "#ffffff", "#ffffff", "#5b9af0"},
    {'S', "#ffffff", "#a9cbf8", "#3b78dc", "#2563eb", "#1c4db3"},
    {'A', "#c81e1e", "#f09494", "#fff5f5", "#fde2e2", "#dc2626"},
};
const ButtonState& C_REST_STATE = C_BUTTON_STATES[0];
const qreal C_PLATE_MARGIN = 0.08;

const QString C_PREFIX = QStringLiteral(":/images/");

// A resolved name: the SVG text to render and the button state it shows, if any.
struct Source {
    QByteArray svg;
    const ButtonState* state = nullptr;
};

QString sourcePath(const QString& base)
{
    return C_PREFIX + base + QStringLiteral(".svg");
}

QString withoutExtension(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

const ButtonState* stateOfSuffix(const QString& base)
{
    if (base.size() < 3 || base.at(base.size() - 2) != QLatin1Char('_')) {
        return nullptr;
    }
    const QChar suffix = base.back();
    for (const ButtonState& state : C_BUTTON_STATES) {
        if (suffix == QLatin1Char(state.suffix)) {
            return &state;
        }
    }
    return nullptr;
}

QByteArray readResource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaced one after the other: no state's colour is a rest colour, so none is
// replaced twice.
QByteArray recoloured(QByteArray svg, const ButtonState& state)
{
    svg.replace(C_REST_STATE.ink, state.ink);
    svg.replace(C_REST_STATE.accent, state.accent);
    svg.replace(C_REST_STATE.paper, state.paper);
    return svg;
}

// The button state when the name is a stem with a state suffix, else the
// picture of that very name.
Source resolve(const QString& name)
{
    const QString base = withoutExtension(name);
    if (const ButtonState* state = stateOfSuffix(base)) {
        const QString stemPath = sourcePath(base.left(base.size() - 2));
        if (QFile::exists(stemPath)) {
            return {recoloured(readResource(stemPath), *state), state};
        }
    }
    return {readResource(sourcePath(base)), nullptr};
}

void warnMissingOnce(const QString& name)
{
    static QSet<QString> warned;
    if (warned.contains(name)) {
        return;
    }
    warned.insert(name);
    CORVANE_LOG(Corvane::UTIL::logWARNING)
        << "No picture named \"" << name.toStdString() << "\" among the program's images";
}

QRectF fittedRect(const QSizeF& natural, const QSizeF& area)
{
    const QSizeF size = natural.scaled(area, Qt::KeepAspectRatio);
    return QRectF(QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2),
                  size);
}

void paintPlate(QPainter& painter, const QRectF& area, const ButtonState& state)
{
    const qreal side = qMin(area.width(), area.height());
    const qreal rim = qMax<qreal>(1.0, side / 40);
    const QRectF plate = area.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2);
    painter.setPen(QPen(QColor(state.plateEdge), rim));
    painter.setBrush(QColor(state.plate));
    painter.drawRoundedRect(plate, side * 0.2, side * 0.2);
}

// A button's picture keeps clear of its plate's rim and rounded corners.
QRectF insidePlate(const QRectF& area)
{
    const qreal margin = qMin(area.width(), area.height()) * C_PLATE_MARGIN;
    return area.marginsRemoved(QMarginsF(margin, margin, margin, margin));
}

QPixmap render(QSvgRenderer& renderer, const ButtonState* state, const QSize& logicalSize,
               qreal devicePixelRatio)
{
    const QSize natural = renderer.defaultSize();
    const QSizeF logical = logicalSize.isEmpty() ? QSizeF(natural) : QSizeF(logicalSize);
    const QSize device = (logical * devicePixelRatio).toSize();
    if (device.isEmpty()) {
        return QPixmap();
    }
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = fittedRect(natural, device);
        if (state != nullptr) {
            paintPlate(painter, area, *state);
        }
        renderer.render(&painter, state != nullptr ? insidePlate(area) : area);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QString cacheKey(const QString& name, const QSize& logicalSize, qreal devicePixelRatio)
{
    return QStringLiteral("Corvane.ImageLibrary/%1/%2x%3@%4")
        .arg(name)
        .arg(logicalSize.width())
        .arg(logicalSize.height())
        .arg(devicePixelRatio);
}

}  // namespace

QPixmap ImageLibrary::pixmap(const QString& name, const QSize& logicalSize, qreal devicePixelRatio)
{
    if (!CORVANE_CHECK(devicePixelRatio > 0)) {
        return QPixmap();
    }
    const QString key = cacheKey(name, logicalSize, devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        return cached;
    }
    const Source source = resolve(name);
    QSvgRenderer renderer(source.svg);
    if (source.svg.isEmpty() || !renderer.isValid()) {
        warnMissingOnce(name);
        return QPixmap();
    }
    const QPixmap rendered = render(renderer, source.state, logicalSize, devicePixelRatio);
    QPixmapCache::insert(key, rendered);
    return rendered;
}

QIcon ImageLibrary::icon(const QString& name)
{
    if (!exists(name)) {
        warnMissingOnce(name);
        return QIcon();
    }
    return QIcon(new ImageIconEngine(name));
}

bool ImageLibrary::exists(const QString& name)
{
    return !naturalSize(name).isEmpty();
}

QSize ImageLibrary::naturalSize(const QString& name)
{
    const Source source = resolve(name);
    if (source.svg.isEmpty()) {
        return QSize();
    }
    QSvgRenderer renderer(source.svg);
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
