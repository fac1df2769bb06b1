/*
 * Builds a picture of a session that can be written out later, apart from the session's own
 * objects. Metadata and pens are copied anew for each image, while folders are walked down to the
 * marks of their worksheets. A sheet's list of marks is taken over from an earlier image when the
 * sheet has not changed since, and otherwise read under the sheet's lock. The earlier image is
 * needed only during construction, because shared lists are held by shared pointers. Finding a
 * sheet in it relies on folders and worksheets being in ascending order of id.
 */
#include "host/SessionImage.h"

#include "common/pel/Folder.h"
#include "common/pel/Mark.h"
#include "common/pel/PenConfig.h"
#include "common/pel/PenLastMark.h"
#include "common/pel/PenState.h"
#include "common/pel/WorkSheet.h"
#include "common/util/Log.h"

#include <boost/thread/recursive_mutex.hpp>

#include <algorithm>

namespace Corvane {
namespace HOST {

// Only the marks of a sheet are read under a lock here. The maps of the session are walked without
// one, so they must not change during construction, and none of them may be null.
SessionImage::SessionImage(const PEL::Session& session, const SessionImage* earlier)
    : m_updated(session.isUpdated()),
      m_metadata(copyOf(*session.getMetadata())),
      m_pens(copyOf(*session.getPens())),
      m_folders(imageOf(*session.getFolders(), earlier))
{
    CORVANE_LOG(UTIL::logCTOR)
        << "SessionImage::SessionImage( const Corvane::PEL::Session&, const SessionImage* )";
}

PEL::MetadataPtr SessionImage::copyOf(const PEL::MetadataMap& metadata)
{
    CORVANE_LOG(UTIL::logTRACE) << "SessionImage::copyOf( const Corvane::PEL::MetadataMap& )";
    const auto copy = std::make_shared<PEL::MetadataMap>();
    for (const auto& entry : metadata) {
        CORVANE_ASSERT(entry.second.get() != 0);
        // The item is copied, not just its pointer, so a later edit in the session does not reach
        // the image. The source is walked in key order, so each entry belongs at the end, and the
        // hint spares a search.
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
        // Built up part by part, because a pen holds its parts by pointer and sharing them would
        // let later reports show in the image. Anything further of a pen that the file is to hold
        // must be copied here too.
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

std::vector<SessionImage::Folder> SessionImage::imageOf(const PEL::FolderMap& folders,
                                                        const SessionImage* earlier)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "SessionImage::imageOf( const Corvane::PEL::FolderMap&, const SessionImage* )";
    std::vector<Folder> images;
    images.reserve(folders.size());
    for (const auto& entry : folders) {
        CORVANE_ASSERT(entry.second.get() != 0);
        const PEL::Folder& folder = *entry.second;
        // A folder that the earlier image does not know gives null, and all its sheets are then
        // read anew. The same goes for a sheet that now lies in another folder.
        const Folder* before = earlier ? find(earlier->m_folders, folder.getId()) : nullptr;
        Folder image{folder.getId(), copyOf(*folder.getMetadata()), {}};
        image.worksheets.reserve(folder.getWorksheets()->size());
        for (const auto& sheet : *folder.getWorksheets()) {
            CORVANE_ASSERT(sheet.second.get() != 0);
            image.worksheets.push_back(imageOf(sheet.second, before));
        }
        images.push_back(std::move(image));
    }
    return images;
}

SessionImage::Worksheet SessionImage::imageOf(const PEL::WorksheetPtr& worksheet,
                                              const Folder* earlier)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "SessionImage::imageOf( const Corvane::PEL::WorksheetPtr&, const Folder* )";
    // Only the marks can come from the earlier image; the id, the time and the metadata are taken
    // afresh each time.
    return Worksheet{worksheet->getId(), worksheet->getLastEventTime(),
                     copyOf(*worksheet->getMetadata()), marksOf(worksheet, earlier)};
}

std::shared_ptr<const SessionImage::SheetMarks> SessionImage::marksOf(
    const PEL::WorksheetPtr& worksheet, const Folder* earlier)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "SessionImage::marksOf( const Corvane::PEL::WorksheetPtr&, const Folder* )";
    // Read before the sheet is looked at: a change made meanwhile moves it on.
    const uint64_t stamp = worksheet->getChanges().stamp();
    const Worksheet* before = earlier ? find(earlier->worksheets, worksheet->getId()) : nullptr;
    // An equal id and stamp are not enough, since another session can have a sheet with the same
    // ones: it must be the very same object. For a sheet that is gone, lock() gives null, which
    // never matches.
    if (before && before->marks->stamp == stamp && before->marks->sheet.lock() == worksheet)
        return before->marks;
    const auto image = std::make_shared<SheetMarks>();
    image->sheet = worksheet;
    // A change between reading the stamp and taking the lock leaves newer marks under an older
    // stamp. The next image then finds the stamps unequal and reads the sheet again: one list too
    // many, but never an outdated one.
    image->stamp = stamp;
    // One consistent list of marks, whatever the editor does meanwhile.
    boost::recursive_mutex::scoped_lock lock(worksheet->m_mutex);
    const PEL::MarkSeqPtr marks = worksheet->getMarks();
    image->marks.reserve(marks->size());
    for (const PEL::MarkPtr& mark : *marks) {
        CORVANE_ASSERT(mark.get() != 0);
        // Pen id and colour are kept by value and the points by the pointer sharePoints() gives,
        // so the image does not hold the mark itself.
        image->marks.push_back(Mark{mark->getPenId(), mark->getColour(), mark->sharePoints()});
    }
    return image;
}

const SessionImage::Folder* SessionImage::find(const std::vector<Folder>& folders,
                                               const PEL::FolderId& id)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "SessionImage::find( const std::vector<Folder>&, const Corvane::PEL::FolderId& )";
    const auto found =
        std::lower_bound(folders.begin(), folders.end(), id,
                         [](const Folder& f, const PEL::FolderId& i) { return f.id < i; });
    // lower_bound() gives the first id not below the one sought: with "A" and "C", a search for
    // "B" stops at "C", and the comparison turns that into null. The pointer returned leads into
    // the vector and lasts only as long as it does.
    return found != folders.end() && found->id == id ? &*found : nullptr;
}

const SessionImage::Worksheet* SessionImage::find(const std::vector<Worksheet>& worksheets,
                                                  const PEL::WorksheetId& id)
{
    CORVANE_LOG(UTIL::logTRACE) << "SessionImage::find( const std::vector<Worksheet>&, const "
                                   "Corvane::PEL::WorksheetId& )";
    // The ids compare as text, so "A 10" comes before "A 2". The worksheets must stand in just
    // this order, which imageOf() takes from the folder's map.
    const auto found =
        std::lower_bound(worksheets.begin(), worksheets.end(), id,
                         [](const Worksheet& w, const PEL::WorksheetId& i) { return w.id < i; });
    return found != worksheets.end() && found->id == id ? &*found : nullptr;
}

}  // namespace HOST
}  // namespace Corvane
