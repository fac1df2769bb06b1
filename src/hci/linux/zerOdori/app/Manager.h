#pragma once

#include "host/Host.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Corvane {
namespace HCI {

class WindowController;

// The application's start-up and shut-down. main() builds the QApplication
// and one Manager, calls applicationDidFinishLaunching(), runs the event loop
// and then applicationWillTerminate().
//
// Quitting: the window's close event asks the window controller's
// mayReplaceSession() (the save offer), which may cancel the quit; only a window
// that closes ends the event loop. applicationWillTerminate() runs after the
// loop has ended, so it tears the scenes down at once, deletes them at once,
// stops the window tick and stops the host.
//
// A quit asked for while a modal dialog is open (an alert such as the update
// offer, which may come before the window does, a panel, a long file command)
// or before the window is there is not lost: it is kept and honoured once the
// last one has closed. A quit on a signal first keeps a copy of an unsaved
// session for recovery (SessionRecovery), one copy however many signals come
// before the quit has been answered; the copy goes once the session's work
// has been saved. The start offers the copies found (RecoveryOffer).
// Main thread only.
class Manager : public QObject {
    Q_OBJECT
public:
    Manager();
    ~Manager() override;

    // --- the menu bar (ManagerMenu.cpp) ---
    // The window's menu bar: File (New, Open, Import, Save, Save As, Close,
    // Export as PDF or JPEG, Print, Print Sheet, Quit) and Edit (Copy), with
    // the usual keys of a Linux program. Built with text keys as titles, which
    // localiseMainMenu() replaces by their texts (three levels: the menus,
    // their items, the items of their submenus). Every item is enabled but
    // while a long file operation runs, when only Quit is; an item that cannot
    // act on the page shown beeps or does nothing.
    // Actions and menus carry object names ("actionSave", "menuFile").
    void buildMainMenu();
    void localiseMainMenu();

public slots:
    void displayOpenPanel();
    void displayImportPanel();
    void newSession();
    void closeSession();
    void showSavePanel();
    void showSaveAsPanel();
    void showExportPDFPanel();
    // Beeps, showing no panel, unless the page shown exports its sheet.
    void showExportJPGPanel();
    void printSession();
    void printSheet();
    // The picture of the page's sheet to the clipboard; nothing elsewhere.
    void copy();
    // --- end of the menu bar ---

public:
    // Starts the host, then builds and shows the window (landing page), then
    // offers the copies kept for recovery by earlier runs.
    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    // Quits as the window's close does: the save offer may keep it open.
    void requestQuit();
    // SIGTERM, SIGHUP or SIGINT: a copy for recovery first (once the file
    // command that runs has ended), then requestQuit(); nothing more while
    // such a quit waits for its answer.
    void quitOnSignal();
    // Makes those signals call quitOnSignal() from the event loop
    // (Platform::QuitSignals), as the program's main() does, until this
    // Manager goes: then they have their default actions again.
    void installQuitSignals();

    WindowController* windowController() const;

    // The text with every "Pelmo" replaced by "Halvern" (case-sensitive).
    static QString getBrandedString(const QString& text);

private:
    // Keeps one quit request until no modal dialog is open.
    void waitToQuit();
    void keepThenQuit();
    bool mayClose();

    std::unique_ptr<WindowController> m_windowController;
    HOST::HostPtr host;
    bool m_quitting = false;
    bool m_quitWaiting = false;
    // A quit on a signal has kept its copy and waits for its answer.
    bool m_signalQuitPending = false;
    bool m_quitSignals = false;
};

}  // namespace HCI
}  // namespace Corvane
