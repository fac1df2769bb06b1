// The window controller's document commands. Placeholders that do nothing
// until the document commands are built; closeSession lets every quit go on.
#include "zerOdori/WindowController.h"

namespace Corvane {
namespace HCI {

bool WindowController::closeSession()
{
    return true;
}

void WindowController::showOpenPanel() {}

void WindowController::showImportPanel() {}

void WindowController::newSession() {}

void WindowController::saveSession() {}

void WindowController::saveAsSession() {}

void WindowController::exportSessionPDF() {}

void WindowController::exportJPG() {}

void WindowController::printCurrentSession() {}

void WindowController::printCurrentWorksheet() {}

}  // namespace HCI
}  // namespace Corvane
