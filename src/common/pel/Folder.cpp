/*
 * Holds a fixed id and two shared maps, metadata and worksheets, both created empty in the
 * constructor so that the getters have a map to return from the start. A getter hands out the
 * folder's own map, not a copy, so changes made through it show in the folder at once. A setter
 * replaces the whole map.
 */
#include "common/pel/Folder.h"

#include "common/util/Log.h"

namespace Corvane {
namespace PEL {

Folder::Folder(const FolderId& id)
    : m_id(id),
      m_metadata(std::make_shared<MetadataMap>()),
      m_worksheets(std::make_shared<WorksheetMap>())
{
    CORVANE_LOG(UTIL::logTRACE) << "Folder::Folder( const Corvane::PEL::FolderId& )";
    CORVANE_ASSERT(m_id.length() > 0);
}

Folder::~Folder()
{
    CORVANE_LOG(UTIL::logTRACE) << "Folder::~Folder( )";
}

const FolderId& Folder::getId() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Folder::getId( )";
    CORVANE_ASSERT(m_id.length() > 0);
    return m_id;
}

MetadataPtr Folder::getMetadata() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Folder::getMetadata( )";
    CORVANE_ASSERT(m_metadata.get() != 0);
    return m_metadata;
}

void Folder::setMetadata(const MetadataPtr& metadata)
{
    CORVANE_LOG(UTIL::logTRACE) << "Folder::setMetadata( const Corvane::PEL::MetadataPtr& )";
    CORVANE_ASSERT(metadata.get() != 0);
    m_metadata = metadata;
}

WorksheetMapPtr Folder::getWorksheets() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Folder::getWorksheets( )";
    CORVANE_ASSERT(m_worksheets.get() != 0);
    return m_worksheets;
}

void Folder::setWorksheets(const WorksheetMapPtr& worksheets)
{
    CORVANE_LOG(UTIL::logTRACE) << "Folder::setWorksheets( const Corvane::PEL::WorksheetMapPtr& )";
    CORVANE_ASSERT(worksheets.get() != 0);
    // Whoever kept the pointer from an earlier getWorksheets() still holds the old map; what they
    // add to it no longer reaches this folder.
    m_worksheets = worksheets;
}

}  // namespace PEL
}  // namespace Corvane
