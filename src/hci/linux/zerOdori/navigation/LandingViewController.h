#pragma once

#include "zerOdori/scenes/CorvaneScene.h"

#include <memory>

namespace Ui {
class LandingView;
}

namespace Corvane {
namespace HCI {

// The landing page (scene 0), the window's root until the first page switch:
// three picture buttons (capture, editor, help), a picture and a text.
class LandingViewController : public CorvaneScene {
    Q_OBJECT
public:
    LandingViewController(const QString& resourceName, WindowController* windowController);
    ~LandingViewController() override;

    void setupScene() override;

public slots:
    void actCapture();
    void actEditor();
    void actHelp();

protected:
    QWidget* createView() override;

private:
    void switchTo(int sceneId);

    std::unique_ptr<Ui::LandingView> m_ui;
};

}  // namespace HCI
}  // namespace Corvane
