/*
 * Turns pen messages into ink on worksheets. A coordinate is matched to its paper, the sheet is
 * found or created in the default folder, and the point either extends the pen's open mark or
 * starts a new one; a pen-up closes it. What links one event to the next is the pen's last-mark
 * record of sheet, point, mark and up flag, so a pen's events must arrive in the order they were
 * drawn. Handlers that touch the model hold the recursive m_modelMutex while they call helpers
 * that lock it again; a sheet's or folder's own mutex is taken after it.
 */
#include "host/ModelMgr.h"

#include "common/pel/MetadataItem.h"
#include "common/pel/PenConfig.h"
#include "common/pel/PenLastMark.h"
#include "common/pel/PenState.h"
#include "common/proto/DonglePenConfig.h"
#include "common/proto/ProtoTypes.h"
#include "common/util/Log.h"
#include "host/DongleMgr.h"
#include "host/PaperMgr.h"
#include "host/PenReports.h"

#include <ctime>

namespace Corvane {
namespace HOST {

namespace {

std::time_t now()
{
    return std::time(nullptr);
}

// Raw pen coordinate minus the sheet's origin, wrapping like the sheet arithmetic.
int32_t relative(int32_t raw, int32_t origin)
{
    // Subtracting in 64 bits avoids signed overflow, which is undefined in 32. Raw 5000 with
    // origin 4200 gives 800; raw 2147483647 with origin -1 gives 2147483648, which the narrowing
    // wraps to -2147483648.
    return static_cast<int32_t>(static_cast<int64_t>(raw) - origin);
}

}  // namespace

// Maps an ink id to a fixed colour: 54 gives 0xFF00FF00, while an unlisted id such as 55 falls
// through to 0xFF000000. startMark applies it once per mark, so a change of ink in mid-stroke
// shows from the next mark on.
PEL::Colour colourOfInk(uint16_t colourId)
{
    switch (colourId) {
    case 9:
        return PEL::Colour(0xFF0000FF);
    case 54:
        return PEL::Colour(0xFF00FF00);
    case 119:
        return PEL::Colour(0xFFFF0000);
    default:  // 7 and every ink the dongle did not report
        return PEL::Colour(0xFF000000);
    }
}

// Dispatches on the header's message type, then casts to the matching class, so a message whose
// type and class disagree is dropped by the null check. The event itself must not be null.
void ModelMgr::process(const PROTO::PenEventPtr& penEvent)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::process( const Corvane::PROTO::PenEventPtr& )";
    CORVANE_LOG(UTIL::logDEBUG3) << "ModelMgr::process( ) - " << *penEvent;
    switch (penEvent->getHeader()->getMsgType()) {
    case PROTO::C_PROTO_TYPE_PEN_COORDINATE: {
        const PROTO::PenCoordinatePtr position =
            std::dynamic_pointer_cast<PROTO::PenCoordinate>(penEvent);
        // The cast pointer's static type picks the overload. Passing penEvent here instead would
        // call this same method again without end.
        if (CORVANE_CHECK(position.get() != 0))
            process(position);
        break;
    }
    case PROTO::C_PROTO_TYPE_PEN_UP: {
        const PROTO::PenUpPtr penUp = std::dynamic_pointer_cast<PROTO::PenUp>(penEvent);
        if (CORVANE_CHECK(penUp.get() != 0))
            process(penUp);
        break;
    }
    default:
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::process( ) - unsupported message";
        break;
    }
}

// Adds one coordinate to the model. The raw position decides which sheet is meant, and the stored
// point is relative to that sheet. Nothing changes when the pen id is invalid, the default folder
// is missing or the paper is not recognised.
void ModelMgr::process(const PROTO::PenCoordinatePtr& penCoordinate)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::process( const Corvane::PROTO::PenCoordinatePtr& )";
    CORVANE_LOG(UTIL::logDEBUG3) << "ModelMgr::process( ) - " << *penCoordinate;
    const PEL::PenId penId = penCoordinate->getPenId();
    if (!CORVANE_CHECK(penId != Corvane::PROTO::C_PENID_INVALID))
        return;
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    const PEL::FolderPtr folder = getFolder(PEL::C_DEFAULT_FOLDER);
    if (!CORVANE_CHECK(folder.get() != 0))
        return;
    const int32_t x = penCoordinate->getX();
    const int32_t y = penCoordinate->getY();
    const PEL::PaperInfoPtr paper = PaperMgr::getInstance()->findPaperInfo(x, y);
    if (!paper) {
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::process( ) - unrecognised paper";
        return;
    }
    const PEL::WorksheetId name = paper->getName();
    const PEL::WorksheetPtr worksheet = reqWorksheet(folder, name, paper);
    // The origin comes from the sheet's own paper info, not from the lookup above: reqWorksheet
    // ignores the paper it is given when the sheet exists, and points must share one origin with
    // those already on the sheet.
    const PEL::Point& origin = worksheet->getPaperInfo()->getOrigin();
    const PEL::Point p(relative(x, origin.x()), relative(y, origin.y()));

