// The exported PDF read back with poppler's pdfinfo and pdftotext; drawing
// operators are checked in the file itself (the export writes its page
// streams uncompressed).

#include "support/SessionFixture.h"

#include "common/pel/Folder.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "host/PaperMgr.h"
#include "host/RenderPDF.h"

#include <gtest/gtest.h>

#include <boost/thread/thread.hpp>

#include <malloc.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace Corvane;
using namespace Corvane::TEST;

namespace {

// Error output is merged into the result, so a tool's complaint shows up in the message of the
// failing check. The exit status is not looked at; a failed command is noticed by the text it
// didn't print.
std::string run(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return "(cannot run " + command + ")";
    char buffer[4096];
    // Appends by count, not as a C string, so zero bytes in the output survive. A read of 0 bytes
    // ends the loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// Builds sheets directly in the default folder instead of sending pen messages, so a test can pick
// ids, colours and points freely, and can also have sheets without marks.
class PdfExportTest : public SessionTest {
protected:
    // A sheet with one mark of the given colour and points.
    PEL::WorksheetPtr addSheet(const std::string& id, const std::vector<PEL::Point>& points,
                               PEL::Colour colour = 0xFF000000)
    {
        // An id that already exists is reused, so repeated calls gather marks on one sheet: three
        // calls for "A 1" give one sheet with three marks.
        PEL::WorksheetPtr worksheet = sheet(id);
        if (!worksheet) {
            worksheet = std::make_shared<PEL::Worksheet>(id);
            worksheet->setPaperInfo(HOST::PaperMgr::getInstance()->findPaperInfo(id));
            (*defaultFolder()->getWorksheets())[id] = worksheet;
        }
        // Without points the sheet is added, or left, as it is, with no new mark.
        if (!points.empty()) {
            auto mark = std::make_shared<PEL::Mark>(C_BLUE_PEN);
            mark->setColour(colour);
            for (const PEL::Point& p : points)
                mark->addPoint(p);
            worksheet->addMark(mark);
        }
        return worksheet;
    }

    // Has to run before pageText or pdfinfo, which read the out.pdf it writes.
    std::string exported()
    {
        EXPECT_TRUE(mgr()->exportAsPDF(path("out.pdf")));
        return readFile(path("out.pdf"));
    }

    std::string pageText(int page)
    {
        // First and last page are the same, which limits the text to that one page. The path is
        // quoted for the shell, and the final dash sends the text to standard output.
        const std::string n = std::to_string(page);
        return run("pdftotext -raw -f " + n + " -l " + n + " '" + path("out.pdf") + "' -");
    }
};

TEST_F(PdfExportTest, OnePagePerSheetWithMarksInIdOrder)
{
    addSheet("A 1", {PEL::Point(1, 1)});
    addSheet("A 1", {PEL::Point(2, 2)});
    addSheet("A 1", {PEL::Point(3, 3)});
    // Has no marks and so gets no page, which leaves three pages for four sheets.
    addSheet("A 2", {});
    addSheet("A 10", {PEL::Point(5, 5)});
    addSheet("V 1", {PEL::Point(10, 10), PEL::Point(20, 20)});
    exported();
    const std::string info = run("pdfinfo -f 1 -l 3 '" + path("out.pdf") + "'");
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    for (int page = 1; page <= 3; ++page) {
        // The sheet of 2121 by 3000 dots at 108/127 points per dot: 2121 * 108 / 127 = 1803.69 and
        // 3000 * 108 / 127 = 2551.18.
        EXPECT_NE(info.find("Page    " + std::to_string(page) + " size:  1803.69 x 2551.18 pts"),
                  std::string::npos)
            << info;
    }
    // "A 1" is also the beginning of "A 10", so it is the check of page 2 that tells these two
    // sheets apart.
    const char* names[] = {"A 1", "A 10", "V 1"};
    for (int page = 1; page <= 3; ++page) {
        const std::string text = pageText(page);
        EXPECT_NE(text.find(names[page - 1]), std::string::npos) << page << ": " << text;
        EXPECT_NE(text.find(HOST::RenderPDF::C_ATTRIBUTION), std::string::npos) << text;
    }
    EXPECT_EQ(pageText(1).find("A 2"), std::string::npos);
}

TEST_F(PdfExportTest, PageSizeCornersStrokeAndColours)
{
    // Opposite corners of the sheet. PDF counts y upwards from the bottom, so (0, 0) becomes (0,
    // 2551.18) and (2121, 3000) becomes (1803.69, 0).
    addSheet("A 1", {PEL::Point(0, 0), PEL::Point(2121, 3000)}, 0xFF0000FF);
    addSheet("A 1", {PEL::Point(5, 5)}, 0xFF00FF00);
    addSheet("A 1", {PEL::Point(6, 6)}, 0x00FF0000);  // alpha is ignored
    const std::string pdf = exported();
    // The path moves to the first point and also draws a line to it. Together with the round caps
    // set by "1 J", this makes a mark of a single point visible as a dot.
    for (const char* expected :
         {"/MediaBox [ 0 0 1803.68506 2551.18115 ]",
          "\n0 2551.18115 m\n0 2551.18115 l\n"
          "1803.68506 0 l\nS\n",
          "\n4 w\n0 0 1 RG\n1 J\n1 j\n", "\n0 1 0 RG\n", "\n1 0 0 RG\n", "/BaseFont /Helvetica"}) {
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected;
    }
}

// A PDF of no pages is one that readers refuse: nothing is written instead,
// and a file already at the path stays as it was.
TEST_F(PdfExportTest, SessionWithoutMarksWritesNothingAndFails)
{
    // The order matters: the sheets added for the second case stay in the session, so the case
    // without sheets has to come first.
    const struct {
        const char* what;
        std::vector<std::string> emptySheets;
    } cases[] = {{"no sheet", {}}, {"sheets without marks", {"A 1", "V 1"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& id : c.emptySheets)
            addSheet(id, {});
        const std::string fresh = path(std::string(c.what) + ".pdf");
        const std::string existing = path(std::string(c.what) + " existing.pdf");
        writeFile(existing, "sentinel");
        // The log keeps growing over both cases, so only the increase counts: one line for each of
        // the two refused exports.
        const size_t errors = log().at("ERROR").size();

        EXPECT_FALSE(mgr()->exportAsPDF(fresh));
        EXPECT_EQ(HOST::FileResult::NOTHING_TO_EXPORT, mgr()->getLastFileResult().cause);
        EXPECT_FALSE(mgr()->exportAsPDF(existing));

        EXPECT_FALSE(std::filesystem::exists(fresh));
        // Unchanged content shows that the file wasn't even opened for writing, which would have
        // emptied it.
        EXPECT_EQ("sentinel", readFile(existing));
        const std::vector<std::string> lines = log().at("ERROR");
        ASSERT_EQ(errors + 2, lines.size());
        EXPECT_EQ("RenderPDF::saveAsPDF( ) - no sheet holds marks", lines.back());
    }
}

TEST_F(PdfExportTest, UnwritablePathFailsAndReleasesEveryLock)
{
    connect();
    stroke(C_BLUE_PEN, 0, {PEL::Point(1, 1), PEL::Point(2, 2)});
    const PEL::WorksheetPtr a1 = sheet("A 1");
    const PEL::MarkPtr mark = a1->getMarks()->front();

    // The folder "missing" does not exist, so the file can't be created. The second call comes in
    // through saveSession, with the extension in capitals.
    EXPECT_FALSE(mgr()->exportAsPDF(path("missing/out.pdf")));
    EXPECT_FALSE(mgr()->saveSession(path("missing/out.PDF")));
    EXPECT_TRUE(logHas("RenderPDF::saveAsPDF( ) - "));
    EXPECT_TRUE(logHas(path("missing/out.pdf") + ": opening the folder failed"));

    bool sheetFree = false;
    bool markFree = false;
    // The locks are tried from a second thread, because a try by a thread that may itself still
    // hold the mutex would prove nothing. Each lock obtained is released at once, so that the
    // stroke below can take it.
    boost::thread other([&] {
        sheetFree = a1->m_mutex.try_lock();
        if (sheetFree)
            a1->m_mutex.unlock();
        markFree = mark->m_mutex.try_lock();
        if (markFree)
            mark->m_mutex.unlock();
    });
    // The flags may be read only after the join, which makes the other thread's writes visible.
    other.join();
    EXPECT_TRUE(sheetFree);
    EXPECT_TRUE(markFree);
    // The sheet must still accept marks after the failed exports; this one becomes its second.
    stroke(C_BLUE_PEN, 0, {PEL::Point(7, 7)});
    EXPECT_EQ(a1->getMarks()->size(), 2u);
}

// Resident memory of this process in bytes: now, and at its peak since the last
// reset.
std::size_t residentBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // True only if the line begins with the field name. The number after it is in kB, and
        // stoul skips the blanks before it and stops at the unit: 5120 kB gives 5242880.
        if (line.rfind(field, 0) == 0)
            return std::stoul(line.substr(std::strlen(field))) * 1024;
    }
    // Reached when no line carries the field.
    return 0;
}

// The library writes the document into the file as it goes: at the peak the
// export holds the pages it drew, not a whole copy of the file besides them.
TEST_F(PdfExportTest, ExportHoldsNoCopyOfTheWholeFile)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator keeps what is freed: resident memory says nothing";
#endif
    // 20 sheets, 5,000 marks, 500,000 points: a file of about 11 MiB.
    for (int s = 1; s <= 20; ++s) {
        const PEL::WorksheetPtr worksheet = addSheet("B " + std::to_string(s), {});
        for (int m = 0; m < 250; ++m) {
            auto mark = std::make_shared<PEL::Mark>(C_BLUE_PEN);
            PEL::PointSeq points;
            // Keeps every point on the sheet: x reaches at most 1743 + 99 = 1842 of 2121, and y
            // stays between 1000 and 2899 of 3000.
            for (int p = 0; p < 100; ++p)
                points.push_back(PEL::Point(7 * m % 2000 + p, 1000 + (p * 37 + m) % 1900));
            mark->setPoints(points);
            worksheet->addMark(mark);
        }
    }
    // Memory freed before is given back, so that using it again counts.
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts anew
    // Read after the trim and the reset, so that the peak measured later is compared with a fresh
    // baseline.
    const std::size_t before = residentBytes("VmRSS:");
    ASSERT_TRUE(mgr()->exportAsPDF(path("big.pdf")));
    const std::size_t held = residentBytes("VmHWM:") - before;
    struct stat st;
    ASSERT_EQ(::stat(path("big.pdf").c_str(), &st), 0);
    const std::size_t file = static_cast<std::size_t>(st.st_size);
    // The drawn pages take roughly the size of the file, as their streams are not compressed. A
    // full copy besides them would come to about twice the size, so one and a half times separates
    // the two: about 16.5 MiB for 11 MiB.
    EXPECT_LT(held, file + file / 2) << "held " << held << " bytes for a file of " << file;
}

TEST_F(PdfExportTest, DotsToPoints)
{
    // 127 dots make exactly 108 points, which fixes the scale. The negative value shows that the
    // conversion doesn't clamp at zero: -100 * 108 / 127 = -85.04.
    EXPECT_FLOAT_EQ(HOST::RenderPDF::dotsToPoints(127), 108.0f);
    EXPECT_FLOAT_EQ(HOST::RenderPDF::dotsToPoints(2121), 1803.685f);
    EXPECT_FLOAT_EQ(HOST::RenderPDF::dotsToPoints(-100), -85.03937f);
}

}  // namespace
