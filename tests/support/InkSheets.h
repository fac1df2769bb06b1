#pragma once

// Sheets full of ink for the benchmarks and CorvaneAppSim, put into the open
// session: handwriting-like strokes of 50 points (a random start, then short
// random steps, in the pens' four inks), and dense scribbles. fourFull() and
// scribbles() make their sheets the most recently written ones, so a page
// opened next shows them.

#include "common/pel/Folder.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "facade/Model.h"
#include "host/PaperMgr.h"

#include <boost/thread/locks.hpp>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Corvane {
namespace TEST {

struct InkSheets {
    static const int C_POINTS_PER_MARK = 50;

    static PEL::FolderPtr folder()
    {
        return FACADE::Model::getInstance()->getSession()->getFolders()->at("default");
    }

    // Later than every sheet stamped before.
    static void stampNewest(const PEL::WorksheetPtr& sheet)
    {
        static std::time_t clock = 1000;
        sheet->setLastEventTime(++clock);
    }

    static PEL::WorksheetPtr sheetOf(const std::string& id)
    {
        const PEL::FolderPtr f = folder();
        boost::lock_guard<boost::recursive_mutex> lock(f->m_mutex);
        const auto found = f->getWorksheets()->find(id);
        return found == f->getWorksheets()->end() ? PEL::WorksheetPtr() : found->second;
    }

    static PEL::WorksheetPtr newSheet(const std::string& id)
    {
        const auto sheet = std::make_shared<PEL::Worksheet>(id);
        sheet->setPaperInfo(HOST::PaperMgr::getInstance()->findPaperInfo(id));
        const PEL::FolderPtr f = folder();
        boost::lock_guard<boost::recursive_mutex> lock(f->m_mutex);
        (*f->getWorksheets())[id] = sheet;
        return sheet;
    }

    // The sheet of that id with `marks` strokes (made once; the paper of the
    // id's pad).
    static PEL::WorksheetPtr full(const std::string& id, int marks)
    {
        if (PEL::WorksheetPtr sheet = sheetOf(id)) {
            return sheet;
        }
        const PEL::WorksheetPtr sheet = newSheet(id);
        std::mt19937 random(20240601 + static_cast<unsigned>(id.back()));
        std::uniform_int_distribution<int32_t> startX(0, 2120);
        std::uniform_int_distribution<int32_t> startY(0, 2999);
        std::uniform_int_distribution<int32_t> step(-4, 4);
        const PEL::Colour inks[] = {0xFF0000FF, 0xFFFF0000, 0xFF00FF00, 0xFF000000};
        for (int m = 0; m < marks; ++m) {
            auto mark = std::make_shared<PEL::Mark>(1 + m % 4);
            mark->setColour(inks[m % 4]);
            int32_t x = startX(random);
            int32_t y = startY(random);
            for (int p = 0; p < C_POINTS_PER_MARK; ++p) {
                mark->addPoint(PEL::Point(x, y));
                x = std::clamp(x + step(random), 0, 2120);
                y = std::clamp(y + step(random), 0, 2999);
            }
            sheet->addMark(mark);
        }
        return sheet;
    }

    // Four sheets of `marks` strokes each, now the newest four; their ids,
    // the newest first.
    static std::vector<std::string> fourFull(int marks)
    {
        const char pad = marks >= 10000 ? 'A' : 'B';
        std::vector<std::string> ids;
        for (int i = 4; i >= 1; --i) {
            const std::string id = std::string(1, pad) + " " + std::to_string(i);
            stampNewest(full(id, marks));
            ids.insert(ids.begin(), id);
        }
        return ids;
    }

    // A sheet of two dense scribbles (zig-zags filling a block) of 20,000
    // points each, now the newest; its id.
    static std::string scribbles()
    {
        const std::string id = "C 1";
        PEL::WorksheetPtr sheet = sheetOf(id);
        if (!sheet) {
            sheet = newSheet(id);
            for (int m = 0; m < 2; ++m) {
                auto mark = std::make_shared<PEL::Mark>(1);
                mark->setColour(m == 0 ? 0xFF0000FF : 0xFFFF0000);
                for (int p = 0; p < 20000; ++p) {
                    const int32_t row = p / 2;
                    mark->addPoint(PEL::Point(p % 2 == 0 ? 200 + m * 900 : 1000 + m * 900,
                                              300 + (row * 7) % 1200 + m * 1400));
                }
                sheet->addMark(mark);
            }
        }
        stampNewest(sheet);
        return id;
    }

    static PEL::MarkPtr firstSelected(const std::string& id)
    {
        const PEL::WorksheetPtr sheet = sheetOf(id);
        boost::lock_guard<boost::recursive_mutex> lock(sheet->m_mutex);
        for (const PEL::MarkPtr& mark : *sheet->getMarks()) {
            if (mark->isSelected()) {
                return mark;
            }
        }
        return sheet->getMarks()->front();
    }
};

}  // namespace TEST
}  // namespace Corvane
