#pragma once

#include "common/pel/Mark.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "common/util/Export.h"
#include "host/FileResult.h"
#include "host/ModelMgr.h"

#include <hpdf.h>

#include <string>

namespace Corvane {
namespace HOST {

// The session as a PDF document: one page for each sheet that holds marks,
// each page the sheet's size, the marks stroked in their colours.
class CORVANE_EXPORT RenderPDF {
public:
    virtual ~RenderPDF();

    // Writes the open session of the model manager to path, replacing the
    // file there only once the whole document is written (AtomicFileTarget).
    // False after one error line when no sheet holds marks (nothing is written
    // then), the document cannot be made or written or the PDF library reports
    // an error; every lock taken is released and the session is not changed.
    // The outcome, and why it failed, goes into result when one is given.
    static bool saveAsPDF(const ModelMgrPtr& modelMgr, const std::string& path,
                          FileResult* result = nullptr);

    static HPDF_Page createWorksheet(HPDF_Doc& document, const PEL::WorksheetPtr& worksheet);
    static void renderMark(HPDF_Page& page, const PEL::WorksheetPtr& worksheet,
                           const PEL::MarkPtr& mark);
    // Sheet units (0.3 mm) to PDF points.
    static float dotsToPoints(int dots);
    static void HPDF_STDCALL errorHandler(HPDF_STATUS errorNo, HPDF_STATUS detailNo,
                                          void* userData);

    // The line at the foot of every page.
    static const char* const C_ATTRIBUTION;

private:
    RenderPDF() = delete;
    // Draws every sheet with marks; false as soon as the library reported an
    // error, and when there was no sheet to draw.
    static bool renderSession(HPDF_Doc& document, const PEL::SessionPtr& session);
    static bool renderWorksheet(HPDF_Doc& document, const PEL::WorksheetPtr& worksheet);
    // reportedError: the errno the error handler kept, 0 for none.
    static bool writeFile(HPDF_Doc document, const std::string& path, const int& reportedError,
                          FileResult& outcome);
};

}  // namespace HOST
}  // namespace Corvane
