/*
 * Gives tests short helpers that fill the open session through the model manager and turn its
 * results into plain vectors. A test asks for a sheet, which brings in its folder on demand, then
 * puts strokes on it and reads back ids or marks. The checks inside the helpers are non-fatal, so
 * a failed one is recorded and the test runs on.
 */
#pragma once

#include "host/ModelMgr.h"
#include "host/PaperMgr.h"

#include "common/pel/Folder.h"
#include "common/pel/Mark.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "support/ModelMgrFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace Corvane {
namespace TEST {

// Builds sheets and strokes in the open session the way pen data would.
class SheetFixture : public ModelMgrTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the instance fetched next is the one in place after it.
        ModelMgrTest::SetUp();
        m_modelMgr = HOST::ModelMgr::getInstance();
    }

    // An id without a folder gets one inserted into the session, so sheet() can name a folder no
    // test has set up.
    PEL::FolderPtr folder(const PEL::FolderId& id = "default")
    {
        PEL::FolderPtr found = m_modelMgr->getFolder(id);
        if (!found) {
            found = std::make_shared<PEL::Folder>(id);
            m_modelMgr->getSession()->getFolders()->insert(std::make_pair(id, found));
        }
        return found;
    }

    // A sheet of the paper table, found or created, with its last event time.
    PEL::WorksheetPtr sheet(const PEL::WorksheetId& id, time_t lastEvent = 0,
                            const PEL::FolderId& folderId = "default")
    {
        const PEL::PaperInfoPtr paper = HOST::PaperMgr::getInstance()->findPaperInfo(id);
        EXPECT_TRUE(paper.get() != 0) << id;
        const PEL::WorksheetPtr worksheet = m_modelMgr->reqWorksheet(folder(folderId), id, paper);
        // Set on each call: asking for an existing sheet again without lastEvent puts its time
        // back to 0.
        worksheet->setLastEventTime(lastEvent);
        return worksheet;
    }

    static PEL::MarkPtr stroke(const PEL::WorksheetPtr& worksheet,
                               std::initializer_list<PEL::Point> points, PEL::PenId penId = 1)
    {
        const PEL::MarkPtr mark = std::make_shared<PEL::Mark>(penId);
        for (const PEL::Point& p : points) {
            mark->addPoint(p);
        }
        // Attached only once all points are in; an empty list still adds a mark, without points.
        worksheet->addMark(mark);
        return mark;
    }

    static std::vector<PEL::WorksheetId> ids(const HOST::WorksheetIdSeqPtr& seq)
    {
        EXPECT_TRUE(seq.get() != 0);
        // A null sequence has already failed the check above; the empty vector spares the caller a
        // null dereference.
        return seq ? *seq : std::vector<PEL::WorksheetId>();
    }

    static std::vector<PEL::MarkPtr> marks(const PEL::MarkSeqPtr& seq)
    {
        EXPECT_TRUE(seq.get() != 0);
        return seq ? std::vector<PEL::MarkPtr>(seq->begin(), seq->end())
                   : std::vector<PEL::MarkPtr>();
    }

    HOST::ModelMgrPtr m_modelMgr;
};

}  // namespace TEST
}  // namespace Corvane
