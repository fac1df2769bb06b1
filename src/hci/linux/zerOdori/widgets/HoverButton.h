#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

namespace Corvane {
namespace HCI {

// The picture button of every page. It shows its stem (setImageName) with a
// state suffix, drawn by Platform::ImageLibrary at the button's size and the
// screen's scale:
//   "_H" while the pointer is over it; otherwise
//   "_A" while its alarm is set, else "_S" while selected, else "_R".
// The state image is re-applied by updateStatus(), which runs when the pointer
// leaves, on every change of the selected or alarm state and when the stem is
// set; so an alarm shown every second replaces a hover image left behind.
// A stem without pictures shows nothing; the button still clicks.
// Main thread only.
class HoverButton : public QPushButton {
    Q_OBJECT
public:
    explicit HoverButton(QWidget* parent = nullptr);

    const QString& imageName() const;
    void setImageName(const QString& stem);

    // Flips the selected state.
    void toggleMe();
    // Sets the selected state; the navigation bar selects explicitly.
    void setSelected(bool selected);
    bool isSelected() const;
    void setAlarm(bool alarm);
    bool isAlarmSet() const;
    void updateStatus();

    // The full name of the picture shown ("Capture_H"); empty before a stem.
    const QString& shownImageName() const;
    // True when the shown picture was found.
    bool hasPicture() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void show(const QString& suffix);

    unsigned char m_buttonClicked = 0;
    QString m_imageName;
    unsigned char m_alarmSet = 0;
    QString m_shown;
    QPixmap m_picture;
};

}  // namespace HCI
}  // namespace Corvane
