// The JPEG export, Copy and printing: what each takes from the page shown and
// what it writes.

#include "support/ChildProcess.h"
#include "support/DocumentFixture.h"
#include "support/FailingWrites.h"
#include "support/Files.h"

#include "zerOdori/platform/Clipboard.h"
#include "zerOdori/platform/PrintPanel.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/printing/WorkSessionPrintView.h"
#include "zerOdori/scenes/CorvaneScene.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/sheets/WorksheetRendererView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>

namespace {

using Corvane::HCI::CorvaneScene;
namespace SceneIds = Corvane::HCI::SceneIds;
using Corvane::HCI::WindowController;
using Corvane::HCI::WorksheetRendererView;
using Corvane::HCI::Platform::Clipboard;
using Corvane::HCI::Platform::FileDialogs;
using Corvane::HCI::Platform::MessageBoxes;
using Corvane::HCI::Platform::PrintPanel;
using Corvane::HCI::Platform::Texts;
using Corvane::TEST::FailingWrites;
using Corvane::TEST::processQueued;
using Corvane::TEST::readFile;
using Corvane::TEST::writeFile;

// The top byte is FF in all three, and each fills just one of the lower bytes, red, green and blue
// from high to low. That is what lets boxOfColour tell the sheets apart by channel 0, 1 or 2.
const Corvane::PEL::Colour C_RED = 0xFFFF0000;
const Corvane::PEL::Colour C_GREEN = 0xFF00FF00;
const Corvane::PEL::Colour C_BLUE = 0xFF0000FF;

// A page of the given class standing in for the real one, showing one sheet
// in a view of its own (or none).
class SheetPage : public CorvaneScene {
public:
    SheetPage(const char* resourceName, WindowController* wc) : CorvaneScene(resourceName, wc) {}

    // The container gets its size before the view is built in it, and the view is woken before it
    // is told its sheet. Call this after showPage, on the page it returned.
    void showSheet(const std::string& id, QSize container = QSize(600, 800))
    {
        m_container.resize(container);
        m_sheetView = new WorksheetRendererView(&m_container);
        m_sheetView->awakeFromNib();
        m_sheetView->setNewWorkSheet(QString::fromStdString(id));
    }

    // Null until showSheet has run, which is how a test gets a page that shows no sheet.
    WorksheetRendererView* getRenderer() override { return m_sheetView; }

private:
    QWidget m_container;
    WorksheetRendererView* m_sheetView = nullptr;
};

// The sheet's outline as one mark, so that a picture shows where the sheet is.
const std::vector<Corvane::PEL::Point> C_OUTLINE = {
    {4, 4}, {2117, 4}, {2117, 2996}, {4, 2996}, {4, 4}};

class SheetPicturesTest : public Corvane::TEST::DocumentFixture {
protected:
    void TearDown() override
    {
        // The page was built with a pointer to the app, so it goes before the base fixture takes
        // its own things down.
        m_page.reset();
        DocumentFixture::TearDown();
    }

    // The fixture owns the page and the app is given a plain pointer. The returned pointer holds
    // only until the next showPage or the end of the test.
    SheetPage* showPage(const char* resourceName)
    {
        m_page = std::make_unique<SheetPage>(resourceName, &app());
        app().setCurrentScene(m_page.get());
        return m_page.get();
    }

    // A sheet outlined in that colour, last written at `lastEvent`.
    static std::string addOutlinedSheet(Corvane::PEL::Colour colour, std::time_t lastEvent)
    {
        // The time is set after the sheet has been added with its mark, so the order of the sheets
        // rests on the test's numbers and not on the clock.
        const std::string id = addSheet(C_OUTLINE, colour);
        Corvane::FACADE::Model::getInstance()->getWorksheet(id)->setLastEventTime(lastEvent);
        return id;
    }

