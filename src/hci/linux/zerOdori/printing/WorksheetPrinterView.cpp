#include "zerOdori/printing/WorksheetPrinterView.h"

#include "zerOdori/platform/BusyIndicator.h"
#include "zerOdori/platform/PrintPanel.h"
#include "zerOdori/platform/Texts.h"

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

bool WorksheetPrinterView::print(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobTitle());
    if (!Platform::PrintPanel::exec(parent, printer, pageCount())) {
        return false;
    }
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
        if (!firstPage) {
            printer.newPage();
        }
        firstPage = false;
        rectForPage(page);
        drawPage(painter, page);
    }
    return painter.end();
}

int WorksheetPrinterView::pageCount() const
{
    return 1;
}

void WorksheetPrinterView::knowsPageRange(const QPrinter& printer)
{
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
    m_zoom = zh <= zw ? zh : zw;
}

void WorksheetPrinterView::setScale() {}

QRectF WorksheetPrinterView::sheetRect() const
{
    const QSizeF size = m_size * m_zoom;
    return QRectF(m_pageRect.x() + (m_pageRect.width() - size.width()) / 2,
                  m_pageRect.y() + (m_pageRect.height() - size.height()) / 2, size.width(),
                  size.height());
}

std::vector<int> WorksheetPrinterView::pagesToPrint(const QPrinter& printer, int count)
{
    int first = 1;
    int last = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    std::vector<int> pages;
    for (int page = first; page <= last; ++page) {
        pages.push_back(page);
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst) {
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
    if (!sheet) {
        return;
    }
    setPaperInfo();
    autoZoom();
    const QRectF target = sheetRect();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(m_zoom, m_zoom);
    painter.setClipRect(QRectF(QPointF(0, 0), m_size));
    painter.setRenderHint(QPainter::Antialiasing, true);
    renderWorkSheetLabel(painter);
    {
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
