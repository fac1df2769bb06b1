#pragma once

#include "zerOdori/scenes/CorvaneScene.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Ui {
class HelpScene;
}

namespace Corvane {
namespace HCI {

// The help and about page (scene 12, "HelpScene"): the program's texts, two
// web links, the button that opens the user manual in the user's language
// (ManualLocator) with the desktop's PDF viewer, the program's version and the
// receiver's versions, serial number and address. The receiver details are
// those known when the page was built; until the receiver has announced
// itself they show placeholders.
// Main thread only.
class HelpScene : public CorvaneScene {
    Q_OBJECT
public:
    HelpScene(const QString& resourceName, WindowController* windowController);
    ~HelpScene() override;

    void setupScene() override;
    void updateScene() override;

    // The manual the button opens; empty when none was found.
    const QString& manualPath() const;

    // The receiver texts as the page appends them to their labels.
    static QString versionText(uint16_t version);
    static QString serialText(uint32_t code);
    static QString addressText(const uint8_t* id);

public slots:
    // Hands the manual to the desktop's PDF viewer; tells the user which file
    // could not be shown when there is none.
    void loadManual();

protected:
    QWidget* createView() override;

private:
    std::unique_ptr<Ui::HelpScene> m_ui;
    QString m_manualPath;
};

}  // namespace HCI
}  // namespace Corvane
