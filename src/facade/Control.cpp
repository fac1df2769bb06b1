/*
 * Each command writes a trace line and then makes one call on the Host singleton, returning Host's
 * answer unchanged where there is one. Control keeps no state besides the shared instance and the
 * mutex around its creation. That mutex is not held while a command runs, so commands from two
 * threads can reach Host at the same time, and a pair of commands is not one atomic step.
 * Host::getInstance() is asked again for every command, and no pointer to it is kept between
 * calls.
 */
#include "facade/Control.h"

#include "common/util/Log.h"

namespace Corvane {
namespace FACADE {

using namespace Corvane::UTIL;
using Corvane::HOST::Host;

ControlPtr Control::s_instance;
// One lock for the whole process, although its prefix is that of a member. boost::mutex is
// constructed at run time, so getInstance() must not be called from the static initialisers of
// other source files, which may run before this one.
boost::mutex Control::m_mutex;

ControlPtr Control::getInstance()
{
    CORVANE_LOG(logTRACE) << "Control::getInstance( )";
    // Taken before the test: without it, two first callers could both find the pointer empty and
    // build two instances. The returned shared_ptr is also copied while the lock is still held.
    boost::mutex::scoped_lock lock(m_mutex);
    if (!s_instance) {
        // make_shared could not reach the private constructor, hence the plain new. If
        // construction throws, s_instance stays empty and the next call tries again.
        s_instance.reset(new Control);
    }
    return s_instance;
}

// Runs with m_mutex held, since getInstance() is what creates the object. Calling getInstance()
// from here would deadlock, as boost::mutex is not recursive.
Control::Control()
{
    CORVANE_LOG(logTRACE) << "Control::Control( )";
}

Control::~Control()
{
    CORVANE_LOG(logTRACE) << "Control::~Control( )";
}

void Control::actionNewSession()
{
    CORVANE_LOG(logTRACE) << "Control::actionNewSession( )";
    Host::getInstance()->newSession();
}

void Control::actionSaveFile(std::string filename)
{
    CORVANE_LOG(logTRACE) << "Control::actionSaveFile( std::string )";
    Host::getInstance()->saveSession(filename);
}

void Control::actionLoadFile(std::string filename)
{
    CORVANE_LOG(logTRACE) << "Control::actionLoadFile( std::string )";
    Host::getInstance()->loadSession(filename);
}

void Control::actionImportFile(std::string filename)
{
    CORVANE_LOG(logTRACE) << "Control::actionImportFile( std::string )";
    Host::getInstance()->importSession(filename);
}

void Control::actionExportPDF(std::string filename)
{
    CORVANE_LOG(logTRACE) << "Control::actionExportPDF( std::string )";
    Host::getInstance()->exportAsPDF(filename);
}

void Control::actionSaveCopy(std::string filename)
{
    CORVANE_LOG(logTRACE) << "Control::actionSaveCopy( std::string )";
    Host::getInstance()->saveSessionCopy(filename);
}

// Both arguments are plain strings, so swapping them compiles without a warning: the copy to read
// comes first, the session's own file second.
void Control::actionLoadCopy(std::string filename, std::string sessionFilename)
{
    CORVANE_LOG(logTRACE) << "Control::actionLoadCopy( std::string, std::string )";
    Host::getInstance()->loadSessionCopy(filename, sessionFilename);
}

void Control::actionClearPairedPens()
{
    CORVANE_LOG(logTRACE) << "Control::actionClearPairedPens( )";
    Host::getInstance()->clearPairedPens();
}

void Control::actionInitiateEnquiry()
{
    CORVANE_LOG(logTRACE) << "Control::actionInitiateEnquiry( )";
    Host::getInstance()->initiateEnquiry();
}

// Here and in the other pen commands the id is passed on by reference, so the caller's object must
// stay alive and unchanged until the call returns.
void Control::actionResetPenState(const PEL::PenId& penId)
{
    CORVANE_LOG(logTRACE) << "Control::actionResetPenState( const Corvane::PEL::PenId& )";
    Host::getInstance()->resetPenState(penId);
}

void Control::actionUnpairPen(const PEL::PenId& penId)
{
    CORVANE_LOG(logTRACE) << "Control::actionUnpairPen( const Corvane::PEL::PenId& )";
    Host::getInstance()->unpairPen(penId);
}

void Control::actionDisconnectPen(const PEL::PenId& penId)
{
    CORVANE_LOG(logTRACE) << "Control::actionDisconnectPen( const Corvane::PEL::PenId& )";
    Host::getInstance()->disconnectPen(penId);
}

void Control::actionIdentifyPen(const PEL::PenId& penId)
{
    CORVANE_LOG(logTRACE) << "Control::actionIdentifyPen( const Corvane::PEL::PenId& )";
    Host::getInstance()->identifyPen(penId);
}

void Control::actionSetReportingLevel(TLogLevel level)
{
    CORVANE_LOG(logTRACE) << "Control::actionSetReportingLevel( Corvane::UTIL::TLogLevel )";
    Host::getInstance()->setReportingLevel(level);
}

// The number of arguments picks the overload: none, a folder, or a folder and a sheet. Each goes
// to the Host overload of the same shape, so a new scope needs a counterpart there.
void Control::actionDeselect()
{
    CORVANE_LOG(logTRACE) << "Control::actionDeselect( )";
    Host::getInstance()->deselect();
}

void Control::actionDeselect(const PEL::FolderId& folderId)
{
    CORVANE_LOG(logTRACE) << "Control::actionDeselect( const Corvane::PEL::FolderId& )";
    Host::getInstance()->deselect(folderId);
}

void Control::actionDeselect(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(logTRACE) << "Control::actionDeselect( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId& )";
    Host::getInstance()->deselect(folderId, worksheetId);
}

// The type of the third argument decides the form of the answer: a point gives a single mark
// pointer, a box a sequence of marks. The pointer is returned untested, so a null from Host would
// reach the caller as it is; flags is not interpreted here either.
PEL::MarkPtr Control::actionSelect(const PEL::FolderId& folderId,
                                   const PEL::WorksheetId& worksheetId, const PEL::Point& point,
                                   uint32_t flags)
{
    CORVANE_LOG(logTRACE) << "Control::actionSelect( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId&, const Corvane::PEL::Point&, "
                             "uint32_t )";
    return Host::getInstance()->select(folderId, worksheetId, point, flags);
}

PEL::MarkSeqPtr Control::actionSelect(const PEL::FolderId& folderId,
                                      const PEL::WorksheetId& worksheetId,
                                      const PEL::BoundingBox& box, uint32_t flags)
{
    CORVANE_LOG(logTRACE) << "Control::actionSelect( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId&, "
                             "const Corvane::PEL::BoundingBox&, uint32_t )";
    return Host::getInstance()->select(folderId, worksheetId, box, flags);
}

PEL::WorksheetId Control::actionAddSheet(const PEL::FolderId& folderId)
{
    CORVANE_LOG(logTRACE) << "Control::actionAddSheet( const Corvane::PEL::FolderId& )";
    return Host::getInstance()->addSheet(folderId);
}

// The bool is Host's own answer. A false is neither logged nor acted on here, so the caller has to
// look at it.
bool Control::actionDeleteSheet(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(logTRACE) << "Control::actionDeleteSheet( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId& )";
    return Host::getInstance()->deleteSheet(folderId, worksheetId);
}

void Control::actionSetCaptureMode(bool on)
{
    CORVANE_LOG(logTRACE) << "Control::actionSetCaptureMode( bool )";
    Host::getInstance()->setCaptureMode(on);
}

void Control::actionResetCaptureAlarm()
{
    CORVANE_LOG(logTRACE) << "Control::actionResetCaptureAlarm( )";
    Host::getInstance()->resetCaptureAlarm();
}

// The call is made even when there may be nothing to undo; Model::canUndo() is the query to ask
// beforehand, and canRedo() its counterpart for actionRedo().
void Control::actionUndo()
{
    CORVANE_LOG(logTRACE) << "Control::actionUndo( )";
    Host::getInstance()->undo();
}

void Control::actionRedo()
{
    CORVANE_LOG(logTRACE) << "Control::actionRedo( )";
    Host::getInstance()->redo();
}

// No other command here calls setUndo(), so a caller that needs it before a change must issue it
// first, as a separate call.
void Control::actionSetUndo()
{
    CORVANE_LOG(logTRACE) << "Control::actionSetUndo( )";
    Host::getInstance()->setUndo();
}

void Control::actionResetUndo()
{
    CORVANE_LOG(logTRACE) << "Control::actionResetUndo( )";
    Host::getInstance()->resetUndo();
}

}  // namespace FACADE
}  // namespace Corvane
