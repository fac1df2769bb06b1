#pragma once

#include "zerOdori/app/SessionRecovery.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace Corvane {
namespace HCI {

class CorvaneScene;
class Manager;
class WorksheetRendererView;
namespace Platform {
class MainWindowFrame;
class SceneTimer;
}  // namespace Platform

// The main window and its tree of scenes. The root scene fills the window's
// content view: the landing page (0) until the first page switch, then the
// grid (1) for the rest of the run; the grid's centre box holds the current
// page. What a scene may rely on:
//
// - changeViewController(id) asks for a page switch and returns at once; the
//   switch runs from the event loop after the caller's slot has returned, so a
//   scene may ask from its own button or tick and must simply return. Requests
//   run in the order asked; resyncRootScene() is queued the same way, so
//   "switch, then resync" highlights the new page. changeViewControllerNow()
//   switches at once (start-up, tests).
// - A switch ends editing first (a field that holds an unacceptable text
//   refuses it, and nothing changes) and keeps the page's pending edits
//   (applyPendingEdits), sets capture mode on for 2, 3 and 4 and
//   off for every other id (so every switch clears the capture alarm), then
//   builds the page: 0 as root, the pages 2, 3, 4, 6, 9, 11, 12, 13 in the
//   grid's centre box replacing the current page; any other id changes no
//   scene. An id whose scene the factory cannot build leaves no page.
// - createScene() builds a part of a page into a box of the page; the part is
//   a child of `parent` and is set up before this returns. removeScene()
//   detaches and tears down a scene; it is deleted later.
// - The window tick (1 s, first tick at once) refreshes the root scene and
//   makes the one update offer of the run. Capture mode and the update check's
//   result come through Platform::HostServices.
// Main thread only.
class WindowController : public QObject {
    Q_OBJECT
public:
    // Builds the window ("MainWindow"), runs the window set-up (landing page,
    // capture mode off, the window tick) and sets the title; does not show it.
    explicit WindowController(QObject* parent = nullptr);
    ~WindowController() override;

    Platform::MainWindowFrame* window() const;
    QWidget* contentView() const;

    void changeViewController(int sceneId);
    // False when editing could not end (nothing changed).
    bool changeViewControllerNow(int sceneId);
    // Ends the present editing; false when the focused field refuses.
    bool endEditing();
    // Text typed on the page shown and not in the session yet: an unsaved
    // change, as the Save button shows.
    bool hasPendingEdits() const;
    // Puts it into the session, which then has unsaved changes. Saves, the
    // save offer, the quit (also on a signal, before the recovery copy) and a
    // page switch do so first, so typed text is saved or offered, never
    // dropped unasked.
    void applyPendingEdits();

    CorvaneScene* createScene(int sceneId, CorvaneScene* parent, QWidget* box,
                              CorvaneScene* sceneToReplace);
    CorvaneScene* createSceneinWindowsView(int sceneId);
    CorvaneScene* insertGridView();
    void removeScene(CorvaneScene* scene);

    void resyncRootScene();
    int getCurrentSceneID() const;

    // The window tick, every second: refreshes the root scene, and makes the
    // run's one update offer (a modal alert) once the update check has found
    // a version newer than the program's.
    void update();
    void teardown();
    void setMyWindowBackgroundColor();
    // The window closes: the scenes stop observing, and the pictures the
    // sheet views handed over (PictureHandOver) go.
    void windowWillClose();
    // The open session was replaced (New, a successful Open, an undo or a
    // redo): the pictures the sheet views handed over of it go with it.
    void sessionReplaced();

