/*
 * Runs a print job from the panel to the finished output. A printer gets its pages directly, while
 * a file is first drawn into memory, checked and only then written to disk. Both ways share
 * printPages(), which measures the paper, picks the pages and draws each one scaled and centred.
 * Subclasses change the job through the virtual page count, title and sheet lookup, and drawing
 * goes through the members m_pageRect, m_size and m_zoom, which must be set in that order.
 */
#include "zerOdori/printing/WorksheetPrinterView.h"

#include "zerOdori/platform/BusyIndicator.h"
#include "zerOdori/platform/LongOperation.h"
#include "zerOdori/platform/MemoryFile.h"
#include "zerOdori/platform/PrintPanel.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/platform/WholeFile.h"

#include "common/util/Log.h"

#include <QPainter>
#include <QPrinter>

#include <boost/thread/locks.hpp>

#include <algorithm>

namespace Corvane {
namespace HCI {

WorksheetPrinterView::WorksheetPrinterView(const QString& worksheetId)
    : WorksheetPrinterView(worksheetId, C_LABEL_SIZE_ONE_SHEET)
{
}

WorksheetPrinterView::WorksheetPrinterView(const QString& worksheetId, int labelSize)
{
    setM_worksheetId(worksheetId);
    setupDrawing(labelSize);
}

namespace {

// What a PDF writer that finished leaves: the header first, the end-of-file
// marker last. A write that failed on the way leaves no marker at the end.
bool isWholePdf(const QByteArray& document)
{
    // The end is trimmed because a line break may follow the marker. An empty document fails here
    // too, which is how a failed print is caught in printToFile().
    return document.startsWith("%PDF-") && document.trimmed().endsWith("%%EOF");
}

}  // namespace

WorksheetPrinterView::Outcome WorksheetPrinterView::print(QWidget* parent,
                                                          const QString& fileFolder)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobTitle());
    if (!Platform::PrintPanel::exec(parent, printer, pageCount(), fileFolder)) {
        return Outcome();
    }
    // An output file name is set only when the user chose to print to a file.
    if (!printer.outputFileName().isEmpty()) {
        return printToFile(printer, parent);
    }
    Outcome outcome;
    outcome.kind = printPages(printer, parent) ? Outcome::Printed : Outcome::Failed;
    return outcome;
}

WorksheetPrinterView::Outcome WorksheetPrinterView::printToFile(QPrinter& printer, QWidget* parent)
{
    Outcome outcome;
    // Failed stands until the last step has succeeded, so each early return reports a failure.
    outcome.kind = Outcome::Failed;
    outcome.file = printer.outputFileName();
    const Platform::MemoryFile memory;
    if (memory.error() != 0) {
        outcome.systemError = memory.error();
        return outcome;
    }
    // The printer is pointed at the memory file for the drawing only; the user's name is put back
    // afterwards, whether or not the pages came out.
    printer.setOutputFileName(memory.name());
    const bool printed = printPages(printer, parent);
    printer.setOutputFileName(outcome.file);
    const QByteArray document = printed ? memory.bytes() : QByteArray();
    if (!isWholePdf(document)) {
        CORVANE_LOG(UTIL::logERROR) << "WorksheetPrinterView::print the document for "
                                    << outcome.file.toStdString() << " did not come out whole";
        return outcome;
    }
    // The work writes into outcome by reference, and its result is read as soon as run() returns.
    Platform::LongOperation::run(parent, Platform::Texts::text("96034"), [&] {
        outcome.systemError = Platform::WholeFile::write(outcome.file, document);
    });
    if (outcome.systemError == 0) {
        outcome.kind = Outcome::Printed;
    }
    return outcome;
}

