#include "zerOdori/Manager.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Corvane::HCI::Manager manager;
    manager.applicationDidFinishLaunching();
    const int status = application.exec();
    manager.applicationWillTerminate();
    return status;
}
