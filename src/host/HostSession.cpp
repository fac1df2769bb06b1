#include "host/Host.h"

#include "host/ModelMgr.h"

#include "common/util/Log.h"

namespace Corvane {
namespace HOST {

using namespace Corvane::UTIL;

// The session open until now is replaced without being saved. As the very first call it opens two
// sessions in a row, one in the manager's constructor and one here; both get the same proposed
// file name, since neither has written a file.
bool Host::newSession()
{
    CORVANE_LOG(logTRACE) << "Host::newSession( )";
    return ModelMgr::getInstance()->newSession();
}

// The open session is replaced only after the file has been read in full, so a false result leaves
// it in place. On success it takes path as its path name and counts as not updated.
bool Host::loadSession(const std::string& path)
{
    CORVANE_LOG(logTRACE) << "Host::loadSession( \"" << path << "\" )";
    return ModelMgr::getInstance()->loadSession(path);
}

// Merges into the open session, which keeps its path name. A folder it lacks is taken whole; a
// sheet whose id already exists in the same folder goes to a new virtual sheet.
bool Host::importSession(const std::string& path)
{
    CORVANE_LOG(logTRACE) << "Host::importSession( \"" << path << "\" )";
    return ModelMgr::getInstance()->importSession(path);
}

// The text after the last '.' picks the format, without regard to ASCII case: "notes.Pelx" writes
// a session file, "notes.pdf" a PDF, and "notes" returns false with UNKNOWN_TYPE. Only the session
// file changes the path name and clears the updated flag.
bool Host::saveSession(const std::string& path)
{
    CORVANE_LOG(logTRACE) << "Host::saveSession( \"" << path << "\" )";
    return ModelMgr::getInstance()->saveSession(path);
}

// Reaches the same renderer as saveSession() with a PDF name, but does not look at the extension.
bool Host::exportAsPDF(const std::string& path)
{
    CORVANE_LOG(logTRACE) << "Host::exportAsPDF( \"" << path << "\" )";
    return ModelMgr::getInstance()->exportAsPDF(path);
}

// The updated flag survives, so a session with unsaved changes still counts as changed after the
// copy.
bool Host::saveSessionCopy(const std::string& path)
{
    CORVANE_LOG(logTRACE) << "Host::saveSessionCopy( \"" << path << "\" )";
    return ModelMgr::getInstance()->saveCopy(path);
}

bool Host::loadSessionCopy(const std::string& path, const std::string& sessionPath)
{
    CORVANE_LOG(logTRACE) << "Host::loadSessionCopy( \"" << path << "\", \"" << sessionPath
                          << "\" )";
    return ModelMgr::getInstance()->loadCopy(path, sessionPath);
}

// There is one result for all callers, overwritten by the next file command or newSession(). The
// model lock is released between a command and this query, so another thread's command can come in
// between.
FileResult Host::getLastFileResult()
{
    CORVANE_LOG(logTRACE) << "Host::getLastFileResult( )";
    return ModelMgr::getInstance()->getLastFileResult();
}

WorksheetIdSeqPtr Host::getWorksheetIdsByPad(const PEL::FolderId& folderId)
{
    CORVANE_LOG(logTRACE) << "Host::getWorksheetIdsByPad( const Corvane::PEL::FolderId& )";
    return ModelMgr::getInstance()->getWorksheetIdsByPad(folderId);
}

WorksheetIdSeqPtr Host::getWorksheetIdsByLastEvent(const PEL::FolderId& folderId)
{
    CORVANE_LOG(logTRACE) << "Host::getWorksheetIdsByLastEvent( const Corvane::PEL::FolderId& )";
    return ModelMgr::getInstance()->getWorksheetIdsByLastEvent(folderId);
}

time_t Host::getLastEventTime(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(logTRACE) << "Host::getLastEventTime( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId& )";
    return ModelMgr::getInstance()->getLastEventTime(folderId, worksheetId);
}

// The lock covers only the copying of the pointer, not the caller's use of the session, which the
// worker may go on changing. After a load or newSession() the caller still holds the earlier
// session.
PEL::SessionPtr Host::getSession()
{
    CORVANE_LOG(logTRACE) << "Host::getSession( )";
    return ModelMgr::getInstance()->getSession();
}

PEL::WorksheetPtr Host::getWorksheet(const PEL::FolderId& folderId,
                                     const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(logTRACE) << "Host::getWorksheet( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId& )";
    return ModelMgr::getInstance()->getWorksheet(folderId, worksheetId);
}

PEL::MarkSeqPtr Host::getMarks(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId,
                               const PEL::PenId& penId)
{
    CORVANE_LOG(logTRACE) << "Host::getMarks( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId&, const Corvane::PEL::PenId& )";
    return ModelMgr::getInstance()->getMarks(folderId, worksheetId, penId);
}

// The three overloads narrow the scope by argument count: the whole session, one folder, one
// sheet.
void Host::deselect()
{
    CORVANE_LOG(logTRACE) << "Host::deselect( )";
    ModelMgr::getInstance()->deselect();
}

void Host::deselect(const PEL::FolderId& folderId)
{
    CORVANE_LOG(logTRACE) << "Host::deselect( const Corvane::PEL::FolderId& )";
    ModelMgr::getInstance()->deselect(folderId);
}

void Host::deselect(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(logTRACE) << "Host::deselect( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId& )";
    ModelMgr::getInstance()->deselect(folderId, worksheetId);
}

// The third argument, a point or a box, selects the overload here and in the manager. With flags
// 1, a second call hitting the same mark turns its selection off again; with flags 0 it stays on.
PEL::MarkPtr Host::select(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId,
                          const PEL::Point& point, uint32_t flags)
{
    CORVANE_LOG(logTRACE) << "Host::select( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId&, const Corvane::PEL::Point&, "
                             "uint32_t )";
    return ModelMgr::getInstance()->select(folderId, worksheetId, point, flags);
}

PEL::MarkSeqPtr Host::select(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId,
                             const PEL::BoundingBox& box, uint32_t flags)
{
    CORVANE_LOG(logTRACE) << "Host::select( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId&, "
                             "const Corvane::PEL::BoundingBox&, uint32_t )";
    return ModelMgr::getInstance()->select(folderId, worksheetId, box, flags);
}

PEL::WorksheetId Host::addSheet(const PEL::FolderId& folderId)
{
    CORVANE_LOG(logTRACE) << "Host::addSheet( const Corvane::PEL::FolderId& )";
    return ModelMgr::getInstance()->addSheet(folderId);
}

bool Host::deleteSheet(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(logTRACE) << "Host::deleteSheet( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId& )";
    return ModelMgr::getInstance()->deleteSheet(folderId, worksheetId);
}

// The answer holds only for the moment of the call: undo() takes the lock anew, and another thread
// may have changed the stacks by then.
bool Host::canUndo()
{
    CORVANE_LOG(logTRACE) << "Host::canUndo( )";
    return ModelMgr::getInstance()->canUndo();
}

bool Host::canRedo()
{
    CORVANE_LOG(logTRACE) << "Host::canRedo( )";
    return ModelMgr::getInstance()->canRedo();
}

void Host::undo()
{
    CORVANE_LOG(logTRACE) << "Host::undo( )";
    ModelMgr::getInstance()->undo();
}

void Host::redo()
{
    CORVANE_LOG(logTRACE) << "Host::redo( )";
    ModelMgr::getInstance()->redo();
}

void Host::setUndo()
{
    CORVANE_LOG(logTRACE) << "Host::setUndo( )";
    ModelMgr::getInstance()->setUndo();
}

void Host::resetUndo()
{
    CORVANE_LOG(logTRACE) << "Host::resetUndo( )";
    ModelMgr::getInstance()->resetUndo();
}

}  // namespace HOST
}  // namespace Corvane