bool WorksheetPrinterView::printPages(QPrinter& printer, QWidget* parent)
{
    knowsPageRange(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        CORVANE_LOG(UTIL::logERROR) << "WorksheetPrinterView::print the printer did not start";
        return false;
    }
    // Pages are drawn here, with widgets; the window repaints between them.
    Platform::BusyIndicator busy(parent, Platform::Texts::text("96034"));
    bool firstPage = true;
    for (int page : pagesToPrint(printer, pageCount())) {
        busy.turnEventLoop();
        // Starting the painter already opened the first page, so a new one is begun only between
        // pages; otherwise the job would start with a blank sheet.
        if (!firstPage) {
            printer.newPage();
        }
        firstPage = false;
        // Called for its effect: an override may record the page here before it is drawn.
        rectForPage(page);
        drawPage(painter, page);
    }
    // Ending the painter finishes the job, so its result decides whether the printing succeeded.
    return painter.end();
}

int WorksheetPrinterView::pageCount() const
{
    return 1;
}

void WorksheetPrinterView::knowsPageRange(const QPrinter& printer)
{
    // Only the size is kept: the painter's origin is already the corner of the printable area, so
    // adding the margins again would shift the page.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    m_pageRect = QRectF(0, 0, printable.width(), printable.height());
}

QRectF WorksheetPrinterView::rectForPage(int)
{
    return m_pageRect;
}

const QRectF& WorksheetPrinterView::pageRect() const
{
    return m_pageRect;
}

void WorksheetPrinterView::autoZoom()
{
    const float zh = static_cast<float>(m_pageRect.height() / m_size.height());
    const float zw = static_cast<float>(m_pageRect.width() / m_size.width());
    // The smaller factor lets the whole sheet fit. A 4000 by 6000 page and a 1000 by 2000 sheet
    // give zh 3 and zw 4, so the zoom is 3.
    m_zoom = zh <= zw ? zh : zw;
}

void WorksheetPrinterView::setScale() {}

QRectF WorksheetPrinterView::sheetRect() const
{
    const QSizeF size = m_size * m_zoom;
    // Centres the scaled sheet: with the zoom of 3 it is 3000 by 6000 on a 4000 by 6000 page, so
    // it starts at x 500, y 0.
    return QRectF(m_pageRect.x() + (m_pageRect.width() - size.width()) / 2,
                  m_pageRect.y() + (m_pageRect.height() - size.height()) / 2, size.width(),
                  size.height());
}

std::vector<int> WorksheetPrinterView::pagesToPrint(const QPrinter& printer, int count)
{
    int first = 1;
    int last = count;
    // A first page of 0 means that no range was set, and all pages are taken. With 5 pages, a
    // range of 3 to 9 is cut to 3, 4, 5, and one of 7 to 9 gives an empty list.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    std::vector<int> pages;
    for (int page = first; page <= last; ++page) {
        pages.push_back(page);
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst) {
        // Reversed after the range is cut, so 3, 4, 5 prints as 5, 4, 3.
        std::reverse(pages.begin(), pages.end());
    }
    return pages;
}

QString WorksheetPrinterView::jobTitle() const
{
    return QString();
}

QString WorksheetPrinterView::sheetOfPage(int) const
{
    return m_worksheetId;
}

void WorksheetPrinterView::drawPage(QPainter& painter, int page)
{
    setM_worksheetId(sheetOfPage(page));
    const PEL::WorksheetPtr sheet = getWorksheet();
    // A page whose sheet is not found stays blank, and the job goes on.
    if (!sheet) {
        return;
    }
    setPaperInfo();
    // Must come before sheetRect(), which uses the zoom worked out here.
    autoZoom();
    const QRectF target = sheetRect();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(m_zoom, m_zoom);
    // Set after the scaling, so the clip is in sheet units and keeps marks from running past the
    // sheet's edge.
    painter.setClipRect(QRectF(QPointF(0, 0), m_size));
    painter.setRenderHint(QPainter::Antialiasing, true);
    renderWorkSheetLabel(painter);
    {
        // Held while the marks are fetched and drawn, so that a thread taking the same mutex
        // cannot change them halfway through the page.
        boost::lock_guard<boost::recursive_mutex> lock(sheet->m_mutex);
        const PEL::MarkSeqPtr marks = sheet->getMarks();
        if (marks) {
            renderMarks(painter, marks);
        }
    }
    painter.restore();
}

}  // namespace HCI
}  // namespace Corvane
