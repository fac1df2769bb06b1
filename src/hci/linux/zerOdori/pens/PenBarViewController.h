#pragma once

#include "zerOdori/scenes/CorvaneScene.h"

#include "common/pel/Pen.h"

namespace Corvane {
namespace HCI {

class PenStatusBarView;

// The bar of one awake pen on the pen page (scene 7, "PenBarView"). The page
// builds it into a slot's box, sets the pen id and then runs setupScene()
// itself; the bar stays hidden until a refresh has found its pen. Its buttons
// send the pen commands through the facade; unpair and sleep also take the
// bar's view out of its box at once, while the page frees the slot at a later
// tick, once the dongle reports the pen gone or asleep.
// Main thread only.
class PenBarViewController : public CorvaneScene {
    Q_OBJECT
public:
    PenBarViewController(const QString& resourceName, WindowController* windowController);
    ~PenBarViewController() override;

    void setupScene() override;
    void updateScene() override;

    PEL::PenId m_penId() const;
    void setM_penId(const PEL::PenId& penId);

    PenStatusBarView* barView() const;

public slots:
    void flashPen();
    void deletePen();
    void sleepPen();
    void clickPenBattery();
    void clickPenPaper();

protected:
    QWidget* createView() override;
    bool setsUpOnLoad() const override;
    void tearDownOwn() override;

private:
    void takeViewOutOfBox();

    PEL::PenId m_pen = 0;
    PenStatusBarView* m_barView = nullptr;
};

}  // namespace HCI
}  // namespace Corvane