    // --- document commands (WindowControllerDocuments.cpp) ---
    // Each file command runs its facade call off this thread while the window
    // waits (Platform::LongOperation), and learns from the facade's last file
    // result whether it worked; a failure is told in one message that names
    // the file and the cause (the system's own words where the system
    // refused).
    //
    // Unsaved changes never go unasked: New, Open and the quit first offer the
    // Save As panel when the session has unsaved changes; when the panel was
    // cancelled or the save failed, one question asks whether to discard
    // them. mayReplaceSession() is that offer: true when the caller may go on
    // (nothing unsaved, saved, or discarded), false when the user cancelled.
    // The window's close event asks it, so Cancel also stops the quit.
    // closeSession() is the Close command: it offers the Save As panel and
    // discards nothing, so it asks nothing more; true when nothing unsaved is
    // left. New and a successful Open clear the undo history, which belongs to
    // the session they replace.
    //
    // Save As starts where the session's file is, under its name, so that
    // saving replaces it; a session without a file of its own starts in the
    // home folder under its default name. The export panels and the print
    // panel's file start in the same folder.
    //
    // The session's copies kept for recovery (recovery()) go once a save of
    // the session has worked, and stay when New or Open replaces it; the save
    // offer says what becomes of them.
    bool closeSession();
    bool mayReplaceSession();
    // The open and import panels are window-modal: they return at once, and
    // their answer reaches loadSession() / importSession() later (an empty
    // path when cancelled).
    void showOpenPanel();
    void loadSession(const QString& path);
    // The copy's work as the open session, as loadSession() opens a file: the
    // save offer first, the one-sheet page after. It is unsaved, and its file
    // is the one it belonged to; the copy stays until its work is saved.
    void openRecoveryCopy(const RecoveryCopy& copy);
    void showImportPanel();
    void importSession(const QString& path);
    void newSession();
    void saveSession();
    void saveAsSession();
    void exportSessionPDF();
    // The picture of the page's sheet view at its present zoom, encoded and
    // checked in memory, then written whole or not at all through the atomic
    // target. Beeps, showing no panel, when the page does not export its
    // sheet; says so, showing no panel, when it shows no sheet (that the
    // session has none yet, when it has none).
    void exportJPG();
    // Every sheet, one a page, the most recently written first; one sheet:
    // the one the page shows, else the most recently written. A session
    // without sheets prints nothing and shows no panel. A print to a file
    // that cannot be written is told like an export.
    void printCurrentSession();
    void printCurrentWorksheet();
    // Whether Copy, Print Sheet and the JPEG export take the current page's
    // shown sheet is its row's picture in SceneTable, found by the page's own
    // resource name, not by inheritance.
    bool currentPageExportsPicture() const;
    // The sheet view of such a page (its getRenderer()); null on any other
    // page and while the page shows no sheet view.
    WorksheetRendererView* currentSheetView() const;
    // --- end of document commands ---

    void setManager(Manager* manager);
    Manager* manager() const;
    SessionRecovery& recovery();

    CorvaneScene* currentScene() const;
    void setCurrentScene(CorvaneScene* scene);
    CorvaneScene* currentRootScene() const;
    void setCurrentRootScene(CorvaneScene* scene);
    const QList<CorvaneScene*>& viewControllers() const;
    void addViewController(CorvaneScene* scene);
    void removeViewController(CorvaneScene* scene);

    // The updated address kept when the offer was made; empty before.
    const QString& updateURL() const;
    Platform::SceneTimer* windowTimer() const;

    // True when major.minor.update is newer than the program's 1.0.9.
    static bool isNewerVersion(int major, int minor, int update);

private:
    void awakeFromNib();
    CorvaneScene* buildScene(int sceneId);
    void offerUpdate(const QString& address);
    void setCaptureMode(bool on);
    // Opens the file as the session through `load` (loadSession(),
    // openRecoveryCopy()); true when it was read.
    bool replaceSessionBy(const QString& path, const std::function<void(const std::string&)>& load);

    Platform::MainWindowFrame* m_window = nullptr;
    QWidget* m_contentView = nullptr;
    Platform::SceneTimer* m_timer = nullptr;
    // Once an update result with an address has been seen, the tick stops asking.
    bool m_updateOnce = false;
    QString m_updateURL;
    int m_currentSceneId = 0;
    QPointer<CorvaneScene> m_currentScene;
    QPointer<CorvaneScene> m_currentRootScene;
    QList<CorvaneScene*> m_viewControllers;
    Manager* m_manager = nullptr;
    SessionRecovery m_recovery;
};

}  // namespace HCI
}  // namespace Corvane
