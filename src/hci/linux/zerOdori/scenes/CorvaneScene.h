#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace Corvane {
namespace HCI {

class WindowController;
class WorksheetRendererView;
namespace Platform {
class SceneTimer;
}

// The base of every scene: a QObject that owns one view (a QWidget) and has a
// parent scene, ordered child scenes and the hooks below. Scenes are built by
// sceneFactory and placed by the WindowController; a subclass relies on this:
//
// - Set-up: view() builds the view on its first call (createView(), then
//   setupScene() once, unless setsUpOnLoad() says the owner does it). The
//   window controller asks for it while it builds the scene, before the view
//   is in the window; sceneShown() runs once afterwards, from the event loop,
//   once the view is in its box (not after a tear-down).
// - Refresh: updateScene() is the refresh hook. Callers that may reach a torn-
//   down scene call refreshScene(), which does nothing then. A scene's
//   repeating tick is startTick(): a Platform::SceneTimer child that runs
//   refreshScene(). A scene may stop its tick earlier itself (the pen pages
//   do as they hand over to each other); at tear-down the base stops it.
// - Tear-down: tearDownScene() runs once (a second call does nothing). It
//   calls tearDownOwn() first (drop what you hold, tear down the sheet views
//   and parts you own), then stops every Platform::SceneTimer of the scene
//   and of its view, at any depth, the tick included: a scene's timers are
//   the base's to stop, not tearDownOwn()'s. Then it hides the view and
//   takes it out of its box, leaves its parent scene's children, tears down
//   its own children last first, and releases the view.
//   Afterwards view() is null and stays null; later code of the subclass must
//   not touch its widgets. Call it directly for a part a page owns; a page or
//   root goes through WindowController::removeScene().
// - Lifetime: nothing is deleted by hand. A torn-down scene and its view are
//   deleted later (deleteLater), never inside one of their own slots; until
//   then the pointer stays valid and the scene is inert. Hold scenes you do not
//   own in a QPointer.
// - Hidden: isViewHidden() is the scene's own flag (set by setViewHidden() and
//   by tear-down), not Qt's isHidden(), which is true for any widget not yet
//   shown. A page whose view is hidden lets its ticks do nothing.
// - Boxes: a box is a container widget with a zero-margin layout whose one
//   child fills it (placeInBox()).
// Main thread only.
class CorvaneScene : public QObject {
    Q_OBJECT
public:
    // `resourceName` names the scene's interface resource ("LandingView");
    // it becomes the view's object name.
    CorvaneScene(const QString& resourceName, WindowController* windowController);
    ~CorvaneScene() override;

    CorvaneScene(const CorvaneScene&) = delete;
    CorvaneScene& operator=(const CorvaneScene&) = delete;

    QWidget* view();
    bool isViewLoaded() const;
    const QString& resourceName() const;

    // --- hooks ---
    virtual void setupScene();
    virtual void updateScene();
    // Runs once, from the event loop, after the window controller put the view
    // into its box. Empty here.
    virtual void sceneShown();
    // The grid forwards it to its navigation bar; empty here.
    virtual void notifySiblingScenesOfChange();
    // The child scene shown in the box; null here (the grid overrides it).
    virtual CorvaneScene* getBoxScene(QWidget* box);
    // The sheet view whose picture the JPEG export, Copy and Print Sheet
    // take; the pages that show sheets override it. Null here.
    virtual WorksheetRendererView* getRenderer();
    // Text the user typed on the page that is not in the session yet (a
    // form's fields before Apply): an unsaved change all the same. False here.
    virtual bool hasPendingEdits() const;
    // Puts that text into the session, which then has unsaved changes; the
    // window controller asks before anything saves, offers to save, quits or
    // leaves the page. Nothing here.
    virtual void applyPendingEdits();

    void tearDownScene();
    bool isTornDown() const;
    void refreshScene();

    // Runs from sceneShown's single shot; skips a torn-down scene.
    void scheduleShown();

    bool isViewHidden() const;
    void setViewHidden(bool hidden);

    // --- tree ---
    CorvaneScene* parentScene() const;
    void setParentScene(CorvaneScene* parent);
    WindowController* windowController() const;
    void setWindowController(WindowController* windowController);
    const QList<CorvaneScene*>& childScenes() const;
    void setChildScenes(const QList<CorvaneScene*>& children);
    int countOfChildren() const;
    CorvaneScene* objectInChildrenAtIndex(int index) const;
    // addChild and insert make this scene the child's parent; removeChild
    // only drops it from the list.
    void addChild(CorvaneScene* child);
    void insertObjectInChildrenAtIndex(CorvaneScene* child, int index);
    void removeObjectFromChildrenAtIndex(int index);
    void removeChild(CorvaneScene* child);

    CorvaneScene* rootScene();
    bool isRootScene() const;
    // Every scene below this one, depth first, pre-order.
    QList<CorvaneScene*> descendants() const;
    void removeObservations();

    // Puts `view` into `box` so that it fills it; gives the box a zero-margin
    // layout when it has none. Null arguments do nothing.
    static void placeInBox(QWidget* box, QWidget* view);

protected:
    // Builds the view; the default is an empty widget. A scene with a .ui file
    // builds its form here (ui.setupUi(widget)) and keeps the widget pointers.
    virtual QWidget* createView();
    // False for a scene whose owner runs setupScene() itself.
    virtual bool setsUpOnLoad() const;
    // The subclass's part of the tear-down; see above.
    virtual void tearDownOwn();
    // Starts the scene's tick: refreshScene() every `periodMs`, the first at
    // once unless `tickNow` is false.
    Platform::SceneTimer* startTick(int periodMs, bool tickNow = true);

private:
    void releaseView();

    QString m_resourceName;
    CorvaneScene* m_parent = nullptr;
    WindowController* m_windowController = nullptr;
    QList<CorvaneScene*> m_children;
    QPointer<QWidget> m_view;
    bool m_viewCreated = false;
    bool m_tornDown = false;
    bool m_hidden = false;
};

}  // namespace HCI
}  // namespace Corvane
