#pragma once

#include "zerOdori/sheets/WorksheetRendererView.h"

#include <QRectF>
#include <QString>

#include <vector>

class QPainter;
class QPrinter;

namespace Corvane {
namespace HCI {

// Prints sheets through the platform's printing, one sheet a page. A page
// carries the sheet's picture as a sheet view shows it (a white sheet, every
// mark in its colour, the label with the pad icon in its bottom-right corner)
// without the frame. It is drawn as vectors with the printer's own painter at
// the printer's resolution, and the sheet keeps its proportions: it is scaled
// to fit the printable area and centred in it.
//
// A view is made in code for one job and dropped after it; it is never shown
// and starts no timer. This class prints one sheet, its label 18 sheet units
// high; WorkSessionPrintView prints a list of sheets.
//
// A job: print() shows the print panel, then knowsPageRange() takes the
// printable area, and every page chosen in the panel (its range and order)
// is asked for with rectForPage() and drawn with drawPage(). A sheet that has
// left the session by then prints a blank page.
//
// A job printed to a file is told and kept like an export: the document is
// printed into memory (Platform::MemoryFile), checked to be a whole PDF,
// then written whole through the atomic target (Platform::WholeFile) off the
// window's thread, so that a full disk or a refused write leaves an older
// file of that name as it was, and the outcome says why. A job for a printer
// goes to the printer as it is.
//
// A job of many pages keeps the window alive: it repaints between pages, and
// a busy indicator shows once the job takes longer than half a second
// (Platform::BusyIndicator).
//
// Locks: drawing a page holds the sheet's lock, then each mark's, as a sheet
// view's drawing does, and asks the facade nothing meanwhile. Main thread only.
class WorksheetPrinterView : public WorksheetRendererView {
    Q_OBJECT
public:
    static constexpr int C_LABEL_SIZE_ONE_SHEET = 18;

    explicit WorksheetPrinterView(const QString& worksheetId);

    // How a job ended.
    struct Outcome {
        enum Kind { Printed, Cancelled, Failed };
        Kind kind = Cancelled;
        // The file printed to; empty for a printer.
        QString file;
        // Why the file could not be written; 0 when the system did not
        // refuse (the document did not come out whole).
        int systemError = 0;
    };

    // Shows the print panel, which offers a file in `fileFolder` when
    // printing to a file, and prints. Failed also when the printer could not
    // start.
    Outcome print(QWidget* parent, const QString& fileFolder);

    // The number of pages of the job.
    virtual int pageCount() const;
    // Takes the printable area of the printer's paper as the page rectangle
    // (in the painter's coordinates: its origin is the area's top-left corner).
    void knowsPageRange(const QPrinter& printer);
    // The page rectangle, whatever the page.
    virtual QRectF rectForPage(int page);
    const QRectF& pageRect() const;

    // The zoom that fits the sheet into the page rectangle.
    void autoZoom() override;
    // Nothing: the job draws no image and the view keeps its size.
    void setScale() override;
    // Where the sheet lands on the page at the zoom: centred in the page
    // rectangle.
    QRectF sheetRect() const;

    // The pages to print, in print order: the panel's range within 1 to
    // count (all of them without a range), last first when asked so.
    static std::vector<int> pagesToPrint(const QPrinter& printer, int count);

protected:
    WorksheetPrinterView(const QString& worksheetId, int labelSize);

    // The job's title; empty here.
    virtual QString jobTitle() const;
    // The id of the sheet a page shows.
    virtual QString sheetOfPage(int page) const;
    void drawPage(QPainter& painter, int page);

    QRectF m_pageRect;

private:
    // Every page chosen in the panel; false when the printer did not start or end.
    bool printPages(QPrinter& printer, QWidget* parent);
    Outcome printToFile(QPrinter& printer, QWidget* parent);
};

}  // namespace HCI
}  // namespace Corvane
