#pragma once

#include "zerOdori/scenes/CorvaneScene.h"

#include <QString>

#include <cstdint>

namespace Corvane {
namespace HCI {

class HoverButton;
class WorksheetRendererView;
namespace Platform {
class SceneTimer;
}

// What the three live sheet pages (one, two and four sheets) share; each page
// keeps its own rule for following the newest sheet, stepping and zooming.
//
// - The sheet list: a SheetOrder, fetched afresh for every decision.
// - The tick: the page's 1-second timer runs updateSheets(false), the first
//   time at once when startPageTick() starts it; a hidden page does nothing.
// - The remembered time: lastEventTime(), whole seconds, 0 at the start; the
//   last event time that the page has acted on (each page's rule says when).
// - Zoom: ZoomRule's steps and limits.
// Main thread only.
class LiveSheetScene : public CorvaneScene {
    Q_OBJECT
public:
    static constexpr int C_TICK_MS = 1000;

    LiveSheetScene(const QString& resourceName, WindowController* windowController);
    ~LiveSheetScene() override;

    // One tick of the page's rule; the argument is not used.
    virtual void updateSheets(bool force) = 0;
    void updateScene() override;
    // The sheet view that copy and the JPEG export take; null for none.
    WorksheetRendererView* getRenderer() override = 0;

    int64_t lastEventTime() const;
    Platform::SceneTimer* pageTimer() const;

public slots:
    // One zoom step of the page's views (zoomBy).
    void zoomIn();
    void zoomOut();
    // One step toward newer sheets, and toward older ones.
    virtual void shiftRight() = 0;
    virtual void shiftLeft() = 0;
    void selectSingleSheet();
    void select2Sheet();
    void select4Sheet();

protected:
    static int64_t lastEventTimeOf(const QString& id);

    // Starts the 1-second tick, its first at once.
    void startPageTick();
    // The page's own zoom rule for one step by that factor.
    virtual void zoomBy(float factor) = 0;
    // Gives each of the pages' buttons found in the view (by object name) its
    // picture, its tip and its action.
    void wireButtons(QWidget* view);
    void changePage(int sceneId);

    int64_t m_lastEventTime = 0;

private:
    Platform::SceneTimer* m_timer = nullptr;
};

}  // namespace HCI
}  // namespace Corvane
