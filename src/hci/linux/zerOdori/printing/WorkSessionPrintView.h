#pragma once

#include "zerOdori/printing/WorksheetPrinterView.h"

#include "host/WorksheetIdSeq.h"

namespace Corvane {
namespace HCI {

// Prints a list of sheets, one a page in the order of the list (the print
// command hands it the session's sheets, the most recently written first),
// each page's sheet as it is when that page is drawn. The label is 54 sheet
// units high, as on screen; the job is titled by the session file's name.
// Main thread only.
class WorkSessionPrintView : public WorksheetPrinterView {
    Q_OBJECT
public:
    // The list must not be empty (the print command prints nothing then).
    explicit WorkSessionPrintView(const HOST::WorksheetIdSeqPtr& worksheets);

    int pageCount() const override;
    // Records the page asked for.
    QRectF rectForPage(int page) override;
    // The page asked for last, from 1; 0 before the first.
    int currentPage() const;

protected:
    // The last component of the session's path name.
    QString jobTitle() const override;
    QString sheetOfPage(int page) const override;

private:
    HOST::WorksheetIdSeqPtr m_worksheetslist;
    int m_totalPages = 0;
    int m_currentPage = 0;
};

}  // namespace HCI
}  // namespace Corvane
