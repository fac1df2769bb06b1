#pragma once

// For the program's tests of the sheet views and the live pages: the
// AppFixture with sheets of the open session made directly (no pen needed),
// their last event time set, and marks added to them; a fresh session at the
// start, so a test program run on its own starts each test from an empty
// session. (SheetFixture builds sheets for the model manager's tests, without
// the host's threads.)

#include "support/AppFixture.h"

#include "common/pel/Folder.h"
#include "common/pel/Mark.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "facade/Control.h"
#include "facade/Model.h"
#include "host/PaperMgr.h"

#include <boost/thread/locks.hpp>

#include <QColor>
#include <QImage>

#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>

namespace Corvane {
namespace TEST {

class AppSheetFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        FACADE::Control::getInstance()->actionNewSession();
    }

    // The sheet of that name ("A 10", "V 1") in the open session, with its
    // paper; last written at `lastEvent`.
    PEL::WorksheetPtr addSheet(const std::string& name, std::time_t lastEvent = 0)
    {
        const PEL::FolderPtr folder =
            FACADE::Model::getInstance()->getSession()->getFolders()->at("default");
        const auto sheet = std::make_shared<PEL::Worksheet>(name);
        const PEL::PaperInfoPtr paper = HOST::PaperMgr::getInstance()->findPaperInfo(name);
        sheet->setPaperInfo(paper ? paper : std::make_shared<PEL::PaperInfo>());
        sheet->setLastEventTime(lastEvent);
        boost::lock_guard<boost::recursive_mutex> lock(folder->m_mutex);
        (*folder->getWorksheets())[name] = sheet;
        return sheet;
    }

    void removeSheet(const std::string& name)
    {
        const PEL::FolderPtr folder =
            FACADE::Model::getInstance()->getSession()->getFolders()->at("default");
        boost::lock_guard<boost::recursive_mutex> lock(folder->m_mutex);
        folder->getWorksheets()->erase(name);
    }

    static PEL::MarkPtr addMark(const PEL::WorksheetPtr& sheet, PEL::Colour colour,
                                std::initializer_list<std::pair<int32_t, int32_t>> points)
    {
        const auto mark = std::make_shared<PEL::Mark>(1);
        mark->setColour(colour);
        for (const auto& p : points) {
            mark->addPoint(PEL::Point(p.first, p.second));
        }
        sheet->addMark(mark);
        return mark;
    }

    // A colour's channels, to compare pixels without QColor's float noise.
    static std::string rgba(QRgb pixel)
    {
        return std::to_string(qRed(pixel)) + "," + std::to_string(qGreen(pixel)) + "," +
               std::to_string(qBlue(pixel)) + "," + std::to_string(qAlpha(pixel));
    }
};

}  // namespace TEST
}  // namespace Corvane
