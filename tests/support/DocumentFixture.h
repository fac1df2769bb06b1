#pragma once

// Shared by the tests of the document commands, the menu and printing: the
// program as main() runs it (the Manager: host, window, menu bar, the save
// offer on closing the window), a new, empty session with no undo history at
// the start and end of every test, sessions built through the facade and
// compared value by value.

#include "support/AppFixture.h"

#include "zerOdori/app/Manager.h"
#include "zerOdori/platform/Beep.h"
#include "zerOdori/platform/FileDialogs.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/PrintPanel.h"

#include "common/pel/Mark.h"
#include "common/pel/WorkSheet.h"
#include "facade/Control.h"
#include "facade/Model.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Corvane {
namespace TEST {

// What the user would notice of the open session.
struct SessionState {
    PEL::SessionPtr session;
    std::string pathname;
    bool defaultPathname = false;
    bool updated = false;
    std::vector<std::string> sheets;

    bool operator==(const SessionState& other) const
    {
        return session == other.session && pathname == other.pathname &&
               defaultPathname == other.defaultPathname && updated == other.updated &&
               sheets == other.sheets;
    }
};

inline std::ostream& operator<<(std::ostream& out, const SessionState& state)
{
    out << "{" << state.pathname << (state.defaultPathname ? ", default path" : "")
        << (state.updated ? ", updated" : "") << ", sheets:";
    for (const std::string& sheet : state.sheets) {
        out << " [" << sheet << "]";
    }
    return out << "}";
}

// Presses a key in every alert shown while it lives, as a user would: on the
// widget that has the focus in the alert. An alert that the key does not
// close is closed by force and counts as not answered, so no test can hang.
class AlertKeyPress {
public:
    explicit AlertKeyPress(Qt::Key key)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, key] {
            auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!alert) {
                return;
            }
            if (alert == m_pressed) {
                m_stuck = true;
                alert->done(-1);
                return;
            }
            m_pressed = alert;
            QWidget* focused = alert->focusWidget();
            QTest::keyClick(focused ? focused : alert, key);
            ++m_presses;
        });
        m_timer.start(5);
    }

    // At least one alert was shown, and the key closed every one.
    bool answered() const { return m_presses > 0 && !m_stuck; }

private:
    QTimer m_timer;
    QPointer<QMessageBox> m_pressed;
    int m_presses = 0;
    bool m_stuck = false;
};

class DocumentFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        startNewSession();
        m_beeps = HCI::Platform::Beep::count();
        m_asked = HCI::Platform::MessageBoxes::askedCount();
    }

    void TearDown() override
    {
        startNewSession();
        if (m_manager) {
            m_manager->applicationWillTerminate();
            m_manager.reset();
        }
        HCI::Platform::PrintPanel::clearAnswers();
        AppFixture::TearDown();
    }

    // The program's window controller, started on first use.
    HCI::WindowController& app()
    {
        if (!m_manager) {
            m_manager = std::make_unique<HCI::Manager>();
            m_manager->applicationDidFinishLaunching();
        }
        return *m_manager->windowController();
    }

    HCI::Manager& manager()
    {
        app();
        return *m_manager;
    }

    static void startNewSession()
    {
        FACADE::Control::getInstance()->actionNewSession();
        FACADE::Control::getInstance()->actionResetUndo();
    }

    static SessionState sessionState()
    {
        SessionState state;
        state.session = FACADE::Model::getInstance()->getSession();
        state.pathname = state.session->getPathname();
        state.defaultPathname = state.session->isDefaultPathname();
        state.updated = state.session->isUpdated();
        state.sheets = *FACADE::Model::getInstance()->getWorksheetIdsByLastEvent();
        return state;
    }

    // A new virtual sheet holding one mark through the given points.
    static std::string addSheet(const std::vector<PEL::Point>& points = {{100, 100}, {900, 1500}},
                                PEL::Colour colour = 0xFF0000FF)
    {
        const std::string id = FACADE::Control::getInstance()->actionAddSheet("default");
        if (!points.empty()) {
            auto mark = std::make_shared<PEL::Mark>(PEL::PenId(1));
            mark->setColour(colour);
            for (const PEL::Point& point : points) {
                mark->addPoint(point);
            }
            FACADE::Model::getInstance()->getWorksheet(id)->addMark(mark);
        }
        return id;
    }

    static QString home() { return QDir::homePath(); }
    static QString inHome(const QString& name) { return home() + '/' + name; }

    // Saves the open session as `name` in the home folder, leaving it saved.
    static QString saveSessionAs(const QString& name)
    {
        const QString path = inHome(name);
        FACADE::Control::getInstance()->actionSaveFile(QFile::encodeName(path).toStdString());
        return path;
    }

    int beepsSince() const { return HCI::Platform::Beep::count() - m_beeps; }
    int questionsSince() const { return HCI::Platform::MessageBoxes::askedCount() - m_asked; }

    std::unique_ptr<HCI::Manager> m_manager;
    int m_beeps = 0;
    int m_asked = 0;
};

}  // namespace TEST
}  // namespace Corvane
