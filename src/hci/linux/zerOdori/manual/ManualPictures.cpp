// ManualPictures: takes the user manual's pictures of the program itself. It runs at build
// time, headless: the real window on Qt's offscreen platform against the simulated receiver,
// whose four pens write five sheets; each picture shows a page as a user gets to it, with the
// buttons that the manual speaks of numbered.
//
//     ManualPictures <manual.md> <folder>
//
// The manual names each picture, and what it numbers, in a comment line of its own:
//
//     <!-- picture NAME [within=WIDGET+WIDGET...]: WIDGET WIDGET ... -->
//
// NAME is one of the steps below ("landing", "navigation", "one-sheet", ...), saved as
// <folder>/NAME.png. "within" crops the window to those widgets. The widgets after the colon,
// found by object name among the visible ones ("findPenButton#2" for the second), get the
// markers 1, 2, ... in that order, which the manual's legend follows. A widget the program no
// longer shows, a picture the manual asks for that no step takes, or a step whose picture the
// manual lacks fails the run: the manual cannot drift from the program.
// The program runs in a private home and temporary folder, without update check, in English.
// Exit status: 0 when every picture was saved, 1 on a usage error, 2 otherwise.

#include "zerOdori/manual/ManualSheets.h"

#include "zerOdori/app/Manager.h"
#include "zerOdori/app/WindowController.h"
#include "zerOdori/drawing/DrawingThreads.h"
#include "zerOdori/platform/FileDialogs.h"
#include "zerOdori/platform/MainWindowFrame.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"

#include "common/pel/Mark.h"
#include "common/pel/Pen.h"
#include "common/pel/PenState.h"
#include "common/pel/WorkSheet.h"
#include "facade/Control.h"
#include "facade/Model.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace Corvane {
namespace Manual {
namespace {

namespace SceneIds = HCI::SceneIds;

// Long enough for a page's first ticks and its sheet views' first drawing.
const int C_SETTLE_MS = 700;
// The give-up bound of a wait on the host's threads: a healthy run needs a few seconds,
// an instrumented one on a busy machine several times that.
const int C_GIVE_UP_MS = 120000;
// How long a page may take to show a widget a picture names: a page adds some of its
// widgets on its own timer, late on a machine busy building; a name the program lacks
// fails after this.
const int C_SHOWN_GIVE_UP_MS = 15000;
// A second apart at least, so that each sheet is the newest in turn.
const int C_BETWEEN_SHEETS_MS = 1100;
const QColor C_MARKER(214, 72, 20);
const int C_MARKER_RADIUS = 12;
const int C_CROP_MARGIN = 6;

struct Picture {
    QString name;
    QStringList within;
    QStringList labels;
};

bool fail(const QString& why)
{
    std::fprintf(stderr, "ManualPictures: %s\n", qPrintable(why));
    return false;
}

bool readPictures(const QString& manualPath, std::map<QString, Picture>& pictures)
{
    QFile manual(manualPath);
    if (!manual.open(QIODevice::ReadOnly)) {
        return fail("cannot read " + manualPath);
    }
    static const QRegularExpression directive(
        "^<!--\\s*picture\\s+([\\w-]+)(?:\\s+within=([\\w#+]+))?\\s*:([\\w#\\s]*)-->\\s*$");
    for (const QString& line : QString::fromUtf8(manual.readAll()).split('\n')) {
        const QRegularExpressionMatch match = directive.match(line);
        if (line.contains("picture") && line.startsWith("<!--") && !match.hasMatch()) {
            return fail("cannot read the picture line: " + line);
        }
        if (match.hasMatch()) {
            pictures[match.captured(1)] = {
                match.captured(1), match.captured(2).split('+', Qt::SkipEmptyParts),
                match.captured(3).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)};
        }
    }
    return true;
}

bool waitUntil(const std::function<bool()>& condition, const QString& what,
               int giveUpMs = C_GIVE_UP_MS)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > giveUpMs) {
            return fail("gave up waiting until " + what);
        }
        QTest::qWait(20);
    }
    return true;
}

