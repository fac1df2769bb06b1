#pragma once

#include "common/pel/Geometry.h"
#include "common/pel/MetadataItem.h"
#include "common/pel/Pen.h"
#include "common/pel/Session.h"
#include "common/pel/Types.h"
#include "common/util/Export.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

namespace Corvane {
namespace PEL {
class Folder;
class Worksheet;
}  // namespace PEL

namespace HOST {

// What a session file holds of a session, taken at one moment and never
// changed after: the updated flag, the metadata, the pens, and the folders
// with their sheets and each sheet's marks in order. Metadata and pens are
// copies; a mark's points are the mark's own list, shared with it
// (Mark::sharePoints()), so that taking an image costs no copy of the points.
// Nothing in an image is written again: any thread may read it without a
// lock while the session goes on changing.
//
// Given an earlier image, a new one shares the marks of every sheet that has
// not changed since (the same sheet, its change record where it was, see
// PEL::SheetChanges): only the sheets that changed are walked, so an image
// taken before each edit costs about the edited sheet.
//
// Taken by a caller that holds the model lock; it takes each sheet's lock
// while it walks the sheet's marks, and each mark's while it takes its points.
class CORVANE_EXPORT SessionImage {
public:
    struct Mark {
        PEL::PenId penId;
        PEL::Colour colour;
        std::shared_ptr<const PEL::PointSeq> points;
    };
    // A sheet's marks in order, as they were at a stamp of its change record.
    struct SheetMarks {
        std::weak_ptr<PEL::Worksheet> sheet;
        uint64_t stamp;
        std::vector<Mark> marks;
    };
    struct Worksheet {
        PEL::WorksheetId id;
        std::time_t lastEventTime;
        PEL::MetadataPtr metadata;
        std::shared_ptr<const SheetMarks> marks;
    };
    struct Folder {
        PEL::FolderId id;
        PEL::MetadataPtr metadata;
        std::vector<Worksheet> worksheets;
    };

    explicit SessionImage(const PEL::Session& session, const SessionImage* earlier = nullptr);
    SessionImage(const SessionImage&) = delete;
    SessionImage& operator=(const SessionImage&) = delete;

    bool isUpdated() const { return m_updated; }
    const PEL::MetadataPtr& getMetadata() const { return m_metadata; }
    const PEL::PenMapPtr& getPens() const { return m_pens; }
    // In the session's order: by id.
    const std::vector<Folder>& getFolders() const { return m_folders; }

private:
    static PEL::MetadataPtr copyOf(const PEL::MetadataMap& metadata);
    static PEL::PenMapPtr copyOf(const PEL::PenMap& pens);
    static std::vector<Folder> imageOf(const PEL::FolderMap& folders, const SessionImage* earlier);
    static Worksheet imageOf(const PEL::WorksheetPtr& worksheet, const Folder* earlier);
    static std::shared_ptr<const SheetMarks> marksOf(const PEL::WorksheetPtr& worksheet,
                                                     const Folder* earlier);
    // The earlier image's record of that id; null when it has none.
    static const Folder* find(const std::vector<Folder>& folders, const PEL::FolderId& id);
    static const Worksheet* find(const std::vector<Worksheet>& worksheets,
                                 const PEL::WorksheetId& id);

    const bool m_updated;
    const PEL::MetadataPtr m_metadata;
    const PEL::PenMapPtr m_pens;
    const std::vector<Folder> m_folders;
};

typedef std::shared_ptr<const SessionImage> SessionImagePtr;

}  // namespace HOST
}  // namespace Corvane
