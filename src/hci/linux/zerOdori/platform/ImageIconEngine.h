#pragma once

#include <QIconEngine>
#include <QString>

namespace Corvane {
namespace HCI {
namespace Platform {

// Renders one picture of the image library afresh at each size and scale a
// widget asks for, so an icon stays crisp wherever it is shown. A disabled icon
// is the picture faded.
class ImageIconEngine : public QIconEngine {
public:
    explicit ImageIconEngine(const QString& name);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    QString m_name;
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