size_t pointsOn(const std::string& sheetId)
{
    const PEL::WorksheetPtr sheet = FACADE::Model::getInstance()->getWorksheet(sheetId);
    if (!sheet) {
        return 0;
    }
    size_t points = 0;
    boost::recursive_mutex::scoped_lock sheetLock(sheet->m_mutex);
    const PEL::MarkSeqPtr marks = sheet->getMarks();
    for (const PEL::MarkPtr& mark : *marks) {
        boost::recursive_mutex::scoped_lock markLock(mark->m_mutex);
        points += mark->getPoints().size();
    }
    return points;
}

std::string sheetId(const ManualSheets::Sheet& sheet)
{
    return std::string(1, sheet.pad) + " " + std::to_string(sheet.number);
}

bool penIs(PEL::PenId id, uint32_t flags)
{
    const PEL::PenPtr pen = FACADE::Model::getInstance()->getPairedPen(id);
    return pen && pen->getPenState() && pen->getPenState()->getFlags() == flags;
}

bool noPenPaired()
{
    const HOST::PenIdSetPtr ids = FACADE::Model::getInstance()->getPairedPenIds();
    return !ids || ids->empty();
}

// The program and the simulated receiver, walked through the steps.
class Walk {
public:
    Walk(HCI::WindowController& controller, TEST::SimulatedDongle& dongle)
        : m_controller(controller), m_dongle(dongle)
    {
    }

    QWidget* window() const { return m_controller.window(); }

    // A page as the navigation bar opens it: shown, its button highlighted.
    bool show(int sceneId)
    {
        if (!m_controller.changeViewControllerNow(sceneId)) {
            return fail(QString("page %1 did not open").arg(sceneId));
        }
        m_controller.resyncRootScene();
        return true;
    }

    bool connect()
    {
        return waitUntil(
            [] {
                if (!FACADE::Model::getInstance()->isDongleConnected()) {
                    return false;
                }
                for (const auto& pen : ManualSheets::pens()) {
                    if (!penIs(pen.id, pen.flags)) {
                        return false;
                    }
                }
                return true;
            },
            "the receiver reported every pen");
    }

    // On the one-sheet page, each sheet written whole before the next.
    bool write()
    {
        if (!show(SceneIds::OneSheet)) {
            return false;
        }
        for (const ManualSheets::Sheet& sheet : ManualSheets::sheets()) {
            const TEST::SimulatedDongle::Script script = ManualSheets::script(sheet);
            const size_t points = script.size() - sheet.strokes.size();
            m_dongle.play(script);
            const std::string id = sheetId(sheet);
            if (!waitUntil([&] { return pointsOn(id) == points; },
                           QString::fromStdString(id) + " was written")) {
                return false;
            }
            QTest::qWait(C_BETWEEN_SHEETS_MS);
        }
        return true;
    }

    // The upper part of the editor's sheet selected, as a band drag leaves it.
    bool selectInEditor()
    {
        const HOST::WorksheetIdSeqPtr ids =
            FACADE::Model::getInstance()->getWorksheetIdsByLastEvent();
        if (!ids || ids->empty()) {
            return fail("the editor has no sheet");
        }
        const PEL::MarkSeqPtr selected = FACADE::Control::getInstance()->actionSelect(
            PEL::C_DEFAULT_FOLDER, ids->front(),
            PEL::BoundingBox(PEL::Point(200, 250), PEL::Point(1900, 1300)), 0);
        return selected && !selected->empty() ? true : fail("nothing to select in the editor");
    }

    bool sleepPen()
    {
        FACADE::Control::getInstance()->actionDisconnectPen(ManualSheets::sleepingPen());
        return waitUntil(
            [] {
                const PEL::PenPtr pen =
                    FACADE::Model::getInstance()->getPairedPen(ManualSheets::sleepingPen());
                return pen && pen->getPenState() &&
                       (pen->getPenState()->getFlags() & TEST::SimulatedDongle::C_AWAKE) == 0;
            },
            "a pen was asleep");
    }

    bool unpairPens()
    {
        for (const auto& pen : ManualSheets::pens()) {
            FACADE::Control::getInstance()->actionUnpairPen(pen.id);
        }
        return waitUntil(noPenPaired, "no pen was paired");
    }

