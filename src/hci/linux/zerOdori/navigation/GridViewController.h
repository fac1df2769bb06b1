#pragma once

#include "zerOdori/scenes/CorvaneScene.h"

#include <memory>

#include <QPointer>

namespace Ui {
class GridView;
}

namespace Corvane {
namespace HCI {

class TopButtonViewController;

// The grid (scene 1): the window's root from the first page switch on. Its
// top box holds the navigation bar, which it builds in its set-up; its centre
// box holds the current page, which the window controller puts there. It
// shows the logo and whether the dongle is connected, refreshed by the window
// tick. notifySiblingScenesOfChange() has the navigation bar highlight the
// button of the page shown.
class GridViewController : public CorvaneScene {
    Q_OBJECT
public:
    GridViewController(const QString& resourceName, WindowController* windowController);
    ~GridViewController() override;

    void setupScene() override;
    void updateScene() override;
    void notifySiblingScenesOfChange() override;
    CorvaneScene* getBoxScene(QWidget* box) override;

    QWidget* getTopBox() const;
    QWidget* getCenterBox() const;
    QWidget* getLeftBox() const;
    QWidget* getRightBox() const;
    TopButtonViewController* topBoxController() const;

    void removeBoxedViews();
    // The dongle state the indicators show.
    bool dongleLink() const;

public slots:
    void actLanding();

protected:
    QWidget* createView() override;
    void tearDownOwn() override;

private:
    void showDongleLink(bool connected);

    std::unique_ptr<Ui::GridView> m_ui;
    QPointer<TopButtonViewController> m_topBoxController;
    QPointer<CorvaneScene> m_leftBoxController;
    QPointer<CorvaneScene> m_rightBoxController;
    QPointer<CorvaneScene> m_centerBoxController;
    bool m_dongleLink = false;
};

}  // namespace HCI
}  // namespace Corvane
