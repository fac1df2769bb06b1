/*
 * Answers queries by forwarding them to the host and keeps one piece of data of its own, the
 * clipboard list. Sheet queries fill in C_DEFAULT_FOLDER, so callers name only the worksheet; pen,
 * dongle and undo queries need no folder. Host results come back unchanged. The mutex covers only
 * the creation of the shared instance, so neither the queries nor the clipboard are locked here.
 */
#include "facade/Model.h"

#include "common/pel/Folder.h"
#include "common/util/Log.h"

namespace Corvane {
namespace FACADE {

using namespace Corvane::UTIL;
using Corvane::HOST::Host;

using Corvane::PEL::C_DEFAULT_FOLDER;

ModelPtr Model::s_instance;
boost::mutex Model::s_mutex;

// The lock spans both the test and the creation, so simultaneous first callers get the same
// object.
ModelPtr Model::getInstance()
{
    CORVANE_LOG(logTRACE) << "Model::getInstance( )";
    boost::mutex::scoped_lock lock(s_mutex);
    if (!s_instance) {
        s_instance.reset(new Model);
    }
    return s_instance;
}

// Starts with an empty list rather than a null pointer, so getClipboard() can be dereferenced
// before anything has been copied.
Model::Model() : m_clipboard(new PEL::MarkSeq)
{
    CORVANE_LOG(logTRACE) << "Model::Model( )";
}

Model::~Model()
{
    CORVANE_LOG(logTRACE) << "Model::~Model( )";
}

// Returns a reference to the member, so assigning through it replaces the clipboard for everyone,
// and a later setClipboard() shows through a reference still held.
PEL::MarkSeqPtr& Model::getClipboard()
{
    CORVANE_LOG(logTRACE) << "Model::getClipboard( )";
    return m_clipboard;
}

void Model::setClipboard(const PEL::MarkSeqPtr& clipboard)
{
    CORVANE_LOG(logTRACE) << "Model::setClipboard( const Corvane::PEL::MarkSeqPtr& )";
    // A null pointer is stored as given, and getClipboard() then yields null. Marks later changed
    // through the caller's pointer change in the clipboard too, because both point to one list.
    m_clipboard = clipboard;
}

// The four pointers are outputs handed straight to the host; none is tested for null or given a
// value here.
std::string Model::getUpdateURL(bool* found, int* major, int* minor, int* update)
{
    CORVANE_LOG(logTRACE) << "Model::getUpdateURL( bool*, int*, int*, int* )";
    return Host::getInstance()->getUpdateURL(found, major, minor, update);
}

// This query and getWorksheetIdsByLastEvent() take the same folder but call different host
// methods; choose by the order wanted.
HOST::WorksheetIdSeqPtr Model::getWorksheetIdsByPad()
{
    CORVANE_LOG(logTRACE) << "Model::getWorksheetIdsByPad( )";
    return Host::getInstance()->getWorksheetIdsByPad(C_DEFAULT_FOLDER);
}

HOST::WorksheetIdSeqPtr Model::getWorksheetIdsByLastEvent()
{
    CORVANE_LOG(logTRACE) << "Model::getWorksheetIdsByLastEvent( )";
    return Host::getInstance()->getWorksheetIdsByLastEvent(C_DEFAULT_FOLDER);
}

time_t Model::getLastEventTime(const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(logTRACE) << "Model::getLastEventTime( const Corvane::PEL::WorksheetId& )";
    return Host::getInstance()->getLastEventTime(C_DEFAULT_FOLDER, worksheetId);
}

// The one session query without a folder or sheet id: the caller gets the shared session object
// itself.
PEL::SessionPtr Model::getSession()
{
    CORVANE_LOG(logTRACE) << "Model::getSession( )";
    return Host::getInstance()->getSession();
}

PEL::WorksheetPtr Model::getWorksheet(const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(logTRACE) << "Model::getWorksheet( const Corvane::PEL::WorksheetId& )";
    return Host::getInstance()->getWorksheet(C_DEFAULT_FOLDER, worksheetId);
}

// Narrows by sheet and pen together; there is no variant here that leaves the pen out.
PEL::MarkSeqPtr Model::getMarks(const PEL::WorksheetId& worksheetId, const PEL::PenId& penId)
{
    CORVANE_LOG(logTRACE)
        << "Model::getMarks( const Corvane::PEL::WorksheetId&, const Corvane::PEL::PenId& )";
    return Host::getInstance()->getMarks(C_DEFAULT_FOLDER, worksheetId, penId);
}

HOST::PenIdSetPtr Model::getPairedPenIds()
{
    CORVANE_LOG(logTRACE) << "Model::getPairedPenIds( )";
    return Host::getInstance()->getPairedPenIds();
}

PEL::PenPtr Model::getPairedPen(const PEL::PenId& penId)
{
    CORVANE_LOG(logTRACE) << "Model::getPairedPen( const Corvane::PEL::PenId& )";
    return Host::getInstance()->getPairedPen(penId);
}

// The const covers this object only; the answer is fetched from the host on each call and may
// differ from one call to the next.
bool Model::isDongleConnected() const
{
    CORVANE_LOG(logTRACE) << "Model::isDongleConnected( )";
    return Host::getInstance()->isDongleConnected();
}

// The bool is the host's own result. Check it before using the four outputs, which this method
// does not initialise.
bool Model::getDongleInfo(uint16_t* hwVersion, uint16_t* swVersion, uint32_t* code, uint8_t* id)
{
    CORVANE_LOG(logTRACE) << "Model::getDongleInfo( uint16_t*, uint16_t*, uint32_t*, uint8_t* )";
    return Host::getInstance()->getDongleInfo(hwVersion, swVersion, code, id);
}

bool Model::getCaptureAlarm() const
{
    CORVANE_LOG(logTRACE) << "Model::getCaptureAlarm( )";
    return Host::getInstance()->getCaptureAlarm();
}

bool Model::canUndo()
{
    CORVANE_LOG(logTRACE) << "Model::canUndo( )";
    return Host::getInstance()->canUndo();
}

bool Model::canRedo()
{
    CORVANE_LOG(logTRACE) << "Model::canRedo( )";
    return Host::getInstance()->canRedo();
}

// Holds just the last outcome, so read it before another file command is given.
HOST::FileResult Model::getLastFileResult()
{
    CORVANE_LOG(logTRACE) << "Model::getLastFileResult( )";
    return Host::getInstance()->getLastFileResult();
}

}  // namespace FACADE
}  // namespace Corvane
