// The application's menu bar and its actions, which hand the document
// commands to the window controller.
#include "zerOdori/app/Manager.h"

#include "zerOdori/app/WindowController.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/sheets/WorksheetRendererView.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace Corvane {
namespace HCI {

namespace {

// Stored in the table as plain data and connected later by addItems to the Manager object it is
// given. A handler must therefore be a Manager method that takes no parameters and returns
// nothing.
typedef void (Manager::*MenuAction)();

// One item of the menu resource: its title (a text key), object name, key
// and action; or a submenu of further items; or, without a title, a separator.
// The quit carries its role: a long file operation lets only the quit through
// (Platform::BusyWindow).
struct MenuItem {
    const char* titleKey;
    const char* objectName;
    const char* shortcut;
    // Null for a separator and for a submenu's entry; a plain item needs one, since addItems
    // connects it without a check.
    MenuAction action;
    // Empty for a plain item. When it has entries, addItems reads only the title and object name
    // of this row, not its shortcut, action or role.
    std::vector<MenuItem> submenu;
    QAction::MenuRole role = QAction::TextHeuristicRole;
};

struct Menu {
    const char* titleKey;
    const char* objectName;
    std::vector<MenuItem> items;
};

const MenuItem C_SEPARATOR = {nullptr, nullptr, nullptr, nullptr, {}};

const std::vector<Menu>& mainMenu()
{
    // Built on the first call and kept for the rest of the run, so the reference handed out stays
    // valid.
    static const std::vector<Menu> menus = {
        {"95001",
         "menuFile",
         {
             {"95011", "actionNew", "Ctrl+N", &Manager::newSession, {}},
             {"95012", "actionOpen", "Ctrl+O", &Manager::displayOpenPanel, {}},
             {"95013", "actionImport", nullptr, &Manager::displayImportPanel, {}},
             C_SEPARATOR,
             {"95014", "actionSave", "Ctrl+S", &Manager::showSavePanel, {}},
             {"95015", "actionSaveAs", "Ctrl+Shift+S", &Manager::showSaveAsPanel, {}},
             {"95016", "actionClose", nullptr, &Manager::closeSession, {}},
             C_SEPARATOR,
             {"95017",
              "menuExport",
              nullptr,
              nullptr,
              {
                  {"95018", "actionExportPDF", nullptr, &Manager::showExportPDFPanel, {}},
                  {"95019", "actionExportJPG", nullptr, &Manager::showExportJPGPanel, {}},
              }},
             C_SEPARATOR,
             {"95020", "actionPrint", "Ctrl+P", &Manager::printSession, {}},
             {"95021", "actionPrintSheet", nullptr, &Manager::printSheet, {}},
             C_SEPARATOR,
             {"95022", "actionQuit", "Ctrl+Q", &Manager::requestQuit, {}, QAction::QuitRole},
         }},
        {"95002",
         "menuEdit",
         {
             {"95031", "actionCopy", "Ctrl+C", &Manager::copy, {}},
         }},
    };
    return menus;
}

// Turns rows into menu entries in table order and calls itself for a submenu. The title must be
// tested first, because a separator's other pointers are null as well.
void addItems(Manager* manager, QMenu* menu, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        if (!item.titleKey) {
            menu->addSeparator();
            continue;
        }
        if (!item.submenu.empty()) {
            // The key itself, here "95017", is the visible title for now; localiseMainMenu later
            // reads it back and puts the text in its place.
            QMenu* submenu = menu->addMenu(QString::fromLatin1(item.titleKey));
            submenu->setObjectName(item.objectName);
            submenu->menuAction()->setObjectName(item.objectName);
            addItems(manager, submenu, item.submenu);
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.titleKey));
        action->setObjectName(item.objectName);
        action->setMenuRole(item.role);
        if (item.shortcut) {
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        }
        // With the manager as receiver, Qt drops the connection when either object is destroyed.
        // The checked flag that triggered carries is discarded, as the handlers take no argument.
        QObject::connect(action, &QAction::triggered, manager, item.action);
    }
}

// Uses the action's present text as the key and overwrites it with the result. The key is then
// gone, so a second call would look up the translated text.
void localise(QAction* action)
{
    action->setText(Platform::Texts::text(action->text()));
}

}  // namespace

void Manager::buildMainMenu()
{
    QMenuBar* bar = m_windowController->window()->menuBar();
    bar->setObjectName("mainMenu");
    for (const Menu& spec : mainMenu()) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(spec.titleKey));
        menu->setObjectName(spec.objectName);
        addItems(this, menu, spec.items);
    }
}

// Must run after buildMainMenu and once per built menu, because the keys are replaced in place. It
// covers the depth the table has: menu, item and one level of submenu.
void Manager::localiseMainMenu()
{
    for (QAction* top : m_windowController->window()->menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (!menu) {
            continue;
        }
        menu->setTitle(Platform::Texts::text(menu->title()));
        for (QAction* item : menu->actions()) {
            if (item->isSeparator()) {
                continue;
            }
            // For a submenu this is its menu action, whose text is also the submenu's title, so no
            // setTitle is needed here.
            localise(item);
            if (QMenu* submenu = item->menu()) {
                for (QAction* subItem : submenu->actions()) {
                    if (!subItem->isSeparator()) {
                        localise(subItem);
                    }
                }
            }
        }
    }
}

void Manager::displayOpenPanel()
{
    m_windowController->showOpenPanel();
}

void Manager::displayImportPanel()
{
    m_windowController->showImportPanel();
}

void Manager::newSession()
{
    m_windowController->newSession();
}

void Manager::closeSession()
{
    m_windowController->closeSession();
}

void Manager::showSavePanel()
{
    m_windowController->saveSession();
}

void Manager::showSaveAsPanel()
{
    m_windowController->saveAsSession();
}

void Manager::showExportPDFPanel()
{
    m_windowController->exportSessionPDF();
}

void Manager::showExportJPGPanel()
{
    m_windowController->exportJPG();
}

void Manager::printSession()
{
    m_windowController->printCurrentSession();
}

void Manager::printSheet()
{
    m_windowController->printCurrentWorksheet();
}

void Manager::copy()
{
    // Without a current sheet view the pointer is null and Copy does nothing.
    if (WorksheetRendererView* view = m_windowController->currentSheetView()) {
        view->copy();
    }
}

}  // namespace HCI
}  // namespace Corvane