    // The next print panel prints into a PDF file on that paper.
    static QString printNextToPdf(const QString& name,
                                  QPageLayout::Orientation orientation = QPageLayout::Portrait,
                                  int fromPage = 0, int toPage = 0)
    {
        const QString path = inHome(name);
        // The lambda runs later, when the print panel would open, so it copies the path,
        // orientation and range instead of referring to locals that are gone by then.
        PrintPanel::setNextAnswer([=](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setPageOrientation(orientation);
            // Page numbers start at 1, so the default 0 means no range and the whole job is
            // printed.
            if (fromPage > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(fromPage, toPage);
            }
            // True stands for a user who accepts the panel; tests of a cancelled panel queue a
            // lambda that returns false.
            return true;
        });
        return path;
    }

    static QString run(const QString& program, const QStringList& arguments)
    {
        std::vector<std::string> words;
        for (const QString& argument : arguments) {
            words.push_back(argument.toStdString());
        }
        Corvane::TEST::ChildProcess process(program.toStdString(), words);
        // The output is read before the wait, since a child that is still blocked on writing would
        // never exit. A bad exit code fails the test, but the text is still returned, so callers
        // go on with whatever was said.
        const std::string said = process.readAll(60000);
        EXPECT_EQ(0, process.wait()) << program.toStdString();
        return QString::fromStdString(said);
    }

    static bool havePoppler()
    {
        // All three tools are asked for together, so a printing test that calls this is skipped as
        // a whole instead of failing halfway on a machine that has only some of them.
        return !QStandardPaths::findExecutable("pdfinfo").isEmpty() &&
               !QStandardPaths::findExecutable("pdftoppm").isEmpty() &&
               !QStandardPaths::findExecutable("pdfimages").isEmpty();
    }

    // pdfinfo's "Key: value" lines.
    static std::map<QString, QString> pdfInfo(const QString& pdf)
    {
        std::map<QString, QString> info;
        for (const QString& line : run("pdfinfo", {pdf}).split('\n')) {
            // Only the first colon splits the line, so a value such as a time of day keeps its own
            // colons. "Pages:   3" becomes the key "Pages" with "3", and lines without a colon are
            // dropped.
            const qsizetype colon = line.indexOf(':');
            if (colon > 0) {
                info[line.left(colon)] = line.mid(colon + 1).trimmed();
            }
        }
        return info;
    }

    static QImage renderPage(const QString& pdf, int page)
    {
        // The page counts from 1. With -singlefile the tool adds only ".png" to the prefix and no
        // page number, so the name to load is known. At 40 dots per inch an A4 page is about 331
        // by 468 pixels, small enough to scan pixel by pixel. A failed run gives a null image.
        const QString prefix = pdf + "-page" + QString::number(page);
        run("pdftoppm", {"-png", "-r", "40", "-singlefile", "-f", QString::number(page), "-l",
                         QString::number(page), pdf, prefix});
        return QImage(prefix + ".png");
    }

    // The box of the pixels whose strongest channel is `channel` (0 red, 1
    // green, 2 blue) by far; empty when there are none.
    static QRect boxOfColour(const QImage& image, int channel)
    {
        // Starts as a null rectangle, which joining leaves out, so the first match sets the box by
        // itself.
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
                // The two remainders pick the other channels: for blue, 2, they are 0 and 1. Pure
                // blue (0, 0, 255) passes, while white fails because its red and green are high,
                // and so does a half-faded edge pixel such as (127, 127, 255).
                if (c[channel] > 150 && c[(channel + 1) % 3] < 100 && c[(channel + 2) % 3] < 100) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    }

    // The mean difference of two pictures of one size, over every channel.
    static double meanDifference(const QImage& a, const QImage& b)
    {
        // The second picture is read at the coordinates of the first, so callers compare the sizes
        // beforehand. The result runs from 0 for equal pictures to 255 for black against white.
        double sum = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                       std::abs(qBlue(p) - qBlue(q));
            }
        }
        return sum / (3.0 * a.width() * a.height());
    }

    std::unique_ptr<SheetPage> m_page;
};

