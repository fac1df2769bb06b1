#pragma once

#include "zerOdori/scenes/CorvaneScene.h"

#include <memory>

#include <cstdint>

namespace Ui {
class TopButtonView;
}

namespace Corvane {
namespace HCI {

class HoverButton;
namespace Platform {
class SceneTimer;
}

// The navigation bar (scene 5), built by the grid into its top box: seven
// picture buttons and, every second, three alarms (pen data arrived while
// capture was off; a pen needs attention; the session has unsaved changes,
// text typed on the page and not applied yet among them).
// At most one button is highlighted: the one of the page shown, none on a page
// without a button.
class TopButtonViewController : public CorvaneScene {
    Q_OBJECT
public:
    TopButtonViewController(const QString& resourceName, WindowController* windowController);
    ~TopButtonViewController() override;

    void setupScene() override;
    // The bar's tick: the three alarms from the facade.
    void updateScene() override;

    // Sets the button's alarm and, on a button that has one, its tip: what
    // the lit alarm means, else what the button does.
    void setAlarmed(HoverButton* button, bool state);
    // Highlights the button of the window controller's current scene id.
    void setActiveButton();
    HoverButton* activeButton() const;
    // The button that stands for a page; null for a scene without one.
    HoverButton* buttonOfScene(int sceneId) const;
    Platform::SceneTimer* timer() const;

    // A pen needs attention when it is awake (bit 31) with its lowest paper
    // alarm bit (bit 0) set.
    static bool penNeedsAttention(uint32_t flags);
    // The pen alarm from the facade: on with no paired pen, or when a paired
    // pen needs attention; a pen unpaired meanwhile is skipped.
    static bool penAlarm();

public slots:
    void actSheetView();
    void actPenStatusView();
    void actFolderView();
    void actSave();
    void actEditorScene();
    void actHelp();
    void actFlipchart();

protected:
    QWidget* createView() override;

private:
    void goToPage(HoverButton* button, int sceneId, const char* consoleText);
    void select(HoverButton* button);

    std::unique_ptr<Ui::TopButtonView> m_ui;
    HoverButton* m_activeButton = nullptr;
    Platform::SceneTimer* m_timer = nullptr;
};

}  // namespace HCI
}  // namespace Corvane
