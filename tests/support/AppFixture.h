#pragma once

// Shared by the program's tests: the host fixture (private TMPDIR and HOME,
// the simulated receiver, every thread stopped at the end), the host services
// of the window controller recorded (capture modes kept from the host unless
// a test lets them through, the update check's result given by the test),
// the dialog wrappers' left-over answers dropped,
// every scene deleted again and a new, unchanged session with no undo history
// left at the end (a session left with unsaved changes would make the next
// test's quit show a real Save As panel).

#include "support/HostFixture.h"

#include "zerOdori/app/WindowController.h"
#include "zerOdori/drawing/PictureHandOver.h"
#include "zerOdori/platform/ChoiceList.h"
#include "zerOdori/platform/Desktop.h"
#include "zerOdori/platform/FileDialogs.h"
#include "zerOdori/platform/HostServices.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/CorvaneScene.h"

#include "facade/Control.h"

#include <QCoreApplication>
#include <QEvent>
#include <QUrl>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Corvane {
namespace TEST {

// Runs what the event loop has queued (page switches, single shots) and
// deletes what was deleted later.
inline void processQueued()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class AppFixture : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // A recovery file of the test's own, offered at a start only when made.
        ::setenv("XDG_STATE_HOME", (folder() + "/state").c_str(), 1);
        HCI::Platform::HostServices::install(std::make_shared<RecordedServices>(*this));
        HCI::Platform::Desktop::installOpener([this](const QUrl& url) {
            m_opened.push_back(url.toString());
            return true;
        });
    }

    void TearDown() override
    {
        // As the program's end does: the scenes' timers stop with them, so no
        // tick of a later test reaches a window that has gone.
        if (m_controller) {
            m_controller->removeScene(m_controller->currentRootScene());
        }
        m_controller.reset();
        processQueued();
        HCI::Platform::HostServices::install(nullptr);
        HCI::Platform::Desktop::installOpener({});
        HCI::PictureHandOver::clear();
        HCI::Platform::FileDialogs::clearAnswers();
        HCI::Platform::MessageBoxes::clearAnswers();
        HCI::Platform::ChoiceList::clearAnswers();
        HCI::Platform::Texts::useLanguages({});
        FACADE::Control::getInstance()->actionNewSession();
        FACADE::Control::getInstance()->actionResetUndo();
        HostFixture::TearDown();
    }

    // The window controller, built on first use (landing page, first tick).
    HCI::WindowController& controller()
    {
        if (!m_controller) {
            m_controller = std::make_unique<HCI::WindowController>();
        }
        return *m_controller;
    }

    // What the update check reports to the window tick.
    struct UpdateResult {
        bool found = false;
        int major = 0;
        int minor = 0;
        int update = 0;
        std::string address;
    };

    UpdateResult m_update;
    int m_updateQueries = 0;
    std::vector<bool> m_captureModes;
    // Set: the capture modes also reach the host, so that pen data is kept.
    bool m_captureReachesHost = false;
    std::vector<QString> m_opened;
    std::unique_ptr<HCI::WindowController> m_controller;

private:
    class RecordedServices : public HCI::Platform::HostServices {
    public:
        explicit RecordedServices(AppFixture& fixture) : m_fixture(fixture) {}
        void setCaptureMode(bool on) override
        {
            m_fixture.m_captureModes.push_back(on);
            if (m_fixture.m_captureReachesHost) {
                facade().setCaptureMode(on);
            }
        }
        std::string getUpdateURL(bool* found, int* major, int* minor, int* update) override
        {
            ++m_fixture.m_updateQueries;
            *found = m_fixture.m_update.found;
            *major = m_fixture.m_update.major;
            *minor = m_fixture.m_update.minor;
            *update = m_fixture.m_update.update;
            return m_fixture.m_update.address;
        }

    private:
        AppFixture& m_fixture;
    };
};

}  // namespace TEST
}  // namespace Corvane
