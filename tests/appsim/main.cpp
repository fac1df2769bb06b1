// A test-only program: the real window of the program against the simulated
// receiver of the tests, whose pens write scripted strokes on several sheets,
// so that the live pages can be tried without hardware and tested end to end
// under Xvfb. It is built with the tests and never shipped.
//
//   CorvaneAppSim [--page 1|2|4] [--rate N] [--loop] [--screenshot FILE]
//                 [--fill N] [--editor-after S [--zoom-steps N [--zoom-shots FOLDER]]
//                 [--zoom-in N [--edit-clicks N]] [--commit-moves N [--commit-zoom Z]]]
//
// --page     the live page to open (one, two or four sheets; default 1)
// --rate     pen reports a second (default 150; 0 plays as fast as it goes)
// --loop     plays the script again and again until the window is closed
// --screenshot  waits until every pen's ink shows on the page, saves the window
//            as a PNG and quits: status 0 when every ink showed, 1 otherwise
// --fill     puts N strokes on each sheet of the script before the pens write
// --editor-after  opens the editor after that many seconds and prints how long
//            the window was held
// --zoom-steps  then zooms the editor from the fit to the highest zoom and back
//            N times, timing each step (ZoomStepTimer.h), and quits
// --zoom-shots  saves the window at each zoom in FOLDER
// --zoom-in  instead zooms the editor in N steps, timed the same way, and stays
// --commit-moves  instead opens the editor on a sheet of 50,000 strokes of
//            its own (--fill strokes when given), selects a quarter of it and
//            commits N moves of the selection, timing each (MoveCommitTimer.h),
//            at the zoom --commit-zoom when given; then quits
// --edit-clicks  moves a quarter of what the editor shows N times (after the
//            steps in of --zoom-in, if given), each followed by a click 60 ms
//            after the release, timing both (EditClickTimer.h), and quits
// --tour     walks through the pages (clicks, unplugging, resizing, many page
//            switches, no pens), saves each step in FOLDER and quits while
//            the pens write
//
// SIGTERM, SIGINT and SIGHUP quit as they quit the program (the recovery copy,
// then the save offer). The first time the session has unsaved changes the
// program prints "unsaved changes", so that a test knows when a signal finds
// work to keep.

#include "appsim/EditClickTimer.h"
#include "appsim/LiveSheetsScript.h"
#include "appsim/MoveCommitTimer.h"
#include "appsim/SimTour.h"
#include "appsim/ZoomStepTimer.h"
#include "support/InkSheets.h"
#include "support/SimulatedDongle.h"

#include "facade/Control.h"
#include "facade/Model.h"
#include "zerOdori/app/Manager.h"
#include "zerOdori/app/WindowController.h"
#include "zerOdori/drawing/DrawingThreads.h"
#include "zerOdori/platform/FileDialogs.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/scenes/SceneIds.h"

#include <boost/thread/thread.hpp>

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>

namespace {

using Corvane::TEST::LiveSheetsScript;
using Corvane::TEST::SimulatedDongle;

// The give-up bound of a screenshot run: the pens' ink has not shown by then.
const int C_SCREENSHOT_GIVE_UP_MS = 60000;

int sceneOfPage(int page)
{
    using namespace Corvane::HCI::SceneIds;
    return page == 4 ? FourSheets : page == 2 ? TwoSheets : OneSheet;
}

// Plays the script on its own thread, as a receiver would send it.
class Player {
public:
    Player(std::shared_ptr<SimulatedDongle> dongle, double rate, bool loop)
        : m_dongle(std::move(dongle)), m_rate(rate), m_loop(loop)
    {
    }
    ~Player()
    {
        m_thread.interrupt();
        m_thread.join();
    }
    void start()
    {
        m_thread = boost::thread([this] {
            try {
                do {
                    for (const auto& page : LiveSheetsScript::pages()) {
                        m_dongle->play(LiveSheetsScript::strokesFor(page), m_rate);
                        // A second apart at least, so that each sheet is the newest in turn.
                        boost::this_thread::sleep_for(boost::chrono::milliseconds(1100));
                    }
                } while (m_loop);
            } catch (const boost::thread_interrupted&) {
            }
            m_done = true;
        });
    }
    bool isDone() const { return m_done; }

private:
    std::shared_ptr<SimulatedDongle> m_dongle;
    double m_rate;
    bool m_loop;
    std::atomic<bool> m_done{false};
    boost::thread m_thread;
};

QImage windowPicture(QWidget* window)
{
    if (QScreen* screen = window->screen()) {
        const QPixmap shot = screen->grabWindow(window->winId());
        if (!shot.isNull()) {
            return shot.toImage();
        }
    }
    return window->grab().toImage();
}

bool shows(const QImage& image, QRgb ink)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAbs(qRed(p) - qRed(ink)) + qAbs(qGreen(p) - qGreen(ink)) +
                    qAbs(qBlue(p) - qBlue(ink)) <
                30) {
                return true;
            }
        }
    }
    return false;
}

