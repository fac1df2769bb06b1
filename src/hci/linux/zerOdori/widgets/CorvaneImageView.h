#pragma once

#include <QLabel>
#include <QString>

namespace Corvane {
namespace HCI {

// A picture with a crosshair cursor that reacts to no mouse event itself:
// presses, drags and releases go on to the widget behind it, so a click on the
// picture acts as a click on what lies beneath. The picture comes from
// Platform::ImageLibrary by name, drawn at the view's size (scaled) or at its
// own size (not scaled, centred); a missing picture shows nothing.
// Main thread only.
class CorvaneImageView : public QLabel {
    Q_OBJECT
public:
    explicit CorvaneImageView(QWidget* parent = nullptr);

    void setImageName(const QString& name, bool scaled = true);
    const QString& imageName() const;
    bool hasPicture() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();

    QString m_imageName;
    bool m_scaled = true;
};

}  // namespace HCI
}  // namespace Corvane
