/*
 * Runs the Qt event loop between the manager's launch and terminate calls and returns the loop's
 * status.
 */
#include "zerOdori/app/Manager.h"
#include "zerOdori/drawing/DrawingThreads.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Halvern Inkora");
    QApplication::setDesktopFileName("corvane");
    QApplication::setWindowIcon(QIcon(":/app/corvane.svg"));
    // Declared after the application, so destroyed before it; both still exist during the thread
    // shutdown below.
    Corvane::HCI::Manager manager;
    manager.installQuitSignals();
    manager.applicationDidFinishLaunching();
    const int status = application.exec();
    manager.applicationWillTerminate();
    // Before the application object goes.
    Corvane::HCI::DrawingThreads::shutdown();
    return status;
}
