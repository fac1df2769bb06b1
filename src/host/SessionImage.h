#pragma once

#include "common/pel/Geometry.h"
#include "common/pel/MetadataItem.h"
#include "common/pel/Pen.h"
#include "common/pel/Session.h"
#include "common/pel/Types.h"
#include "common/util/Export.h"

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
// Taken by a caller that holds the model lock; it takes each sheet's lock
// while it walks the sheet's marks, and each mark's while it takes its points.
class CORVANE_EXPORT SessionImage {
public:
    struct Mark {
        PEL::PenId penId;
        PEL::Colour colour;
        std::shared_ptr<const PEL::PointSeq> points;
    };
    struct Worksheet {
        PEL::WorksheetId id;
        std::time_t lastEventTime;
        PEL::MetadataPtr metadata;
        std::vector<Mark> marks;
    };
    struct Folder {
        PEL::FolderId id;
        PEL::MetadataPtr metadata;
        std::vector<Worksheet> worksheets;
    };

    explicit SessionImage(const PEL::Session& session);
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
    static std::vector<Folder> imageOf(const PEL::FolderMap& folders);
    static Worksheet imageOf(const PEL::Worksheet& worksheet);

    const bool m_updated;
    const PEL::MetadataPtr m_metadata;
    const PEL::PenMapPtr m_pens;
    const std::vector<Folder> m_folders;
};

typedef std::shared_ptr<const SessionImage> SessionImagePtr;

}  // namespace HOST
}  // namespace Corvane
