#pragma once

#include "zerOdori/scenes/CorvaneSceneView.h"

#include "common/pel/Pen.h"

#include <QString>

#include <memory>

class QPushButton;

namespace Ui {
class PenBarView;
}

namespace Corvane {
namespace HCI {

class CorvaneImageView;
class HoverButton;

// The view of one pen bar ("PenBarView"): the ink and link-quality pictures,
// the battery and paper buttons that show the alarms, and the find, unpair and
// sleep buttons. It draws nothing of its own; the scene connects the buttons.
// The link quality's picture and the alarm buttons' pictures carry tips that
// name in words the step or the alarm shown. The image choices are static so
// that tests can read the tables.
// Main thread only.
class PenStatusBarView : public CorvaneSceneView {
    Q_OBJECT
public:
    explicit PenStatusBarView(QWidget* parent = nullptr);
    ~PenStatusBarView() override;

    void setPenBarColourStatus(const PEL::PenPtr& pen);
    void setPenBarSignalStatus(int linkQuality);
    void setPenBarBatteryAlarmState(bool alarm);
    void setPenBarPaperAlarmState(bool alarm);

    static QString inkImageName(int colourId);
    // Every tick hands the same pictures again: this draws only a change.
    static void showImage(CorvaneImageView* view, const QString& name);
    static QString rangeImageName(int linkQuality);

    CorvaneImageView* penInkGraphic() const;
    CorvaneImageView* penRangeGraphic() const;
    QPushButton* penBatteryButton() const;
    QPushButton* paperStatusButton() const;
    HoverButton* findPenButton() const;
    HoverButton* deletePenButton() const;
    HoverButton* demotePenButton() const;
    // The pictures the two alarm buttons show.
    const QString& batteryImageName() const;
    const QString& paperImageName() const;

private:
    // A step of the link quality: from `atLeast` up, its picture and tip.
    struct RangeStep {
        int atLeast;
        const char* image;
        const char* tipKey;
    };
    static const RangeStep& rangeStep(int linkQuality);

    // The picture and its tip, which says in words what the picture shows.
    static void setButtonImage(QPushButton* button, const QString& name, const char* tipKey,
                               QString* shown);

    std::unique_ptr<Ui::PenBarView> m_ui;
    QString m_batteryImage;
    QString m_paperImage;
};

}  // namespace HCI
}  // namespace Corvane
