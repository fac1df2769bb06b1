#pragma once

#include "zerOdori/scenes/CorvaneScene.h"

#include "common/pel/Pen.h"
#include "host/PenIdSet.h"

#include <QPointer>

#include <array>
#include <memory>

namespace Ui {
class PenStatusView;
}

namespace Corvane {
namespace HCI {

class InActivePenBarViewController;
class PenBarViewController;
namespace Platform {
class SceneTimer;
}

// The pen page (scene 6, "PenStatusView"): four slots, each showing one awake
// pen in a pen bar, and a row of the sleeping pens. It learns everything by
// asking the facade once a second:
// - a tick first frees the slot of every pen that is no longer paired or fell
//   asleep (its bar is removed from the page), then gives each awake pen that
//   no slot shows the lowest free slot; an awake pen that finds no free slot
//   waits for one and is shown nowhere meanwhile;
// - a tick that finds no paired pen stops the timer and hands over to the
//   no-pens page (13); the set-up's own tick never does, so the page is seen
//   for one period first;
// - a tick does nothing while the page's view is hidden.
// A slot is free by its own flag, never by a pen id.
// Main thread only.
class PenStatusViewController : public CorvaneScene {
    Q_OBJECT
public:
    static const int C_SLOTS = 4;
    // findFreeSlot() when all four are taken.
    static const int C_NO_SLOT = 255;

    PenStatusViewController(const QString& resourceName, WindowController* windowController);
    ~PenStatusViewController() override;

    void setupScene() override;
    void updateScene() override;

    // One tick; the set-up's tick passes true.
    void updateScene(bool setUpCall);
    void updatemyPenIdDict();
    void addActivePen(const PEL::PenId& penId, int slot);
    void findAndRemovePen(const PEL::PenId& penId, int slot);
    int findFreeSlot() const;
    // The box of slot 0 to 3, the sleeping row's box for 4, null otherwise.
    QWidget* getBarBox(int slot) const;

    // The pen a slot shows; false for a free slot or another number.
    bool penInSlot(int slot, PEL::PenId* penId) const;
    // The bar of the pen, null when no child bar shows it.
    PenBarViewController* barOfPen(const PEL::PenId& penId) const;
    InActivePenBarViewController* sleepingPenScene() const;
    Platform::SceneTimer* timer() const;

protected:
    QWidget* createView() override;
    void tearDownOwn() override;

private:
    struct Slot {
        bool occupied = false;
        PEL::PenId penId = 0;
    };

    bool isShown(const PEL::PenId& penId) const;
    void showAwakePens(const HOST::PenIdSet& ids);
    void refreshBars();

    std::unique_ptr<Ui::PenStatusView> m_ui;
    std::array<Slot, C_SLOTS> m_slots;
    QPointer<InActivePenBarViewController> m_sleepingPenScene;
    Platform::SceneTimer* m_timer = nullptr;
};

}  // namespace HCI
}  // namespace Corvane