// Blue, red and green ink: the page's views are white, so each shows only
// where that pen wrote.
bool showsEveryInk(const QImage& image)
{
    return shows(image, qRgb(0, 0, 255)) && shows(image, qRgb(255, 0, 0)) &&
           shows(image, qRgb(0, 255, 0));
}

// The script's sheets, each with that many strokes already.
void fillSheets(int marks)
{
    for (const auto& page : LiveSheetsScript::pages()) {
        Corvane::TEST::InkSheets::full(std::string(1, page.pad) + " " + std::to_string(page.number),
                                       marks);
    }
}

// A sheet of that many strokes, the newest for the next hour: the editor
// opens on it.
void commitSheet(int marks)
{
    Corvane::TEST::InkSheets::full("D 1", marks)->setLastEventTime(std::time(nullptr) + 3600);
}

// Opens the editor from the event loop and prints how long the switch and its
// first paint held the window.
void openEditorTimed(Corvane::HCI::WindowController* controller)
{
    QElapsedTimer held;
    held.start();
    controller->changeViewControllerNow(Corvane::HCI::SceneIds::Editor);
    QCoreApplication::processEvents();
    std::printf("editor opened in %lld ms\n", static_cast<long long>(held.elapsed()));
    std::fflush(stdout);
}

void addTourSteps(Corvane::TEST::SimTour& tour, QWidget* window, SimulatedDongle& dongle)
{
    const auto none = [] {};
    tour.add("landing", none, 100);
    tour.addTip("landing-tip", "captureButton");
    tour.add("one-sheet", tour.click("captureButton"), 5000);
    tour.addTip("one-sheet-tip", "zoomInButton");
    tour.addTip("receiver-tip", "dongleOKButton");
    tour.add("one-sheet-zoom-in", tour.click("zoomInButton"), 1200);
    tour.add("one-sheet-zoom-in2", tour.click("zoomInButton"), 1200);
    tour.add("one-sheet-zoom-out", tour.click("zoomOutButton"), 1200);
    tour.add("one-sheet-step-left", tour.click("shiftLeftButton"), 600);
    tour.add("one-sheet-step-right", tour.click("shiftRightButton"), 600);
    tour.add("two-sheets", tour.click("twoSheetButton"), 2500);
    tour.addTip("two-sheets-tip", "shiftLeftButton");
    tour.add("two-sheets-zoom-out", tour.click("zoomOutButton"), 1200);
    tour.add("two-sheets-step-left", tour.click("shiftLeftButton"), 600);
    tour.add("four-sheets", tour.click("fourSheetButton"), 3000);
    tour.addTip("four-sheets-tip", "singleSheetButton");
    tour.add("four-sheets-zoom-in", tour.click("zoomInButton"), 1200);
    tour.add("four-sheets-step-left", tour.click("shiftLeftButton"), 600);
    tour.add("pens", tour.click("penButton"), 2500);
    tour.addTip("pens-tip", "findPenButton");
    tour.addTip("pens-battery-tip", "penBatteryButton", 1);
    tour.addTip("pens-range-tip", "penRangeGraphic");
    tour.add("help", tour.click("helpButton"), 1500);
    tour.addTip("help-tip", "helpButton");
    tour.add("metadata", tour.click("padButton"), 1500);
    tour.addTip("metadata-tip", "upButton");
    tour.add("editor", tour.click("editorButton"), 2500);
    tour.addTip("editor-tip", "rotateButton");
    // The pens write on while the editor is shown: the sheets and save
    // buttons are lit, and their tips say why.
    tour.addTip("editor-sheets-alarm-tip", "sheetButton");
    tour.addTip("editor-save-alarm-tip", "saveButton");
    tour.add("sheet-again", tour.click("sheetButton"), 2500);
    tour.add(
        "resized-small", [window] { window->resize(700, 400); }, 1500);
    const std::pair<const char*, const char*> smallPages[] = {{"two-sheets", "twoSheetButton"},
                                                              {"four-sheets", "fourSheetButton"},
                                                              {"pens", "penButton"},
                                                              {"help", "helpButton"},
                                                              {"metadata", "padButton"},
                                                              {"sheet", "sheetButton"}};
    for (const auto& page : smallPages) {
        tour.add(QString("small-") + page.first, tour.click(page.second), 2000);
    }
    tour.add(
        "resized-large", [window] { window->resize(1260, 900); }, 1500);
    tour.add(
        "many-switches",
        [window] {
            const char* buttons[] = {"penButton", "helpButton", "padButton", "editorButton",
                                     "sheetButton"};
            for (int i = 0; i < 60; ++i) {
                for (QAbstractButton* b : window->findChildren<QAbstractButton*>(buttons[i % 5])) {
                    if (b->isVisible()) {
                        QTest::mouseClick(b, Qt::LeftButton);
                    }
                }
                QTest::qWait(i % 7 == 0 ? 300 : 20);
            }
        },
        2000);
    tour.add(
        "unplugged", [&dongle] { dongle.unplug(); }, 3000);
    tour.addTip("unplugged-tip", "dongleErrorButton");
    tour.add("unplugged-pens", tour.click("penButton"), 2500);
    tour.add(
        "plugged-again", [&dongle] { dongle.plug(); }, 4000);
    tour.add("pens-again", tour.click("penButton"), 2500);
    tour.add("pen-asleep", tour.click("demotePenButton", 1), 2500);
    for (int i = 0; i < 3; ++i) {
        tour.add(QString("pen-unpaired-%1").arg(i), tour.click("deletePenButton"), 2500);
    }
    tour.add("no-pens", none, 2500);
    // The sleeping pen has no bar to unpair it with: it goes as the receiver's own
    // pairing would drop it, and the pen page gives way to the no-pens page.
    tour.add(
        "no-pens-really",
        [] {
            for (const auto& pen : LiveSheetsScript::pens()) {
                Corvane::FACADE::Control::getInstance()->actionUnpairPen(pen.id);
            }
        },
        2500);
    tour.addTip("no-pens-tip", "penButton");
    tour.add("sheet-before-quit", tour.click("sheetButton"), 2500);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"page", "The live page: 1, 2 or 4 sheets.", "sheets", "1"});
    options.addOption({"rate", "Pen reports a second (0: as fast as they go).", "reports", "150"});
    options.addOption({"loop", "Play the script until the window is closed."});
    options.addOption(
        {"screenshot", "Save the window as a PNG once every ink shows, then quit.", "file"});
    options.addOption(
        {"tour", "Walk through the pages, saving each step in a folder, then quit.", "folder"});
    options.addOption(
        {"fill", "Strokes on each sheet of the script at the start.", "strokes", "0"});
    options.addOption({"editor-after",
                       "Open the editor after that many seconds; print how long it took.",
                       "seconds", "0"});
    options.addOption({"zoom-steps",
                       "Then zoom the editor in and out that many times, timing each step; quit.",
                       "rounds", "0"});
    options.addOption({"zoom-shots", "Save the window at each zoom step in a folder.", "folder"});
    options.addOption(
        {"zoom-in", "Then zoom the editor in that many steps, timing each; stay.", "steps", "0"});
    options.addOption({"commit-moves",
                       "Instead commit that many moves of a quarter of a sheet of its own in "
                       "the editor, timing each; quit.",
                       "moves", "0"});
    options.addOption({"commit-zoom", "The editor's zoom for the committed moves.", "zoom", "0"});
    options.addOption({"edit-clicks",
                       "Then move a quarter of the sheet and click 60 ms after the release, "
                       "that many times, timing each; quit.",
                       "rounds", "0"});
    options.process(application);
    const QString screenshot = options.value("screenshot");
    const QString tourFolder = options.value("tour");

    const auto dongle = SimulatedDongle::install();
    for (const auto& pen : LiveSheetsScript::pens()) {
        dongle->addPen(pen);
    }
    dongle->plug();

    Corvane::HCI::Manager manager;
    manager.installQuitSignals();
    manager.applicationDidFinishLaunching();
    const int commitMoves = options.value("commit-moves").toInt();
    if (commitMoves > 0) {
        commitSheet(options.value("fill").toInt() > 0 ? options.value("fill").toInt() : 50000);
    } else if (options.value("fill").toInt() > 0) {
        fillSheets(options.value("fill").toInt());
    }
    Corvane::HCI::WindowController* controller = manager.windowController();
    if (tourFolder.isEmpty()) {
        controller->changeViewControllerNow(sceneOfPage(options.value("page").toInt()));
    }

    Player player(dongle, options.value("rate").toDouble(),
                  (options.isSet("loop") || !tourFolder.isEmpty()) && screenshot.isEmpty());
    Corvane::TEST::SimTour tour(controller->window(), controller, tourFolder, [&] {
        // Quits from the menu while the pens write: the unsaved session is
        // offered a Save As (declined), then discarded.
        Corvane::HCI::Platform::FileDialogs::setNextFileName("");
        Corvane::HCI::Platform::MessageBoxes::setNextAnswer(0);
        controller->window()->findChild<QAction*>("actionQuit")->trigger();
    });
    if (!tourFolder.isEmpty()) {
        addTourSteps(tour, controller->window(), *dongle);
        tour.start();
    }
    int status = 0;
    QElapsedTimer running;
    running.start();
    QTimer poll;
    poll.setInterval(250);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        static bool started = false;
        if (!started && Corvane::FACADE::Model::getInstance()->isDongleConnected()) {
            started = true;
            player.start();
        }
        static bool unsaved = false;
        if (!unsaved && Corvane::FACADE::Model::getInstance()->getSession()->isUpdated()) {
            unsaved = true;
            std::printf("unsaved changes\n");
            std::fflush(stdout);
        }
        if (screenshot.isEmpty() || !player.isDone()) {
            return;
        }
        const QImage picture = windowPicture(controller->window());
        const bool complete = showsEveryInk(picture);
        if (!complete && running.elapsed() < C_SCREENSHOT_GIVE_UP_MS) {
            return;
        }
        picture.save(screenshot, "PNG");
        std::printf("%s: %s\n", qPrintable(screenshot),
                    complete ? "every ink shows" : "ink missing");
        status = complete ? 0 : 1;
        // The end of the program offers to save the session: decline it.
        Corvane::HCI::Platform::FileDialogs::setNextFileName("");
        application.exit(status);
    });
    poll.start();
    Corvane::TEST::ZoomStepTimer zoomSteps(
        controller->window(), options.value("zoom-steps").toInt(), options.value("zoom-shots"),
        [&] {
            Corvane::HCI::Platform::FileDialogs::setNextFileName("");
            application.exit(0);
        });
    // The edits leave the session changed: its Save As declined, it is discarded.
    const auto discardAndQuit = [&] {
        Corvane::HCI::Platform::FileDialogs::setNextFileName("");
        Corvane::HCI::Platform::MessageBoxes::setNextAnswer(0);
        application.exit(0);
    };
    Corvane::TEST::MoveCommitTimer moves(controller->window(), commitMoves,
                                         options.value("commit-zoom").toFloat(), discardAndQuit);
    Corvane::TEST::EditClickTimer editClicks(controller->window(),
                                             options.value("edit-clicks").toInt(), discardAndQuit);
    if (const int seconds = options.value("editor-after").toInt()) {
        const bool stepping = options.value("zoom-steps").toInt() > 0;
        const int stepsIn = options.value("zoom-in").toInt();
        const bool editing = options.value("edit-clicks").toInt() > 0;
        QTimer::singleShot(seconds * 1000, [=, &zoomSteps, &moves, &editClicks] {
            openEditorTimed(controller);
            if (!stepping && stepsIn == 0 && commitMoves == 0 && !editing) {
                return;
            }
            // Once the editor has drawn and settled; the edits at the zoom
            // that the steps in reach.
            QTimer::singleShot(1000, &zoomSteps, [=, &zoomSteps, &moves, &editClicks] {
                const auto edit = [&editClicks] { editClicks.start(); };
                if (commitMoves > 0) {
                    moves.start();
                } else if (stepsIn > 0) {
                    zoomSteps.startIn(stepsIn, editing ? edit : std::function<void()>());
                } else if (stepping) {
                    zoomSteps.start();
                } else {
                    edit();
                }
            });
        });
    }

    const int loopStatus = application.exec();
    poll.stop();
    manager.applicationWillTerminate();
    Corvane::HCI::DrawingThreads::shutdown();
    SimulatedDongle::uninstall();
    return screenshot.isEmpty() ? loopStatus : status;
}