    // The session details as a user types them, not yet applied.
    bool fillDetails()
    {
        const struct {
            const char* field;
            const char* text;
        } entries[] = {{"titleField", "Product workshop"},
                       {"authorField", "Dana Reyes"},
                       {"companyField", "Northwind Studio"},
                       {"attendeesField", "Dana, Lee, Sam, Kim"}};
        for (const auto& entry : entries) {
            auto* field = window()->findChild<QLineEdit*>(entry.field);
            if (!field) {
                return fail(QString("the session details have no ") + entry.field);
            }
            field->selectAll();
            QTest::keyClicks(field, entry.text);
        }
        auto* notes = window()->findChild<QPlainTextEdit*>("notesField");
        if (!notes) {
            return fail("the session details have no notes");
        }
        notes->moveCursor(QTextCursor::End);
        QTest::keyClick(notes->viewport(), Qt::Key_Return);
        QTest::keyClicks(notes->viewport(), "Two ideas to work out by Friday.");
        return true;
    }

private:
    HCI::WindowController& m_controller;
    TEST::SimulatedDongle& m_dongle;
};

// The visible widget of that object name; "name#2" is the second visible one.
QWidget* findShown(QWidget* window, const QString& label)
{
    const QStringList parts = label.split('#');
    const int wanted = parts.size() > 1 ? parts.at(1).toInt() : 1;
    int seen = 0;
    for (QWidget* widget : window->findChildren<QWidget*>(parts.at(0))) {
        if (widget->isVisible() && ++seen == wanted) {
            return widget;
        }
    }
    return nullptr;
}

bool showsText(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return (label && !label->text().isEmpty()) || (button && !button->text().isEmpty());
}

// What a widget shows in the window's coordinates: a line of text, left-aligned in a wide
// label or a flat button, ends where its text ends.
QRect shownArea(QWidget* window, QWidget* widget)
{
    const QSize size = showsText(widget) ? QSize(qMin(widget->width(), widget->sizeHint().width()),
                                                 widget->height())
                                         : widget->size();
    return QRect(widget->mapTo(window, QPoint(0, 0)), size);
}

bool areaOf(QWidget* window, const QStringList& labels, QRect& area)
{
    for (const QString& label : labels) {
        QWidget* widget = findShown(window, label);
        if (!widget) {
            return fail("the window shows no " + label);
        }
        area |= shownArea(window, widget);
    }
    return true;
}

void drawMarker(QPainter& painter, const QPointF& centre, int number)
{
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(C_MARKER);
    painter.drawEllipse(centre, C_MARKER_RADIUS, C_MARKER_RADIUS);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(14);
    painter.setFont(font);
    const QRectF box(centre - QPointF(C_MARKER_RADIUS, C_MARKER_RADIUS),
                     QSizeF(2 * C_MARKER_RADIUS, 2 * C_MARKER_RADIUS));
    painter.drawText(box, Qt::AlignCenter, QString::number(number));
}

// A marker right after a text, else at the widget's top right corner; inside the picture.
bool drawMarkers(QImage& picture, QWidget* window, const QPoint& origin, const Picture& wanted)
{
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int r = C_MARKER_RADIUS + 1;
    for (int i = 0; i < wanted.labels.size(); ++i) {
        QWidget* widget = findShown(window, wanted.labels.at(i));
        if (!widget) {
            return fail("the window shows no " + wanted.labels.at(i));
        }
        const QRect area = shownArea(window, widget).translated(-origin);
        const QPoint corner = showsText(widget) ? QPoint(area.right() + r + 4, area.center().y())
                                                : QPoint(area.right() - r / 2, area.top() + r / 2);
        drawMarker(painter,
                   QPointF(qBound(r, corner.x(), picture.width() - r),
                           qBound(r, corner.y(), picture.height() - r)),
                   i + 1);
    }
    return true;
}

bool savePicture(QWidget* window, const Picture& wanted, const QString& folder)
{
    QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect crop = picture.rect();
    if (!wanted.within.isEmpty()) {
        QRect area;
        if (!areaOf(window, wanted.within, area)) {
            return false;
        }
        crop = area.adjusted(-C_CROP_MARGIN, -C_CROP_MARGIN, C_CROP_MARGIN, C_CROP_MARGIN) &
               picture.rect();
        picture = picture.copy(crop);
    }
    if (!drawMarkers(picture, window, crop.topLeft(), wanted)) {
        return false;
    }
    QSaveFile file(folder + "/" + wanted.name + ".png");
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        return fail("cannot write " + file.fileName());
    }
    return true;
}

struct Step {
    const char* picture;  // null: a step that takes no picture
    std::function<bool(Walk&)> action;
};

