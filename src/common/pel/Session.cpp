/*
 * Ties a session's path and two flags to three shared maps, which are created empty and can be
 * replaced but are asserted not to be null. The getters hand out the live maps, so edits made
 * through them change the session at once. Neither such edits nor the map setters raise the
 * updated flag; that is left to the caller.
 */
#include "common/pel/Session.h"

#include "common/util/Log.h"

namespace Corvane {
namespace PEL {

// The path given here counts as the default one, whatever it is, and a new session starts as not
// updated.
Session::Session(const SessionId& pathname)
    : m_pathname(pathname),
      m_defaultPathname(true),
      m_metadata(std::make_shared<MetadataMap>()),
      m_pens(std::make_shared<PenMap>()),
      m_folders(std::make_shared<FolderMap>()),
      m_updated(false)
{
    CORVANE_LOG(UTIL::logTRACE) << "Session::Session( const SessionId& )";
}

Session::~Session()
{
    CORVANE_LOG(UTIL::logTRACE) << "Session::~Session( )";
}

// Returns a copy, which stays valid after the caller has released the lock that guards the
// session.
std::string Session::getPathname() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Session::getPathname( )";
    return m_pathname;
}

// The old path is not compared, so setting the same one again still changes both flags.
void Session::setPathname(const std::string& pathname)
{
    CORVANE_LOG(UTIL::logTRACE) << "Session::setPathname( const std::string& )";
    m_pathname = pathname;
    m_defaultPathname = false;
    m_updated = true;
}

bool Session::isDefaultPathname() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Session::isDefaultPathname( )";
    return m_defaultPathname;
}

bool Session::isUpdated() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Session::isUpdated( )";
    return m_updated;
}

// To end up with the flag clear after a change of path, call this after setPathname(), which
// raises it.
void Session::setUpdated(bool updated)
{
    CORVANE_LOG(UTIL::logTRACE) << "Session::setUpdated( bool )";
    m_updated = updated;
}

MetadataPtr Session::getMetadata() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Session::getMetadata( )";
    CORVANE_ASSERT(m_metadata.get() != 0);
    return m_metadata;
}

void Session::setMetadata(const MetadataPtr& metadata)
{
    CORVANE_LOG(UTIL::logTRACE) << "Session::setMetadata( const Corvane::PEL::MetadataPtr& )";
    CORVANE_ASSERT(metadata.get() != 0);
    m_metadata = metadata;
}

PenMapPtr Session::getPens() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Session::getPens( )";
    CORVANE_ASSERT(m_pens.get() != 0);
    return m_pens;
}

// Whoever still holds the old map keeps it alive, but edits to it no longer reach the session.
void Session::setPens(const PenMapPtr& pens)
{
    CORVANE_LOG(UTIL::logTRACE) << "Session::setPens( const Corvane::PEL::PenMapPtr& )";
    CORVANE_ASSERT(pens.get() != 0);
    m_pens = pens;
}

FolderMapPtr Session::getFolders() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Session::getFolders( )";
    CORVANE_ASSERT(m_folders.get() != 0);
    return m_folders;
}

void Session::setFolders(const FolderMapPtr& folders)
{
    CORVANE_LOG(UTIL::logTRACE) << "Session::setFolders( const Corvane::PEL::FolderMapPtr& )";
    CORVANE_ASSERT(folders.get() != 0);
    m_folders = folders;
}

}  // namespace PEL
}  // namespace Corvane