    const PEL::PenPtr pen = reqPen(penId);
    const PEL::PenLastMarkPtr record = pen->getPenLastMark();
    PEL::MarkPtr mark;
    if (continuesStroke(record, name, worksheet)) {
        mark = record->getMark();
        // A pen resting on one spot repeats its position; only a point that differs from the last
        // one is added. The times below are refreshed either way.
        if (p != record->getP())
            addPoint(mark, p);
    } else {
        mark = startMark(pen, worksheet, p);
    }

    // The clock is read once so that sheet and pen carry the same time for this event.
    const std::time_t time = now();
    worksheet->setLastEventTime(time);
    pen->setLastEventTime(time);

    // The record is overwritten only now, because continuesStroke and the comparison above need
    // the previous event's values. Clearing the up flag is what lets the next coordinate continue
    // this mark.
    record->setWorksheetId(name);
    record->setUp(false);
    record->setP(p);
    record->setMark(mark);
}

// True only if the pen is still down, on the same sheet, with a mark that this very sheet still
// holds. A pen that slides from one sheet to another without lifting therefore starts a new mark
// on the second.
bool ModelMgr::continuesStroke(const PEL::PenLastMarkPtr& record, const PEL::WorksheetId& name,
                               const PEL::WorksheetPtr& worksheet) const
{
    if (record->getUp() || record->getWorksheetId() != name)
        return false;
    const PEL::MarkPtr mark = record->getMark();
    if (!mark)
        return false;
    // The sheet may have been deleted and re-created, or the mark cut, while the
    // pen was down; ink added to a mark that no sheet holds would be lost. The
    // open mark is nearly always among the newest, so look from the end.
    boost::recursive_mutex::scoped_lock sheetLock(worksheet->m_mutex);
    // The search compares pointers, not contents, so a re-created mark with equal points does not
    // count as the open one.
    const PEL::MarkSeqPtr marks = worksheet->getMarks();
    for (auto it = marks->rbegin(); it != marks->rend(); ++it) {
        if (*it == mark)
            return true;
    }
    return false;
}

// Creates a mark in the pen's present ink. The first point goes in before the sheet gets the mark,
// so no empty mark is handed to the sheet. The caller must still store the mark in the pen's
// record, or the next point would start another.
PEL::MarkPtr ModelMgr::startMark(const PEL::PenPtr& pen, const PEL::WorksheetPtr& worksheet,
                                 const PEL::Point& point)
{
    const PEL::MarkPtr mark = std::make_shared<PEL::Mark>(pen->getId());
    mark->setColour(colourOfInk(pen->getPenConfig()->getColour()));
    addPoint(mark, point);
    worksheet->addMark(mark);
    return mark;
}

// Ends the pen's stroke by setting the record's up flag; the mark stays on its sheet and in the
// record. The next coordinate then fails continuesStroke and begins a new mark.
void ModelMgr::process(const PROTO::PenUpPtr& penUp)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::process( const Corvane::PROTO::PenUpPtr& )";
    CORVANE_LOG(UTIL::logDEBUG3) << "ModelMgr::process( ) - " << *penUp;
    const PEL::PenId penId = penUp->getPenId();
    if (!CORVANE_CHECK(penId != Corvane::PROTO::C_PENID_INVALID))
        return;
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    const PEL::PenPtr pen = reqPen(penId);
    const PEL::PenLastMarkPtr record = pen->getPenLastMark();
    const PEL::WorksheetId worksheetId = record->getWorksheetId();
    // Nothing is open to close: the record names no sheet, the pen is already up, or no mark was
    // begun. A repeated pen-up thus leaves the event times alone, though reqPen has by now created
    // or refreshed the pen.
    if (worksheetId == "?" || record->getUp() || !record->getMark())
        return;
    const PEL::FolderPtr folder = findFolder(worksheetId);
    if (!CORVANE_CHECK(folder.get() != 0))
        return;
    const PEL::WorksheetPtr worksheet = getWorksheet(folder->getId(), worksheetId);
    if (!CORVANE_CHECK(worksheet.get() != 0))
        return;
    const std::time_t time = now();
    worksheet->setLastEventTime(time);
    pen->setLastEventTime(time);
    record->setWorksheetId(worksheetId);
    record->setUp(true);
}

// Stores the state carried by this event. The order matters: reqPen itself sets the state from the
// dongle manager, so the event's values must be written after it to prevail.
void ModelMgr::process(const PROTO::DonglePenStatePtr& penState)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::process( const Corvane::PROTO::DonglePenStatePtr& )";
    CORVANE_LOG(UTIL::logDEBUG3) << "ModelMgr::process( ) - "
                                 << static_cast<const PROTO::DongleEvent&>(*penState);
    const PEL::PenId penId = penState->getPenId();
    if (!CORVANE_CHECK(penId != Corvane::PROTO::C_PENID_INVALID))
        return;
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    const PEL::PenPtr pen = reqPen(penId);
    pen->setPenState(std::make_shared<PEL::PenState>(
        penState->getRSSI(), penState->getQOL(), penState->getFlags(), penState->getDiscReason()));
}

