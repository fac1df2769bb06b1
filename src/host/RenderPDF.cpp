#include "host/RenderPDF.h"

#include "common/pel/Folder.h"
#include "common/util/Log.h"
#include "host/AtomicFileTarget.h"
#include "host/XmlText.h"

#include <xercesc/util/XMLException.hpp>

#include <boost/thread/recursive_mutex.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace Corvane {
namespace HOST {

const char* const RenderPDF::C_ATTRIBUTION = "Written with Halvern Inkora digital pens";

namespace {

const float C_NAME_SIZE = 24;
const float C_NAME_MARGIN = 50;
const float C_ATTRIBUTION_SIZE = 7;
const float C_ATTRIBUTION_BASE = 8;
const float C_LAST_FONT_SIZE = 10;
const float C_LINE_WIDTH = 4;

// The library's last line. It writes the file through a buffered stream and
// does not look whether the stream's last write, as it closes it, succeeded:
// a file that does not end with this line was cut short.
const char C_LAST_LINE[] = "%%EOF\n";

bool endsWithLastLine(const std::string& name)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char tail[sizeof C_LAST_LINE - 1];
    struct stat st;
    const bool ended =
        ::fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(sizeof tail) &&
        ::pread(fd, tail, sizeof tail, st.st_size - static_cast<off_t>(sizeof tail)) ==
            static_cast<ssize_t>(sizeof tail) &&
        std::memcmp(tail, C_LAST_LINE, sizeof tail) == 0;
    ::close(fd);
    return ended;
}

bool libraryFailed(HPDF_Doc document)
{
    return HPDF_GetError(document) != HPDF_OK;
}

// What the error handler keeps of the library's first error: the system's
// errno as it was when the library reported it, before anything else ran.
struct LibraryErrors {
    int systemError = 0;
};

void showText(HPDF_Page page, float x, float y, const char* text)
{
    HPDF_Page_BeginText(page);
    HPDF_Page_MoveTextPos(page, x, y);
    HPDF_Page_ShowText(page, text);
    HPDF_Page_EndText(page);
}

}  // namespace

RenderPDF::~RenderPDF()
{
    CORVANE_LOG(UTIL::logTRACE) << "RenderPDF::~RenderPDF( )";
}

float RenderPDF::dotsToPoints(int dots)
{
    return static_cast<float>(static_cast<double>(dots) * 108.0 / 127.0);
}

void HPDF_STDCALL RenderPDF::errorHandler(HPDF_STATUS errorNo, HPDF_STATUS detailNo, void* userData)
{
    auto* errors = static_cast<LibraryErrors*>(userData);
    if (errors && errors->systemError == 0)
        errors->systemError = errno;
    CORVANE_LOG(UTIL::logERROR) << "RenderPDF::errorHandler( ) - errorNo = 0x" << std::hex
                                << errorNo << ", detailNo = 0x" << detailNo;
}

bool RenderPDF::saveAsPDF(const ModelMgrPtr& modelMgr, const std::string& path, FileResult* result)
{
    CORVANE_LOG(UTIL::logTRACE) << "RenderPDF::saveAsPDF( const Corvane::HOST::ModelMgrPtr&, "
                                   "const std::string&, Corvane::HOST::FileResult* )";
    FileResult outcome = FileResult::failure(FileResult::LIBRARY_ERROR);
    LibraryErrors errors;
    HPDF_Doc document = HPDF_New(errorHandler, &errors);
    bool written = false;
    if (document == nullptr) {
        CORVANE_LOG(UTIL::logERROR) << "RenderPDF::renderToFile( ) - cannot create PDF document";
    } else {
        // Freed on every way out, exceptions included.
        std::unique_ptr<_HPDF_Doc_Rec, void (*)(HPDF_Doc)> owner(document, HPDF_Free);
        if (renderSession(document, modelMgr->getSession()))
            written = writeFile(document, path, errors.systemError, outcome);
        else if (HPDF_GetCurrentPage(document) == nullptr)
            outcome = FileResult::failure(FileResult::NOTHING_TO_EXPORT);
    }
    if (result)
        *result = outcome;
    return written;
}

// The file is replaced only once it holds the whole document, as a saved
// session is: a full disk or a crash leaves the older PDF as it was. The
// library writes the document straight into the new file; saved to its memory
// stream first, the whole file would be held twice over besides the pages.
// The cause of a failed write is the system's errno as the library left it.
bool RenderPDF::writeFile(HPDF_Doc document, const std::string& path, const int& reportedError,
                          FileResult& outcome)
{
    try {
        AtomicFileTarget target(path);
        errno = 0;
        const bool saved = HPDF_SaveToFile(document, target.newFileName().c_str()) == HPDF_OK &&
                           !libraryFailed(document);
        const int closingError = errno;
        const bool whole = saved && endsWithLastLine(target.newFileName());
        if (!whole) {
            if (saved) {
                CORVANE_LOG(UTIL::logERROR)
                    << "RenderPDF::saveAsPDF( ) - " << path << ": the file was not written whole";
            }
            const int error = reportedError != 0 ? reportedError : closingError;
            if (error != 0)
                outcome = FileResult::failure(FileResult::SYSTEM_ERROR, error);
            return false;
        }
        target.commit();
        outcome = FileResult::success();
        return true;
    } catch (const AtomicFileTarget::Failure& e) {
        CORVANE_LOG(UTIL::logERROR)
            << "RenderPDF::saveAsPDF( ) - " << XmlText::narrow(e.getMessage());
        outcome = FileResult::failure(FileResult::SYSTEM_ERROR, e.systemError());
        return false;
    } catch (const xercesc::XMLException& e) {
        CORVANE_LOG(UTIL::logERROR)
            << "RenderPDF::saveAsPDF( ) - " << XmlText::narrow(e.getMessage());
        return false;
    }
}

