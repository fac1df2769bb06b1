#pragma once

#include "common/pel/Folder.h"
#include "common/pel/MetadataItem.h"
#include "common/pel/Pen.h"
#include "common/pel/Types.h"
#include "common/util/Export.h"

#include <atomic>
#include <memory>
#include <string>

namespace Corvane {
namespace PEL {

// One capture session: its file's path, whether that path is still the one it
// was built with, whether it holds unsaved changes, and its metadata, pens and
// folders. It has no lock: the model manager's lock guards it, and the flags,
// which the main thread reads without that lock, are atomic.
class CORVANE_EXPORT Session {
public:
    explicit Session(const SessionId& pathname);
    virtual ~Session();

    std::string getPathname() const;
    // Clears the default-path flag for good and marks the session updated, so
    // a file saved under the new path says it was updated.
    void setPathname(const std::string& pathname);
    bool isDefaultPathname() const;
    bool isUpdated() const;
    void setUpdated(bool updated);

    // The live maps.
    MetadataPtr getMetadata() const;
    void setMetadata(const MetadataPtr& metadata);
    PenMapPtr getPens() const;
    void setPens(const PenMapPtr& pens);
    FolderMapPtr getFolders() const;
    void setFolders(const FolderMapPtr& folders);

private:
    std::string m_pathname;
    std::atomic<bool> m_defaultPathname;
    MetadataPtr m_metadata;
    PenMapPtr m_pens;
    FolderMapPtr m_folders;
    std::atomic<bool> m_updated;
};

typedef std::shared_ptr<Session> SessionPtr;

}  // namespace PEL
}  // namespace Corvane
