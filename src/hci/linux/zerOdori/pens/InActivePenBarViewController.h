#pragma once

#include "zerOdori/scenes/CorvaneScene.h"

#include <QList>
#include <QString>

#include <memory>

namespace Ui {
class InactivePenBarView;
}

namespace Corvane {
namespace HCI {

class CorvaneImageView;

// The row of sleeping pens on the pen page (scene 8, "InactivePenBarView"):
// eight cells that show, in ascending pen id order, the ink colour of each
// paired pen that is asleep. Pens past the eighth are not shown; a colour it
// does not know leaves its cell empty. The page refreshes it at every tick.
// Main thread only.
class InActivePenBarViewController : public CorvaneScene {
    Q_OBJECT
public:
    static const int C_CELLS = 8;

    InActivePenBarViewController(const QString& resourceName, WindowController* windowController);
    ~InActivePenBarViewController() override;

    void setupScene() override;
    void updateScene() override;
    void getSleepingPens();

    // The colour ids of the sleeping pens, as the last refresh found them.
    const QList<int>& sleepingPens() const;
    // The picture of a cell; empty for an empty cell.
    QString cellImageName(int column) const;

    static QString sleepImageName(int colourId);

protected:
    QWidget* createView() override;

private:
    std::unique_ptr<Ui::InactivePenBarView> m_ui;
    QList<CorvaneImageView*> m_cells;
    QList<int> m_sleepingPenArray;
};

}  // namespace HCI
}  // namespace Corvane