bool RenderPDF::renderSession(HPDF_Doc& document, const PEL::SessionPtr& session)
{
    for (const auto& folderEntry : *session->getFolders()) {
        for (const auto& sheetEntry : *folderEntry.second->getWorksheets()) {
            if (!renderWorksheet(document, sheetEntry.second))
                return false;
        }
    }
    // PDF readers refuse a document of no pages: no file is better than that.
    if (HPDF_GetCurrentPage(document) == nullptr) {
        CORVANE_LOG(UTIL::logERROR) << "RenderPDF::saveAsPDF( ) - no sheet holds marks";
        return false;
    }
    return !libraryFailed(document);
}

bool RenderPDF::renderWorksheet(HPDF_Doc& document, const PEL::WorksheetPtr& worksheet)
{
    boost::recursive_mutex::scoped_lock lock(worksheet->m_mutex);
    const PEL::MarkSeqPtr marks = worksheet->getMarks();
    if (marks->empty())
        return true;
    HPDF_Page page = createWorksheet(document, worksheet);
    if (libraryFailed(document))
        return false;
    for (const PEL::MarkPtr& mark : *marks) {
        renderMark(page, worksheet, mark);
        if (libraryFailed(document))
            return false;
    }
    return true;
}

HPDF_Page RenderPDF::createWorksheet(HPDF_Doc& document, const PEL::WorksheetPtr& worksheet)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "RenderPDF::createWorksheet( HPDF_Doc&, const Corvane::PEL::WorksheetPtr& )";
    HPDF_Page page = HPDF_AddPage(document);
    const PEL::PaperInfoPtr paper = worksheet->getPaperInfo();
    HPDF_Page_SetWidth(page, dotsToPoints(paper->getWidth()));
    HPDF_Page_SetHeight(page, dotsToPoints(paper->getHeight()));
    const float width = HPDF_Page_GetWidth(page);

    HPDF_Font font = HPDF_GetFont(document, "Helvetica", nullptr);
    HPDF_Page_SetFontAndSize(page, font, C_NAME_SIZE);
    const char* name = worksheet->getId().c_str();
    const float nameWidth = HPDF_Page_TextWidth(page, name);
    showText(page, width - nameWidth - C_NAME_MARGIN, C_NAME_MARGIN, name);

    HPDF_Page_SetFontAndSize(page, font, C_ATTRIBUTION_SIZE);
    const float lineWidth = HPDF_Page_TextWidth(page, C_ATTRIBUTION);
    showText(page, (width - lineWidth) * 0.5f, C_ATTRIBUTION_BASE, C_ATTRIBUTION);

    HPDF_Page_SetFontAndSize(page, font, C_LAST_FONT_SIZE);
    return page;
}

void RenderPDF::renderMark(HPDF_Page& page, const PEL::WorksheetPtr&, const PEL::MarkPtr& mark)
{
    CORVANE_LOG(UTIL::logTRACE) << "RenderPDF::renderMark( HPDF_Page&, const "
                                   "Corvane::PEL::WorksheetPtr&, const Corvane::PEL::MarkPtr& )";
    const PEL::Colour colour = mark->getColour();
    HPDF_Page_SetLineWidth(page, C_LINE_WIDTH);
    HPDF_Page_SetRGBStroke(page, static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
                           static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                           static_cast<float>(colour & 0xFF) / 255.0f);
    HPDF_Page_SetLineCap(page, HPDF_ROUND_END);
    HPDF_Page_SetLineJoin(page, HPDF_ROUND_JOIN);

    boost::recursive_mutex::scoped_lock lock(mark->m_mutex);
    const PEL::PointSeq& points = mark->getPoints();
    if (points.empty())
        return;
    const float height = HPDF_Page_GetHeight(page);
    HPDF_Page_MoveTo(page, dotsToPoints(points.front().x()),
                     height - dotsToPoints(points.front().y()));
    // Starting with a zero-length segment makes a one-point mark a round dot.
    for (const PEL::Point& p : points)
        HPDF_Page_LineTo(page, dotsToPoints(p.x()), height - dotsToPoints(p.y()));
    HPDF_Page_Stroke(page);
}

}  // namespace HOST
}  // namespace Corvane