std::vector<Step> steps()
{
    const auto page = [](int sceneId) {
        return [sceneId](Walk& walk) { return walk.show(sceneId); };
    };
    const auto nothing = [](Walk&) { return true; };
    return {
        {"landing", nothing},
        {nullptr, [](Walk& walk) { return walk.connect() && walk.write(); }},
        {"one-sheet", nothing},
        {"navigation", nothing},
        {"two-sheets", page(SceneIds::TwoSheets)},
        {"four-sheets", page(SceneIds::FourSheets)},
        {"editor", [](Walk& walk) { return walk.show(SceneIds::Editor) && walk.selectInEditor(); }},
        {"pens", [](Walk& walk) { return walk.sleepPen() && walk.show(SceneIds::PenStatus); }},
        {"metadata",
         [](Walk& walk) { return walk.show(SceneIds::MetaData) && walk.fillDetails(); }},
        {"help", page(SceneIds::Help)},
        {"no-pens", [](Walk& walk) { return walk.unpairPens() && walk.show(SceneIds::NoPens); }},
    };
}

// Every step's picture is in the manual, and every picture of the manual has its step.
bool matchSteps(const std::map<QString, Picture>& wanted)
{
    std::map<QString, Picture> left = wanted;
    for (const Step& step : steps()) {
        if (step.picture && left.erase(step.picture) == 0) {
            return fail(QString("the manual has no picture line for \"%1\"").arg(step.picture));
        }
    }
    return left.empty() ? true : fail("no step takes the picture \"" + left.begin()->first + "\"");
}

// Every widget the picture names is shown, or the one that is not is told.
bool waitUntilShown(QWidget* window, const Picture& wanted)
{
    for (const QString& label : wanted.within + wanted.labels) {
        if (!waitUntil([&] { return findShown(window, label) != nullptr; }, label + " is shown",
                       C_SHOWN_GIVE_UP_MS)) {
            return fail("the window shows no " + label);
        }
    }
    return true;
}

bool takePictures(Walk& walk, const std::map<QString, Picture>& wanted, const QString& folder)
{
    for (const Step& step : steps()) {
        if (!step.action(walk)) {
            return false;
        }
        if (step.picture) {
            const Picture& picture = wanted.at(step.picture);
            if (!waitUntilShown(walk.window(), picture)) {
                return false;
            }
            QTest::qWait(C_SETTLE_MS);
            if (!savePicture(walk.window(), picture, folder)) {
                return false;
            }
        }
    }
    return true;
}

// Home, settings and log in a folder of their own; no update server is asked.
bool isolate(const QTemporaryDir& home)
{
    if (!home.isValid()) {
        return fail("cannot make a temporary folder");
    }
    const QByteArray path = QFile::encodeName(home.path());
    for (const char* variable : {"HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
        ::setenv(variable, path.constData(), 1);
    }
    ::unsetenv("INKORA_UPDATE_SERVER");
    return true;
}

int run(const QString& manualPath, const QString& folder)
{
    std::map<QString, Picture> wanted;
    const QTemporaryDir home;
    if (!readPictures(manualPath, wanted) || !matchSteps(wanted) || !isolate(home)) {
        return 2;
    }
    HCI::Platform::Texts::useLanguages({"en"});
    const auto dongle = TEST::SimulatedDongle::install();
    for (const auto& pen : ManualSheets::pens()) {
        dongle->addPen(pen);
    }
    dongle->plug();

    HCI::Manager manager;
    manager.applicationDidFinishLaunching();
    Walk walk(*manager.windowController(), *dongle);
    const bool taken = takePictures(walk, wanted, folder);
    // The session has unsaved changes: the end's save offer is declined, then discarded.
    HCI::Platform::FileDialogs::setNextFileName("");
    HCI::Platform::MessageBoxes::setNextAnswer(0);
    manager.applicationWillTerminate();
    TEST::SimulatedDongle::uninstall();
    return taken ? 0 : 2;
}

}  // namespace
}  // namespace Manual
}  // namespace Corvane

int main(int argc, char** argv)
{
    // The pictures are the same on every machine: never a display of the build's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ManualPictures <manual.md> <folder>\n");
        return 1;
    }
    const int status = Corvane::Manual::run(args.at(1), args.at(2));
    Corvane::HCI::DrawingThreads::shutdown();
    return status;
}