// Finds the pen or creates it, and refreshes its configuration and state in both cases. Use getPen
// for a lookup without these side effects.
PEL::PenPtr ModelMgr::reqPen(const PEL::PenId& penId)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::reqPen( const Corvane::PEL::PenId& )";
    CORVANE_ASSERT(penId != Corvane::PROTO::C_PENID_INVALID);
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    const PEL::PenMapPtr pens = m_session->getPens();
    // The index operator inserts an empty slot for an unknown id, and the reference lets the new
    // pen be stored straight into it.
    PEL::PenPtr& pen = (*pens)[penId];
    if (!pen)
        pen = std::make_shared<PEL::Pen>(penId);

    // The dongle's latest reports win on every event, also for a known pen.
    const DongleMgrPtr dongle = DongleMgr::getInstance();
    pen->setPenConfig(penConfigOf(*dongle->getPenConfig(penId)));
    pen->setPenState(penStateOf(*dongle->getPenState(penId)));
    return pen;
}

// Finds the sheet or creates it; paperInfo is used only on creation. The folder must not be null
// and the id must not be empty.
PEL::WorksheetPtr ModelMgr::reqWorksheet(const PEL::FolderPtr& folder,
                                         const PEL::WorksheetId& worksheetId,
                                         const PEL::PaperInfoPtr& paperInfo)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::reqWorksheet( const Corvane::PEL::FolderPtr&, const "
           "Corvane::PEL::WorksheetId&, const Corvane::PEL::PaperInfoPtr& )";
    CORVANE_ASSERT(folder.get() != 0);
    CORVANE_ASSERT(worksheetId.length() > 0);
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    const PEL::WorksheetMapPtr worksheets = folder->getWorksheets();
    CORVANE_ASSERT(worksheets.get() != 0);
    const auto found = worksheets->find(worksheetId);
    if (found != worksheets->end())
        return found->second;

    const PEL::WorksheetPtr worksheet = std::make_shared<PEL::Worksheet>(worksheetId);
    worksheet->setPaperInfo(paperInfo);
    const PEL::MetadataItemPtr notes =
        std::make_shared<PEL::MetadataItem>("META-NOTES", todayIsoDate());
    worksheet->getMetadata()->insert(std::make_pair(notes->getKey(), notes));
    // The folder's mutex guards just the insertion, by which time the sheet already has its paper
    // info and notes entry, so nobody finds it half built.
    boost::recursive_mutex::scoped_lock folderLock(folder->m_mutex);
    worksheets->insert(std::make_pair(worksheetId, worksheet));
    return worksheet;
}

// Returns null for an unknown folder; it never creates one.
PEL::FolderPtr ModelMgr::getFolder(const PEL::FolderId& folderId)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::getFolder( const Corvane::PEL::FolderId& )";
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    const PEL::FolderMapPtr folders = m_session->getFolders();
    const auto found = folders->find(folderId);
    return found == folders->end() ? PEL::FolderPtr() : found->second;
}

// A non-null result does not prove that the sheet exists, since the id is not looked at; the
// pen-up handler looks the sheet up separately.
PEL::FolderPtr ModelMgr::findFolder(const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::findFolder( const Corvane::PEL::WorksheetId& )";
    (void)worksheetId;  // every sheet lives in the one folder
    return getFolder(PEL::C_DEFAULT_FOLDER);
}

// Returns null both for a missing folder and for a missing sheet, and unlike reqWorksheet adds
// nothing.
PEL::WorksheetPtr ModelMgr::getWorksheet(const PEL::FolderId& folderId,
                                         const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::getWorksheet( const Corvane::PEL::FolderId&, "
                                   "const Corvane::PEL::WorksheetId& )";
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    const PEL::FolderPtr folder = getFolder(folderId);
    if (!folder)
        return PEL::WorksheetPtr();
    const PEL::WorksheetMapPtr worksheets = folder->getWorksheets();
    const auto found = worksheets->find(worksheetId);
    return found == worksheets->end() ? PEL::WorksheetPtr() : found->second;
}

// Returns null for a pen the session does not know, and leaves a known pen's configuration and
// state as they were.
PEL::PenPtr ModelMgr::getPen(const PEL::PenId& penId)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::getPen( const Corvane::PEL::PenId& )";
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    const PEL::PenMapPtr pens = m_session->getPens();
    const auto found = pens->find(penId);
    return found == pens->end() ? PEL::PenPtr() : found->second;
}

void ModelMgr::addPoint(const PEL::MarkPtr& mark, const PEL::Point& point)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::addPoint( const Corvane::PEL::MarkPtr&, const Corvane::PEL::Point& )";
    CORVANE_ASSERT(mark.get() != 0);
    mark->addPoint(point);
}

}  // namespace HOST
}  // namespace Corvane
