#include "host/SessionImage.h"

#include "common/pel/Folder.h"
#include "common/pel/Mark.h"
#include "common/pel/PenConfig.h"
#include "common/pel/PenLastMark.h"
#include "common/pel/PenState.h"
#include "common/pel/WorkSheet.h"
#include "common/util/Log.h"

#include <boost/thread/recursive_mutex.hpp>

namespace Corvane {
namespace HOST {

SessionImage::SessionImage(const PEL::Session& session)
    : m_updated(session.isUpdated()),
      m_metadata(copyOf(*session.getMetadata())),
      m_pens(copyOf(*session.getPens())),
      m_folders(imageOf(*session.getFolders()))
{
    CORVANE_LOG(UTIL::logCTOR) << "SessionImage::SessionImage( const Corvane::PEL::Session& )";
}

PEL::MetadataPtr SessionImage::copyOf(const PEL::MetadataMap& metadata)
{
    CORVANE_LOG(UTIL::logTRACE) << "SessionImage::copyOf( const Corvane::PEL::MetadataMap& )";
    const auto copy = std::make_shared<PEL::MetadataMap>();
    for (const auto& entry : metadata) {
        CORVANE_ASSERT(entry.second.get() != 0);
        copy->emplace_hint(copy->end(), entry.first,
                           std::make_shared<PEL::MetadataItem>(*entry.second));
    }
    return copy;
}

PEL::PenMapPtr SessionImage::copyOf(const PEL::PenMap& pens)
{
    CORVANE_LOG(UTIL::logTRACE) << "SessionImage::copyOf( const Corvane::PEL::PenMap& )";
    const auto copies = std::make_shared<PEL::PenMap>();
    for (const auto& entry : pens) {
        CORVANE_ASSERT(entry.second.get() != 0);
        const PEL::Pen& pen = *entry.second;
        CORVANE_ASSERT(pen.getPenConfig() && pen.getPenState() && pen.getPenLastMark());
        const auto copy = std::make_shared<PEL::Pen>(pen.getId());
        copy->setLastEventTime(pen.getLastEventTime());
        copy->setPenConfig(std::make_shared<PEL::PenConfig>(*pen.getPenConfig()));
        copy->setPenState(std::make_shared<PEL::PenState>(*pen.getPenState()));
        // Without the open mark: the file holds only where the pen was.
        const PEL::PenLastMarkPtr record = pen.getPenLastMark();
        copy->setPenLastMark(std::make_shared<PEL::PenLastMark>(
            record->getWorksheetId(), record->getUp(), record->getP(), PEL::MarkPtr()));
        copies->emplace_hint(copies->end(), entry.first, copy);
    }
    return copies;
}

std::vector<SessionImage::Folder> SessionImage::imageOf(const PEL::FolderMap& folders)
{
    CORVANE_LOG(UTIL::logTRACE) << "SessionImage::imageOf( const Corvane::PEL::FolderMap& )";
    std::vector<Folder> images;
    images.reserve(folders.size());
    for (const auto& entry : folders) {
        CORVANE_ASSERT(entry.second.get() != 0);
        const PEL::Folder& folder = *entry.second;
        Folder image{folder.getId(), copyOf(*folder.getMetadata()), {}};
        image.worksheets.reserve(folder.getWorksheets()->size());
        for (const auto& sheet : *folder.getWorksheets()) {
            CORVANE_ASSERT(sheet.second.get() != 0);
            image.worksheets.push_back(imageOf(*sheet.second));
        }
        images.push_back(std::move(image));
    }
    return images;
}

SessionImage::Worksheet SessionImage::imageOf(const PEL::Worksheet& worksheet)
{
    CORVANE_LOG(UTIL::logTRACE) << "SessionImage::imageOf( const Corvane::PEL::Worksheet& )";
    Worksheet image{
        worksheet.getId(), worksheet.getLastEventTime(), copyOf(*worksheet.getMetadata()), {}};
    // One consistent list of marks, whatever the editor does meanwhile.
    boost::recursive_mutex::scoped_lock lock(worksheet.m_mutex);
    const PEL::MarkSeqPtr marks = worksheet.getMarks();
    image.marks.reserve(marks->size());
    for (const PEL::MarkPtr& mark : *marks) {
        CORVANE_ASSERT(mark.get() != 0);
        image.marks.push_back(Mark{mark->getPenId(), mark->getColour(), mark->sharePoints()});
    }
    return image;
}

}  // namespace HOST
}  // namespace Corvane