TEST_F(SheetPicturesTest, TheJpegIsTheViewsPictureAtItsZoomAndReadsBack)
{
    // The session's file name matters here: the panel must suggest the same name with .jpg in
    // place of .pelx.
    saveSessionAs("Halvern Inkora3.pelx");
    const std::string id = addSheet({{100, 100}, {2000, 100}}, C_BLUE);
    SheetPage* page = showPage("SingleSheetScene");
    page->showSheet(id);
    WorksheetRendererView* view = page->getRenderer();
    const Corvane::TEST::SessionState before = sessionState();

    // The answer has no ending on purpose. The file is looked for as sheet.jpg below, so the
    // export has to add the type itself.
    FileDialogs::setNextFileName(inHome("sheet"));
    manager().showExportJPGPanel();
    const FileDialogs::Panel panel = FileDialogs::lastPanel();
    EXPECT_EQ(QString("Halvern Inkora3.jpg"), panel.suggestedName);
    EXPECT_EQ(home(), panel.directory);
    EXPECT_EQ(Texts::text("99114"), panel.title);
    EXPECT_EQ(Texts::text("99101"), panel.nameLabel);
    EXPECT_EQ(QString("jpg"), panel.requiredType);
    QImage written(inHome("sheet.jpg"), "JPG");
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(view->getImage().size(), written.size());
    // JPEG loses detail, so the pixels cannot be compared for equality. A mean of 2 out of 255 per
    // channel allows for that and still catches a wrong or shifted picture.
    EXPECT_LT(meanDifference(view->getImage(), written), 2.0) << "quality 90 keeps it close";

    // The new zoom is followed by setScale and a redraw before the export, so that getImage and
    // the file are both taken at the doubled size.
    view->setZoom(view->zoom() * 2);
    view->setScale();
    view->redraw(true);
    FileDialogs::setNextFileName(inHome("zoomed.jpg"));
    manager().showExportJPGPanel();
    const QImage zoomed(inHome("zoomed.jpg"), "JPG");
    EXPECT_EQ(view->getImage().size(), zoomed.size());
    // Asks for 1.9 times the width instead of exactly 2, which leaves room for rounding to whole
    // pixels.
    EXPECT_GT(zoomed.width(), written.width() * 19 / 10);
    EXPECT_EQ(0, beepsSince());
    EXPECT_EQ(before, sessionState()) << "an export changes nothing in the session";
}

