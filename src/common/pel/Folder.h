#pragma once

#include "common/pel/MetadataItem.h"
#include "common/pel/Types.h"
#include "common/pel/WorkSheet.h"
#include "common/util/Export.h"

#include <boost/thread/recursive_mutex.hpp>

#include <map>
#include <memory>

namespace Corvane {
namespace PEL {

// The one folder of a new session: every pen position goes to it, and the
// facade passes it wherever a folder is asked for.
constexpr const char* C_DEFAULT_FOLDER = "default";

// A group of worksheets with its own metadata. Worksheets enter and leave
// through the live map of getWorksheets(); whoever changes that map holds the
// public m_mutex (the folder's own operations never take it).
class CORVANE_EXPORT Folder {
public:
    explicit Folder(const FolderId& id);
    virtual ~Folder();

    const FolderId& getId() const;
    MetadataPtr getMetadata() const;
    void setMetadata(const MetadataPtr& metadata);
    WorksheetMapPtr getWorksheets() const;
    void setWorksheets(const WorksheetMapPtr& worksheets);

    mutable boost::recursive_mutex m_mutex;

private:
    const FolderId m_id;
    MetadataPtr m_metadata;
    WorksheetMapPtr m_worksheets;
};

typedef std::shared_ptr<Folder> FolderPtr;
typedef std::map<FolderId, FolderPtr> FolderMap;
typedef std::shared_ptr<FolderMap> FolderMapPtr;

}  // namespace PEL
}  // namespace Corvane
