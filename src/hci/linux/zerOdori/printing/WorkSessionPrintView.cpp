/*
 * Extends the single-sheet print view to a list: the base class's page loop calls rectForPage(),
 * which notes the page, and then asks sheetOfPage() which sheet to draw. The number of pages is
 * fixed at construction.
 */
#include "zerOdori/printing/WorkSessionPrintView.h"

#include "zerOdori/widgets/TextConversions.h"

#include "common/util/Log.h"
#include "facade/Model.h"

#include <QFile>
#include <QFileInfo>

namespace Corvane {
namespace HCI {

WorkSessionPrintView::WorkSessionPrintView(const HOST::WorksheetIdSeqPtr& worksheets)
    : WorksheetPrinterView(QString(), C_LABEL_SIZE), m_worksheetslist(worksheets)
{
    CORVANE_ASSERT(worksheets.get() != 0 && !worksheets->empty());
    m_totalPages = static_cast<int>(worksheets->size());
}

int WorkSessionPrintView::pageCount() const
{
    return m_totalPages;
}

QRectF WorkSessionPrintView::rectForPage(int page)
{
    m_currentPage = page;
    return WorksheetPrinterView::rectForPage(page);
}

int WorkSessionPrintView::currentPage() const
{
    return m_currentPage;
}

QString WorkSessionPrintView::jobTitle() const
{
    // The session keeps its path as file system bytes, so it is decoded before the last component
    // is taken.
    const std::string path = FACADE::Model::getInstance()->getSession()->getPathname();
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
}

QString WorkSessionPrintView::sheetOfPage(int page) const
{
    CORVANE_ASSERT(page >= 1 && page <= m_totalPages);
    // Pages count from 1 and the list from 0: page 3 is at(2).
    return convertUnmanagedStringToManagedString(m_worksheetslist->at(page - 1));
}

}  // namespace HCI
}  // namespace Corvane
