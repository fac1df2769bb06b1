/*
 * Moves images, texts and raw bytes between the program and the application's clipboard through
 * Qt. setPicture() encodes one image in advance and offers its forms together in a single data
 * object, so that the pasting program can choose; the other methods pass straight through.
 */
#include "zerOdori/platform/Clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>

namespace Corvane {
namespace HCI {
namespace Platform {

void Clipboard::setImage(const QImage& image)
{
    QGuiApplication::clipboard()->setImage(image);
}

namespace {

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        qWarning("Clipboard: no %s encoding: %s", format, qPrintable(writer.errorString()));
        return QByteArray();
    }
    return bytes;
}

}  // namespace

void Clipboard::setPicture(const QImage& image)
{
    if (image.isNull()) {
        return;
    }
    auto* data = new QMimeData;
    data->setImageData(image);
    const QByteArray tiff = encoded(image, "tiff");
    // Qt writes TIFF through an image plugin, which may not be installed; encoded() then warns and
    // returns no bytes, and the format is left out rather than offered empty.
    if (!tiff.isEmpty()) {
        data->setData("image/tiff", tiff);
    }
    data->setData("image/png", encoded(image, "png"));
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

QByteArray Clipboard::data(const QString& mimeType)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->data(mimeType) : QByteArray();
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
