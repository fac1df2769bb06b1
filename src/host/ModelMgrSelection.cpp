/*
 * Answers queries about the session's sheets, marks and pens, changes which marks are selected,
 * and adds or deletes sheets. Selection is a flag on the mark itself, so it is shared by everyone
 * who holds that mark. The ModelMgr methods take m_modelMutex first and, where they walk a sheet's
 * marks, that sheet's mutex second; new code must keep this order to avoid deadlock. Adding or
 * deleting a sheet marks the session as updated, whereas selecting does not.
 */
#include "host/ModelMgr.h"

#include "host/PaperMgr.h"

#include "common/pel/Folder.h"
#include "common/pel/Mark.h"
#include "common/pel/PaperInfo.h"
#include "common/pel/Pen.h"
#include "common/pel/PenLastMark.h"
#include "common/pel/Session.h"
#include "common/pel/SpatialIndex.h"
#include "common/pel/WorkSheet.h"
#include "common/util/Log.h"

#include <algorithm>
#include <vector>

namespace Corvane {
namespace HOST {

using namespace Corvane::UTIL;

namespace {

// A click hits a stroke within 6.6 mm.
const int32_t C_SELECT_TOLERANCE = 22;
// Bit 0 of the selection flags: toggle instead of set (a Shift-click or drag).
const uint32_t C_SELECT_TOGGLE = 0x1;

// The mutexes are recursive, so a method holding one of these may call another that locks the same
// mutex again on the same thread.
typedef boost::recursive_mutex::scoped_lock Guard;
typedef bool (*WorksheetOrder)(PEL::WorksheetPtr, PEL::WorksheetPtr);

// Only bit 0 counts. With flags 0 a selected mark stays selected; with 1, or 3, it becomes
// unselected.
void applySelection(const PEL::MarkPtr& mark, uint32_t flags)
{
    mark->setSelected((flags & C_SELECT_TOGGLE) ? !mark->isSelected() : true);
}

// Hands out the folder's live map, not a copy: eraseWorksheet removes sheets through it, so
// callers need the model lock while they use it.
PEL::WorksheetMapPtr worksheetsOf(const PEL::FolderPtr& folder)
{
    PEL::WorksheetMapPtr worksheets = folder->getWorksheets();
    CORVANE_ASSERT(worksheets.get() != 0);
    return worksheets;
}

// The sheet's live list; the caller holds the sheet's lock while it walks it.
PEL::MarkSeqPtr marksOf(const PEL::WorksheetPtr& worksheet)
{
    PEL::MarkSeqPtr marks = worksheet->getMarks();
    CORVANE_ASSERT(marks.get() != 0);
    return marks;
}

// The folder's sheet ids, stably sorted from key order, so that sheets the
// order calls equal stand in id order.
WorksheetIdSeqPtr sortedWorksheetIds(const PEL::FolderPtr& folder, WorksheetOrder before)
{
    WorksheetIdSeqPtr result(new WorksheetIdSeq);
    CORVANE_ASSERT(result.get() != 0);
    // An unknown folder yields an empty list, never null, so callers can pass on getFolder's
    // result unchecked.
    if (!folder) {
        return result;
    }
    const PEL::WorksheetMapPtr worksheets = worksheetsOf(folder);
    // The sheets are copied out because a map cannot be reordered. With times A=5, B=9 and C=5,
    // the newest-first order gives B, A, C: A and C tie and keep their key order.
    std::vector<PEL::WorksheetPtr> sheets;
    sheets.reserve(worksheets->size());
    for (const auto& entry : *worksheets) {
        sheets.push_back(entry.second);
    }
    std::stable_sort(sheets.begin(), sheets.end(), before);
    result->reserve(sheets.size());
    for (const PEL::WorksheetPtr& sheet : sheets) {
        result->push_back(sheet->getId());
    }
    return result;
}

// Walks the sheet's marks in drawing order under the sheet's lock; a missing
// sheet has no marks.
template <typename Visit>
void forEachMark(const PEL::WorksheetPtr& worksheet, Visit visit)
{
    if (!worksheet) {
        return;
    }
    // The lock is held across every visit, so a visitor should be brief, and it must not add or
    // remove marks on this sheet, which would upset the loop.
    Guard sheetLock(worksheet->m_mutex);
    const PEL::MarkSeqPtr marks = marksOf(worksheet);
    for (const PEL::MarkPtr& mark : *marks) {
        visit(mark);
    }
}

// False means the folder held no such sheet. Only the map's reference is dropped; a caller that
// still holds the sheet's pointer can go on using it.
bool eraseWorksheet(const PEL::FolderPtr& folder, const PEL::WorksheetId& worksheetId)
{
    Guard folderLock(folder->m_mutex);
    return worksheetsOf(folder)->erase(worksheetId) != 0;
}

// A pen still down on a deleted sheet would otherwise go on growing a mark
// that no sheet holds, and its ink would be lost until the pen is lifted.
void releaseOpenStrokes(const PEL::SessionPtr& session, const PEL::WorksheetPtr& worksheet)
{
    // The sheet has already left its folder here, but the caller's pointer keeps it and its mark
    // list alive.
    const PEL::MarkSeqPtr marks = marksOf(worksheet);
    const PEL::PenMapPtr pens = session->getPens();
    CORVANE_ASSERT(pens.get() != 0);
    for (const auto& entry : *pens) {
        const PEL::PenLastMarkPtr record = entry.second->getPenLastMark();
        const PEL::MarkPtr open = record->getMark();
        if (open && std::find(marks->begin(), marks->end(), open) != marks->end()) {
            // Raising the flag is enough: the next coordinate from this pen fails continuesStroke
            // and starts a new mark, on a newly created sheet if need be.
            record->setUp(true);
        }
    }
}

}  // namespace

// Orders by pad first and by paper name within a pad, so a sheet of a lower pad precedes one of a
// higher pad whatever their names. Both sheets must have paper info; reqWorksheet sets it before a
// sheet enters the folder.
bool comparePadAsc(PEL::WorksheetPtr a, PEL::WorksheetPtr b)
{
    CORVANE_LOG(logTRACE)
        << "comparePadAsc( Corvane::PEL::WorksheetPtr, Corvane::PEL::WorksheetPtr )";
    const PEL::PaperInfoPtr paperA = a->getPaperInfo();
    const PEL::PaperInfoPtr paperB = b->getPaperInfo();
    if (paperA->getPadId() != paperB->getPadId()) {
        return paperA->getPadId() < paperB->getPadId();
    }
    return paperA->getName() < paperB->getName();
}

// Newest first. The comparison must stay strict: with >= two sheets of equal time would each come
// before the other, which breaks the sort's contract.
bool compareLastEventTimeDesc(PEL::WorksheetPtr a, PEL::WorksheetPtr b)
{
    CORVANE_LOG(logTRACE)
        << "compareLastEventTimeDesc( Corvane::PEL::WorksheetPtr, Corvane::PEL::WorksheetPtr )";
    return a->getLastEventTime() > b->getLastEventTime();
}

// The ids are a snapshot, so a sheet may be gone by the time the caller looks it up.
WorksheetIdSeqPtr ModelMgr::getWorksheetIdsByLastEvent(const PEL::FolderId& folderId)
{
    CORVANE_LOG(logTRACE)
        << "ModelMgr::getWorksheetIdsByLastEvent( const Corvane::PEL::FolderId& )";
    Guard modelLock(m_modelMutex);
    return sortedWorksheetIds(getFolder(folderId), compareLastEventTimeDesc);
}

WorksheetIdSeqPtr ModelMgr::getWorksheetIdsByPad(const PEL::FolderId& folderId)
{
    CORVANE_LOG(logTRACE) << "ModelMgr::getWorksheetIdsByPad( const Corvane::PEL::FolderId& )";
    Guard modelLock(m_modelMutex);
    return sortedWorksheetIds(getFolder(folderId), comparePadAsc);
}

// Returns 0 for a missing folder or sheet.
time_t ModelMgr::getLastEventTime(const PEL::FolderId& folderId,
                                  const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(logTRACE) << "ModelMgr::getLastEventTime( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId& )";
    Guard modelLock(m_modelMutex);
    const PEL::WorksheetPtr worksheet = getWorksheet(folderId, worksheetId);
    return worksheet ? worksheet->getLastEventTime() : 0;
}

// Returns a new list in drawing order that later strokes do not change, but its entries are the
// model's own marks, not copies. A missing sheet gives an empty list.
PEL::MarkSeqPtr ModelMgr::getMarks(const PEL::FolderId& folderId,
                                   const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(logTRACE) << "ModelMgr::getMarks( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId& )";
    Guard modelLock(m_modelMutex);
    PEL::MarkSeqPtr result(new PEL::MarkSeq);
    forEachMark(getWorksheet(folderId, worksheetId),
                [&result](const PEL::MarkPtr& mark) { result->push_back(mark); });
    return result;
}

// As above, but keeps only the marks drawn by the given pen, still in drawing order.
PEL::MarkSeqPtr ModelMgr::getMarks(const PEL::FolderId& folderId,
                                   const PEL::WorksheetId& worksheetId, const PEL::PenId& penId)
{
    CORVANE_LOG(logTRACE) << "ModelMgr::getMarks( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId&, const Corvane::PEL::PenId& )";
    Guard modelLock(m_modelMutex);
    PEL::MarkSeqPtr result(new PEL::MarkSeq);
    forEachMark(getWorksheet(folderId, worksheetId), [&result, &penId](const PEL::MarkPtr& mark) {
        if (mark->getPenId() == penId) {
            result->push_back(mark);
        }
    });
    return result;
}

// Collects the pens that have marks on this sheet; the set folds a pen's many marks into one
// entry.
PenIdSetPtr ModelMgr::getPenIds(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(logTRACE) << "ModelMgr::getPenIds( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId& )";
    Guard modelLock(m_modelMutex);
    PenIdSetPtr result(new PenIdSet);
    forEachMark(getWorksheet(folderId, worksheetId),
                [&result](const PEL::MarkPtr& mark) { result->insert(mark->getPenId()); });
    return result;
}

// Lists every pen the session knows, including those that have no mark on any sheet.
PenIdSetPtr ModelMgr::getPenIds()
{
    CORVANE_LOG(logTRACE) << "ModelMgr::getPenIds( )";
    Guard modelLock(m_modelMutex);
    PenIdSetPtr result(new PenIdSet);
    const PEL::PenMapPtr pens = m_session->getPens();
    CORVANE_ASSERT(pens.get() != 0);
    for (const auto& entry : *pens) {
        result->insert(entry.first);
    }
    return result;
}

FolderIdSeqPtr ModelMgr::getFolderIds()
{
    CORVANE_LOG(logTRACE) << "ModelMgr::getFolderIds( )";
    Guard modelLock(m_modelMutex);
    FolderIdSeqPtr result(new FolderIdSeq);
    const PEL::FolderMapPtr folders = m_session->getFolders();
    CORVANE_ASSERT(folders.get() != 0);
    for (const auto& entry : *folders) {
        result->push_back(entry.first);
    }
    return result;
}

// Clears the flag on each mark of one sheet. The two wider overloads end up here: the one without
// arguments goes through the folders, and the folder one through its sheets.
void ModelMgr::deselect(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(logTRACE) << "ModelMgr::deselect( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId& )";
    Guard modelLock(m_modelMutex);
    const PEL::WorksheetPtr worksheet = getWorksheet(folderId, worksheetId);
    if (!CORVANE_CHECK(worksheet.get() != 0)) {
        return;
    }
    forEachMark(worksheet, [](const PEL::MarkPtr& mark) { mark->setSelected(false); });
}

void ModelMgr::deselect(const PEL::FolderId& folderId)
{
    CORVANE_LOG(logTRACE) << "ModelMgr::deselect( const Corvane::PEL::FolderId& )";
    Guard modelLock(m_modelMutex);
    const PEL::FolderPtr folder = getFolder(folderId);
    if (!CORVANE_CHECK(folder.get() != 0)) {
        return;
    }
    const PEL::WorksheetMapPtr worksheets = worksheetsOf(folder);
    // The nested call looks the sheet up again but does not alter the map, so this loop stays
    // valid.
    for (const auto& entry : *worksheets) {
        deselect(folderId, entry.first);
    }
}

void ModelMgr::deselect()
{
    CORVANE_LOG(logTRACE) << "ModelMgr::deselect( )";
    Guard modelLock(m_modelMutex);
    const PEL::FolderMapPtr folders = m_session->getFolders();
    CORVANE_ASSERT(folders.get() != 0);
    for (const auto& entry : *folders) {
        deselect(entry.first);
    }
}

// Selects the stroke under a click and returns it, or null when none is hit or the sheet is
// missing. Other marks keep their selection, so a caller wanting a single selection must call
// deselect first.
PEL::MarkPtr ModelMgr::select(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId,
                              const PEL::Point& point, uint32_t flags)
{
    CORVANE_LOG(logTRACE) << "ModelMgr::select( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId&, const Corvane::PEL::Point&, "
                             "uint32_t )";
    Guard modelLock(m_modelMutex);
    PEL::MarkPtr result;
    const PEL::WorksheetPtr worksheet = getWorksheet(folderId, worksheetId);
    if (!CORVANE_CHECK(worksheet.get() != 0)) {
        return result;
    }
    {
        // Oldest first: where strokes overlap, the one drawn first wins.
        Guard sheetLock(worksheet->m_mutex);
        const PEL::MarkSeqPtr marks = marksOf(worksheet);
        for (const PEL::MarkPtr& mark : *marks) {
            if (mark->selected(point, C_SELECT_TOLERANCE)) {
                result = mark;
                break;
            }
        }
    }
    if (result) {
        applySelection(result, flags);
    }
    // A toggle may just have unselected the mark; a non-null result means that it was hit, not
    // that it is now selected.
    return result;
}

// Selects the strokes that a box crosses. If A crosses the box and only B's envelope does, flags 0
// selects A, yet both are returned, so callers must ask each mark whether it is selected. A
// missing sheet gives an empty list.
PEL::MarkSeqPtr ModelMgr::select(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId,
                                 const PEL::BoundingBox& box, uint32_t flags)
{
    CORVANE_LOG(logTRACE) << "ModelMgr::select( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId&, "
                             "const Corvane::PEL::BoundingBox&, uint32_t )";
    Guard modelLock(m_modelMutex);
    const PEL::WorksheetPtr worksheet = getWorksheet(folderId, worksheetId);
    if (!CORVANE_CHECK(worksheet.get() != 0)) {
        return PEL::MarkSeqPtr(new PEL::MarkSeq);
    }
    // The index narrows the marks by envelope; only strokes that pass the exact
    // clipping test change, but the caller gets every candidate.
    Guard sheetLock(worksheet->m_mutex);
    const PEL::MarkSeqPtr candidates = worksheet->getIndex().find(box);
    CORVANE_ASSERT(candidates.get() != 0);
    for (const PEL::MarkPtr& mark : *candidates) {
        if (mark->intersection(box)) {
            applySelection(mark, flags);
        }
    }
    return candidates;
}

// Returns true only if a sheet was really removed, and only then marks the session as updated. No
// undo snapshot is taken here; a caller who wants the deletion to be undoable must call setUndo
// first.
bool ModelMgr::deleteSheet(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId)
{
    CORVANE_LOG(logTRACE) << "ModelMgr::deleteSheet( const Corvane::PEL::FolderId&, "
                             "const Corvane::PEL::WorksheetId& )";
    Guard modelLock(m_modelMutex);
    // This pointer must outlive the inner block: once the sheet is erased it may be the last
    // owner, and the guard there still has to unlock the sheet's mutex.
    const PEL::WorksheetPtr worksheet = getWorksheet(folderId, worksheetId);
    if (!worksheet) {
        return false;
    }
    {
        Guard sheetLock(worksheet->m_mutex);
        const PEL::FolderPtr folder = getFolder(folderId);
        if (!folder || !eraseWorksheet(folder, worksheetId)) {
            return false;
        }
        // Runs only after the erase has succeeded, so a failed deletion interrupts no stroke.
        releaseOpenStrokes(m_session, worksheet);
    }
    m_session->setUpdated(true);
    return true;
}

// Creates an empty virtual sheet and returns its id, or an empty id if the folder is missing.
PEL::WorksheetId ModelMgr::addSheet(const PEL::FolderId& folderId)
{
    CORVANE_LOG(logTRACE) << "ModelMgr::addSheet( const Corvane::PEL::FolderId& )";
    Guard modelLock(m_modelMutex);
    const PEL::FolderPtr folder = getFolder(folderId);
    if (!CORVANE_CHECK(folder.get() != 0)) {
        return PEL::WorksheetId();
    }
    // A loaded or imported session may hold virtual sheets of any number; the
    // numbers passed over here are used up.
    const PaperMgrPtr paperMgr = PaperMgr::getInstance();
    const PEL::WorksheetMapPtr worksheets = worksheetsOf(folder);
    PEL::WorksheetId id = paperMgr->getNextVirtualId();
    // If the manager offers a, b and c in turn and the folder already holds a and b, the sheet
    // becomes c. Without this check reqWorksheet would return the existing sheet a as if it were
    // new.
    while (worksheets->count(id) != 0) {
        id = paperMgr->getNextVirtualId();
    }
    const PEL::PaperInfoPtr paperInfo = paperMgr->findPaperInfo(id);
    CORVANE_ASSERT(paperInfo.get() != 0);
    const PEL::WorksheetPtr worksheet = reqWorksheet(folder, id, paperInfo);
    CORVANE_ASSERT(worksheet.get() != 0);
    m_session->setUpdated(true);
    return id;
}

}  // namespace HOST
}  // namespace Corvane