// No panel when there is no picture to export: a page that does not export
// its sheet beeps; a page that shows no sheet yet says so.
TEST_F(SheetPicturesTest, ExportJpegWithoutAPictureShowsNoPanel)
{
    const std::string id = addSheet();
    const struct {
        const char* page;
        bool withView;
        bool told;
    } cases[] = {
        {"SingleSheetScene", false, true},  // the page has no sheet yet
        {"My4SheetScene", true, false},     // the four-sheet page does not export
        {"PenStatusView", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        SheetPage* page = showPage(c.page);
        if (c.withView) {
            page->showSheet(id);
        }
        // Both counters run on through the loop, so each case compares against the values read
        // just before its own export.
        const int beeps = beepsSince();
        const int asked = MessageBoxes::askedCount();
        MessageBoxes::setNextAnswer(0);
        FileDialogs::setNextFileName(inHome("never.jpg"));
        manager().showExportJPGPanel();
        EXPECT_EQ(c.told ? beeps : beeps + 1, beepsSince());
        EXPECT_EQ(c.told ? asked + 1 : asked, MessageBoxes::askedCount());
        // The queued file name would have been used up by a panel, so an answer still waiting
        // proves that none was opened.
        EXPECT_TRUE(FileDialogs::hasPendingAnswers()) << "no panel";
        // Unused answers have to go, or the next case would start with one left over and its check
        // would prove nothing.
        FileDialogs::clearAnswers();
        MessageBoxes::clearAnswers();
    }
    EXPECT_FALSE(QFileInfo::exists(inHome("never.jpg")));
}

// The one-sheet page of an empty session shows a white sheet: the message
// says what is missing, a sheet of the session, not one of the page.
TEST_F(SheetPicturesTest, ExportJpegOfAnEmptySessionSaysItHasNoSheetYet)
{
    ASSERT_TRUE(app().changeViewControllerNow(SceneIds::OneSheet));
    // Lets queued events run, so that the page has finished coming up before the export asks it
    // for a picture.
    processQueued();
    MessageBoxes::setNextAnswer(0);
    // This one answer stays queued through two refused exports and is taken by the third. It
    // doubles as the check that neither refusal opened a panel.
    FileDialogs::setNextFileName(inHome("never.jpg"));
    manager().showExportJPGPanel();
    EXPECT_EQ(Texts::text("96027"), MessageBoxes::lastAlert().details);
    EXPECT_TRUE(FileDialogs::hasPendingAnswers()) << "no panel";

    const std::string id = addSheet();
    // The session now has a sheet but the new page has no view, so the other message is due: the
    // cause has moved from the session to the page.
    SheetPage* page = showPage("SingleSheetScene");
    MessageBoxes::setNextAnswer(0);
    manager().showExportJPGPanel();
    EXPECT_EQ(Texts::text("96026"), MessageBoxes::lastAlert().details)
        << "a session with a sheet, a page that shows none";
    page->showSheet(id);
    manager().showExportJPGPanel();
    EXPECT_FALSE(QImage(inHome("never.jpg"), "JPG").isNull()) << "the panel's answer, used now";
}

TEST_F(SheetPicturesTest, AJpegThatCannotBeWrittenLeavesNothing)
{
    const std::string id = addSheet();
    showPage("EditorScene")->showSheet(id);
    // The folder "missing" does not exist, so the write must fail, and the export must not create
    // the folder to make it succeed.
    FileDialogs::setNextFileName(inHome("missing/sheet.jpg"));
    const int asked = MessageBoxes::askedCount();
    MessageBoxes::setNextAnswer(0);
    manager().showExportJPGPanel();
    EXPECT_FALSE(QFileInfo::exists(inHome("missing")));
    EXPECT_TRUE(logHas("WindowController::exportJPG could not write"));
    EXPECT_EQ(asked + 1, MessageBoxes::askedCount()) << "the user is told";
}

// A picture the system refuses leaves the older picture of that name as it
// was, byte for byte, and leaves no new file beside it; the message names
// the file and the system's cause.
TEST_F(SheetPicturesTest, AJpegTheSystemRefusesKeepsTheOlderPictureAndTellsWhy)
{
    const std::string id = addSheet(C_OUTLINE, C_BLUE);
    showPage("EditorScene")->showSheet(id);
    // A short text that is no picture: even a few bytes of a new JPEG written over it would show
    // in the comparison.
    const std::string older = "an older picture";
    const struct {
        const char* what;
        FailingWrites::Fault fault;
    } cases[] = {
        {"a full disk", FailingWrites::FULL_DISK},
        {"a read-only file system", FailingWrites::READ_ONLY},
        {"a picture larger than the system lets a file be", FailingWrites::FILE_TOO_LARGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = inHome("sheet.jpg");
        ASSERT_TRUE(writeFile(path.toStdString(), older));
        const int asked = MessageBoxes::askedCount();
        MessageBoxes::setNextAnswer(0);
        FileDialogs::setNextFileName(path);
        {
            // The fault lasts only as long as this block. The checks below and the file written
            // for the next case need a file system that works again.
            const FailingWrites failing(c.fault);
            manager().showExportJPGPanel();
        }
        EXPECT_TRUE(older == readFile(path.toStdString())) << "the older picture is kept";
        // The trailing star and the Hidden flag also catch a temporary file left beside the
        // target, whether its name extends sheet.jpg or starts with a dot.
        EXPECT_EQ(QStringList{"sheet.jpg"},
                  QDir(home()).entryList({"*.jpg*"}, QDir::Files | QDir::Hidden));
        EXPECT_EQ(asked + 1, MessageBoxes::askedCount()) << "one message";
        EXPECT_EQ(Texts::text("96015").arg("sheet.jpg"), MessageBoxes::lastAlert().message);
        EXPECT_EQ(Texts::text("96023").arg(
                      QString::fromLocal8Bit(std::strerror(FailingWrites::errorOf(c.fault)))),
                  MessageBoxes::lastAlert().details);
    }
    // The same name is written without a fault, which shows that the earlier refusals left nothing
    // behind that blocks a later export.
    FileDialogs::setNextFileName(inHome("sheet.jpg"));
    manager().showExportJPGPanel();
    EXPECT_FALSE(QImage(inHome("sheet.jpg"), "JPG").isNull()) << "written once it can be";
}

TEST_F(SheetPicturesTest, CopyPutsTheShownPictureOnTheClipboardOnTheSheetPagesOnly)
{
    const std::string id = addSheet();
    // Only its size is ever compared, because a new QImage has pixels with no set value. A
    // clipboard that still holds 7 by 7 was not touched by Copy.
    const QImage sentinel(7, 7, QImage::Format_RGB32);
    const struct {
        const char* page;
        bool copies;
    } cases[] = {
        {"My4SheetScene", true},
        {"My2SheetScene", true},
        {"PenStatusView", false},
        {"HelpScene", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // Put back for every page, or the picture copied from an earlier page could pass for one
        // copied from this page.
        Clipboard::setImage(sentinel);
        SheetPage* page = showPage(c.page);
        page->showSheet(id);
        manager().copy();
        const QSize expected = c.copies ? page->getRenderer()->getImage().size() : sentinel.size();
        EXPECT_EQ(expected, Clipboard::image().size());
    }
    EXPECT_EQ(0, beepsSince()) << "Copy never beeps";
}

// The pages as the program builds them, not stand-ins: the one- and two-sheet
// pages and the editor export and copy their sheet view's picture, the
// four-sheet page only copies; the landing, pen, metadata, help and no-pens
// pages beep for the export and leave the clipboard alone.
TEST_F(SheetPicturesTest, TheProgramsOwnPagesExportAndCopyAsTheirTableSays)
{
    addSheet(C_OUTLINE, C_BLUE);
    const QImage sentinel(7, 7, QImage::Format_RGB32);
    const struct {
        const char* name;
        int sceneId;
        bool exports;
        bool copies;
    } pages[] = {
        {"landing page", SceneIds::Landing, false, false},
        {"one sheet", SceneIds::OneSheet, true, true},
        {"two sheets", SceneIds::TwoSheets, true, true},
        {"four sheets", SceneIds::FourSheets, false, true},
        {"editor", SceneIds::Editor, true, true},
        {"pen page", SceneIds::PenStatus, false, false},
        {"metadata form", SceneIds::MetaData, false, false},
        {"help page", SceneIds::Help, false, false},
        {"no-pens page", SceneIds::NoPens, false, false},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(app().changeViewControllerNow(page.sceneId));
        processQueued();
        CorvaneScene* shownPage = app().currentScene();
        // A page without a sheet view, or one already torn down, counts as showing no picture, so
        // getImage is never called on a null view.
        WorksheetRendererView* view =
            shownPage && !shownPage->isTornDown() ? shownPage->getRenderer() : nullptr;
        const QImage shown = view ? view->getImage() : QImage();
        // The copies column also says whether the page shows a picture at all. The test stops here
        // if that is wrong, as the size checks below would then compare the wrong things.
        ASSERT_EQ(page.copies, !shown.isNull());
        const int beeps = beepsSince();
        // Each page gets a file name of its own, so a picture exported by an earlier page cannot
        // be read in place of one this page failed to write.
        const QString jpg = inHome(QString("page%1.jpg").arg(page.sceneId));
        FileDialogs::setNextFileName(jpg);
        manager().showExportJPGPanel();
        EXPECT_EQ(page.exports ? beeps : beeps + 1, beepsSince());
        EXPECT_EQ(page.exports, !FileDialogs::hasPendingAnswers()) << "the panel was shown";
        FileDialogs::clearAnswers();
        const QImage written(jpg, "JPG");
        // Loading a file that does not exist gives a null image, whose size equals that of an
        // empty QImage. One comparison therefore covers both kinds of page.
        EXPECT_EQ(page.exports ? shown.size() : QImage().size(), written.size());

        Clipboard::setImage(sentinel);
        manager().copy();
        EXPECT_EQ(page.copies ? shown.size() : sentinel.size(), Clipboard::image().size());
        // Compares with the count from before the export, so the export's one beep is allowed for
        // and a further one from Copy would show.
        EXPECT_EQ(page.exports ? beeps : beeps + 1, beepsSince()) << "Copy never beeps";
    }
}

TEST_F(SheetPicturesTest, PrintingGivesOnePagePerSheetMostRecentFirstTitledByTheFile)
{
    if (!havePoppler()) {
        GTEST_SKIP() << "pdfinfo, pdftoppm and pdfimages are needed";
    }
    saveSessionAs("Halvern Inkora7.pelx");
    // Added as red, blue, green but dated 1000, 3000, 2000. Newest first is blue, green, red,
    // which is neither the order of adding nor its reverse, so only sorting by time gives the
    // right pages.
    addOutlinedSheet(C_RED, 1000);
    addOutlinedSheet(C_BLUE, 3000);
    addOutlinedSheet(C_GREEN, 2000);
    const QString pdf = printNextToPdf("session.pdf");
    manager().printSession();

    auto info = pdfInfo(pdf);
    EXPECT_EQ(QString("3"), info["Pages"]);
    EXPECT_EQ(QString("Halvern Inkora7.pelx"), info["Title"]);
    const int expectedColour[] = {2, 1, 0};  // blue, green, red
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QImage rendered = renderPage(pdf, page);
        ASSERT_FALSE(rendered.isNull());
        // Every page is searched for all three colours, so a page that holds its own sheet and
        // also part of another one fails too.
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(channel == expectedColour[page - 1],
                      !boxOfColour(rendered, channel).isEmpty())
                << "channel " << channel;
        }
    }
    // Vectors: no page is a picture; at most the small pad icons are.
    for (const QString& line : run("pdfimages", {"-list", pdf}).split('\n').mid(2)) {
        // The listing starts with two heading lines, which mid(2) skips. Its columns begin with
        // page, number, type and width, so field 3 is the width in pixels; the blank line at the
        // end has too few fields and is passed over.
        const QStringList fields = line.simplified().split(' ');
        if (fields.size() > 4) {
            EXPECT_LT(fields[3].toInt(), 400) << line.toStdString();
        }
    }
}

TEST_F(SheetPicturesTest, APrintedSheetKeepsItsProportionsAndFitsThePrintableArea)
{
    if (!havePoppler()) {
        GTEST_SKIP() << "pdfinfo, pdftoppm and pdfimages are needed";
    }
    addOutlinedSheet(C_BLUE, 1000);
    for (auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(orientation);
        // The orientation's number goes into the name, so the second round cannot read the PDF of
        // the first.
        const QString pdf = printNextToPdf(QString("sheet%1.pdf").arg(orientation), orientation);
        manager().printSheet();
        EXPECT_EQ(QString("1"), pdfInfo(pdf)["Pages"]);
        const QImage rendered = renderPage(pdf, 1);
        const QRect sheet = boxOfColour(rendered, 2);
        ASSERT_FALSE(sheet.isEmpty());
        // The outline runs 4 units inside the sheet's edge, 2113 by 2992, which is 0.706 against
        // the sheet's 0.707. The tolerance covers that and the coarse pixels.
        EXPECT_NEAR(2121.0 / 3000.0, double(sheet.width()) / sheet.height(), 0.02);
        // Picks the direction that limits the sheet: the width on a portrait page, and the height
        // on a landscape one, where the upright sheet leaves space at both sides. Asking for eight
        // tenths of it leaves room for the margins.
        const int longSide =
            orientation == QPageLayout::Portrait ? rendered.width() : rendered.height();
        const int fitted = orientation == QPageLayout::Portrait ? sheet.width() : sheet.height();
        EXPECT_GT(fitted, longSide * 8 / 10) << "fills the printable area one way";
        // Mostly a check of the landscape page, where a sheet pushed to one side would be far from
        // the middle. Three hundredths of the width allow for uneven margins and rounding.
        EXPECT_NEAR(rendered.width() / 2.0, sheet.center().x(), rendered.width() * 0.03)
            << "centred";
    }
}

TEST_F(SheetPicturesTest, PrintingHonoursThePanelsPageRange)
{
    if (!havePoppler()) {
        GTEST_SKIP() << "pdfinfo, pdftoppm and pdfimages are needed";
    }
    addOutlinedSheet(C_RED, 1000);
    addOutlinedSheet(C_GREEN, 2000);
    addOutlinedSheet(C_BLUE, 3000);
    // By time the session prints blue, green, red, so the range 2 to 3 leaves out blue. The PDF
    // counts its own pages from 1, so its page 1 is the session's page 2.
    const QString pdf = printNextToPdf("range.pdf", QPageLayout::Portrait, 2, 3);
    manager().printSession();
    EXPECT_EQ(QString("2"), pdfInfo(pdf)["Pages"]);
    EXPECT_FALSE(boxOfColour(renderPage(pdf, 1), 1).isEmpty()) << "page 2 of the session: green";
    EXPECT_FALSE(boxOfColour(renderPage(pdf, 2), 0).isEmpty()) << "page 3: red";
}

TEST_F(SheetPicturesTest, PrintSheetPrintsTheShownSheetElseTheMostRecent)
{
    if (!havePoppler()) {
        GTEST_SKIP() << "pdfinfo, pdftoppm and pdfimages are needed";
    }
    const std::string older = addOutlinedSheet(C_RED, 1000);
    addOutlinedSheet(C_BLUE, 3000);
    const QString newest = printNextToPdf("newest.pdf");
    // No page has been shown yet, so the choice falls on the sheet with the latest event, the blue
    // one dated 3000.
    manager().printSheet();
    EXPECT_FALSE(boxOfColour(renderPage(newest, 1), 2).isEmpty());

    // The older sheet is shown on purpose: had the newest been shown, the print would look the
    // same whether or not the page was asked.
    showPage("EditorScene")->showSheet(older);
    const QString shown = printNextToPdf("shown.pdf");
    manager().printSheet();
    EXPECT_EQ(QString("1"), pdfInfo(shown)["Pages"]);
    EXPECT_FALSE(boxOfColour(renderPage(shown, 1), 0).isEmpty()) << "the red sheet shown";
}

TEST_F(SheetPicturesTest, NothingIsPrintedWithoutSheetsOrWhenThePanelIsCancelled)
{
    const int shown = PrintPanel::shownCount();
    manager().printSession();
    manager().printSheet();
    EXPECT_EQ(shown, PrintPanel::shownCount()) << "no panel for a session without sheets";

    addOutlinedSheet(C_RED, 1000);
    // Sets up a complete PDF job and then refuses it. The missing file below is thus due to the
    // cancelled panel and not to a printer without a file name. The panel still counts as shown.
    PrintPanel::setNextAnswer([](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(inHome("cancelled.pdf"));
        return false;
    });
    manager().printSession();
    EXPECT_EQ(shown + 1, PrintPanel::shownCount());
    EXPECT_FALSE(QFileInfo::exists(inHome("cancelled.pdf")));
}

// Printing to a file is kept and told like an export: a write the system
// refuses leaves the older file of that name as it was and no new file
// beside it, and the message names the file and the system's cause.
TEST_F(SheetPicturesTest, APrintToAFileTheSystemRefusesKeepsTheOlderFileAndTellsWhy)
{
    addOutlinedSheet(C_RED, 1000);
    const std::string older = "an older document";
    const struct {
        const char* what;
        FailingWrites::Fault fault;
        // Holding the call as a function lets the session and the single sheet go through the same
        // checks, as both must keep the older file.
        std::function<void(Corvane::HCI::Manager&)> print;
    } cases[] = {
        {"the session onto a full disk", FailingWrites::FULL_DISK,
         [](Corvane::HCI::Manager& m) { m.printSession(); }},
        {"one sheet onto a full disk", FailingWrites::FULL_DISK,
         [](Corvane::HCI::Manager& m) { m.printSheet(); }},
        {"the session onto a read-only file system", FailingWrites::READ_ONLY,
         [](Corvane::HCI::Manager& m) { m.printSession(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Queued anew in each case, because every print takes one answer. The older file is then
        // written before the fault begins, as the fault would stop that write too.
        const QString pdf = printNextToPdf("printed.pdf");
        ASSERT_TRUE(writeFile(pdf.toStdString(), older));
        const int asked = MessageBoxes::askedCount();
        MessageBoxes::setNextAnswer(0);
        {
            // Covers the print alone and ends before the older file is read back.
            const FailingWrites failing(c.fault);
            c.print(manager());
        }
        EXPECT_TRUE(older == readFile(pdf.toStdString())) << "the older file is kept";
        EXPECT_EQ(QStringList{"printed.pdf"},
                  QDir(home()).entryList({"*.pdf*"}, QDir::Files | QDir::Hidden));
        EXPECT_EQ(asked + 1, MessageBoxes::askedCount()) << "one message";
        EXPECT_EQ(Texts::text("96016").arg("printed.pdf"), MessageBoxes::lastAlert().message);
        EXPECT_EQ(Texts::text("96023").arg(
                      QString::fromLocal8Bit(std::strerror(FailingWrites::errorOf(c.fault)))),
                  MessageBoxes::lastAlert().details);
    }
    // The file still holds the older text here, so finding a PDF header means it was really
    // replaced.
    const QString pdf = printNextToPdf("printed.pdf");
    const int asked = MessageBoxes::askedCount();
    manager().printSession();
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with the PDF mark without scanning the rest.
    EXPECT_TRUE(readFile(pdf.toStdString()).rfind("%PDF-", 0) == 0) << "written once it can be";
    EXPECT_EQ(asked, MessageBoxes::askedCount());
}

// The print panel's file starts where the export panels do: in the folder of
// the session's own file, the home folder while it has none.
TEST_F(SheetPicturesTest, ThePrintPanelsFileStartsInTheSessionsFolder)
{
    addOutlinedSheet(C_RED, 1000);
    // Cancelling is enough for this test: the folder offered is noted even though nothing gets
    // printed.
    PrintPanel::setNextAnswer([](QPrinter&) { return false; });
    manager().printSession();
    EXPECT_EQ(home(), PrintPanel::lastFileFolder());

    // The folders are made first, because the session is about to be saved into them.
    QDir(home()).mkpath("talks/march");
    saveSessionAs("talks/march/board.pelx");
    // Runs both printing calls through pointers to members, since each has to offer the session's
    // folder. Each round queues its own answer.
    for (const auto& print :
         {&Corvane::HCI::Manager::printSession, &Corvane::HCI::Manager::printSheet}) {
        PrintPanel::setNextAnswer([](QPrinter&) { return false; });
        (manager().*print)();
        EXPECT_EQ(inHome("talks/march"), PrintPanel::lastFileFolder());
    }
}

TEST_F(SheetPicturesTest, TheSessionViewAsksForEachPageAndFitsTheSheetToIt)
{
    // These ids belong to no sheet in the session; the number of pages comes from the length of
    // the list alone.
    const auto ids = std::make_shared<Corvane::HOST::WorksheetIdSeq>(
        Corvane::HOST::WorksheetIdSeq{"V 1", "V 2", "V 3"});
    Corvane::HCI::WorkSessionPrintView view(ids);
    EXPECT_EQ(3, view.pageCount());
    EXPECT_EQ(0, view.currentPage());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Full page drops the margins, and at 72 dots per inch one unit is one point. The 500 by 800
    // point page is therefore exactly 500 by 800 in the checks below.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QSizeF(500, 800), QPageSize::Point));
    printer.setResolution(72);
    view.knowsPageRange(printer);
    // Asking for a page's rectangle also makes it the current page, which is why currentPage goes
    // from 0 to 2.
    EXPECT_EQ(QRectF(0, 0, 500, 800), view.rectForPage(2));
    EXPECT_EQ(2, view.currentPage());
    EXPECT_EQ(view.pageRect(), view.rectForPage(7)) << "the same rectangle for any page";
    view.autoZoom();
    // The width allows 500 / 2121 = 0.2357 and the height 800 / 3000 = 0.2667. The smaller one is
    // taken, as the larger would make the sheet about 566 wide and run off the page.
    EXPECT_NEAR(500.0 / 2121.0, view.zoom(), 1e-6) << "the narrower way decides";
    const QRectF sheet = view.sheetRect();
    EXPECT_NEAR(500.0, sheet.width(), 1e-3);
    // The same zoom applies to the height: 3000 * 0.2357 is about 707.2.
    EXPECT_NEAR(707.2, sheet.height(), 0.1) << "not stretched to 800";
    // Of the 800, about 92.8 are left over, and half of that lies above the sheet.
    EXPECT_NEAR(46.4, sheet.top(), 0.1) << "centred";
}

}  // namespace
