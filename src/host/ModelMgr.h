#pragma once

#include "common/pel/Folder.h"
#include "common/pel/Mark.h"
#include "common/pel/PaperInfo.h"
#include "common/pel/Pen.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "common/proto/DonglePenState.h"
#include "common/proto/Message.h"
#include "common/proto/PenCoordinate.h"
#include "common/proto/PenEvent.h"
#include "common/proto/PenUp.h"
#include "common/util/ConcurrentQueue.h"
#include "common/util/Export.h"
#include "common/util/Packet.h"
#include "host/FileResult.h"
#include "host/PenIdSet.h"
#include "host/SessionImage.h"
#include "host/SnapshotWriter.h"
#include "host/WorkerThread.h"
#include "host/WorksheetIdSeq.h"

#include <boost/thread/mutex.hpp>
#include <boost/thread/recursive_mutex.hpp>
#include <boost/thread/thread.hpp>

#include <xercesc/util/XercesDefs.hpp>

#include <sys/types.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The XML library's types stay out of every includer's preprocessing.
XERCES_CPP_NAMESPACE_BEGIN
class InputSource;
class MemBufFormatTarget;
class MemBufInputSource;
class XMLFormatTarget;
XERCES_CPP_NAMESPACE_END

namespace Corvane {
namespace HOST {

class ModelMgr;
typedef std::shared_ptr<ModelMgr> ModelMgrPtr;
class XmlWriter;

// Owner of the one open session. Pen data reaches it through its work queue and
// is applied by its worker under the model lock; every command and query of the
// host runs under the same lock on the caller's thread.
class CORVANE_EXPORT ModelMgr {
public:
    static ModelMgrPtr getInstance();
    // Drops the one instance, whose threads must have stopped; the next
    // getInstance() makes a fresh one. Tests start each test from fresh managers.
    static void releaseInstance();
    virtual ~ModelMgr();
    ModelMgr(const ModelMgr&) = delete;
    ModelMgr& operator=(const ModelMgr&) = delete;

    // The service (ModelMgr.cpp). stop() also waits for the undo snapshots
    // still being written; the XML library must stay up until then.
    void start();
    void stop();
    // Queues a message for the worker; never waits for the model lock.
    void workQ(const PROTO::MessagePtr& message);
    PEL::SessionPtr getSession();
    bool newSession();

    // Pen events into marks (ModelMgrPenEvents.cpp). The first, in ModelMgr.cpp,
    // applies one message under the model lock: the worker's step behind its gate.
    void process(const PROTO::MessagePtr& message);
    void process(const PROTO::PenEventPtr& penEvent);
    void process(const PROTO::PenCoordinatePtr& penCoordinate);
    void process(const PROTO::PenUpPtr& penUp);
    void process(const PROTO::DonglePenStatePtr& penState);
    PEL::PenPtr reqPen(const PEL::PenId& penId);
    PEL::WorksheetPtr reqWorksheet(const PEL::FolderPtr& folder,
                                   const PEL::WorksheetId& worksheetId,
                                   const PEL::PaperInfoPtr& paperInfo);
    PEL::FolderPtr getFolder(const PEL::FolderId& folderId);
    PEL::FolderPtr findFolder(const PEL::WorksheetId& worksheetId);
    PEL::WorksheetPtr getWorksheet(const PEL::FolderId& folderId,
                                   const PEL::WorksheetId& worksheetId);
    PEL::PenPtr getPen(const PEL::PenId& penId);
    void addPoint(const PEL::MarkPtr& mark, const PEL::Point& point);

    // Session files (ModelMgrFiles.cpp). Each takes the model lock for its
    // whole run, and leaves its outcome for getLastFileResult(). A save
    // changes the session's path name only once the file is written: after a
    // failure the session is still the file it was. Load and import read a
    // local regular file by its exact name; an address ("http://...",
    // "file://...") is no such name.
    bool saveSession(const std::string& path);
    bool exportAsPDF(const std::string& path);
    bool loadSession(const std::string& path);
    bool importSession(const std::string& path);
    // Writes the session to path as a save does (whole or not at all) and
    // leaves the session as it is, path name and flags: a copy kept aside.
    // A new file is readable and writable by its owner alone.
    bool saveCopy(const std::string& path);
    // Opens such a copy as the session it was made of: its contents, with
    // sessionPath as the session's file (empty: a session that has no file
    // of its own, under the next free default name), counting as unsaved,
    // since the copy is not that file. The open session stays when the copy
    // cannot be read.
    bool loadCopy(const std::string& path, const std::string& sessionPath);
    // How the last of the commands above and newSession() ended.
    FileResult getLastFileResult();

    // Undo and redo by whole-session snapshots, at most C_UNDO_DEPTH a stack
    // (ModelMgrUndo.cpp). setUndo() takes an image of the session
    // (SessionImage.h) and leaves the writing of its snapshot to the snapshot
    // writer's thread (SnapshotWriter.h), so that its caller waits for the
    // image only; an edit made after it returns is not in the snapshot.
    // Everything that uses the undo stack (canUndo, undo, redo) waits for the
    // snapshots still being written first, so the stacks behave as if each
    // had been written in setUndo(); resetUndo() forgets them. A snapshot that
    // could not be taken is logged and leaves the stack as it was.
    void setUndo();
    void resetUndo();
    bool canUndo();
    bool canRedo();
    void undo();
    void redo();
    static const std::size_t C_UNDO_DEPTH = 5;

    // Writes the session file document of a session into target, indented or
    // not (ModelMgrWriter.cpp). False after one error line when it could not be
    // written whole; the target's bytes are then not a document. Caller holds
    // the model lock while the image of the session is taken (SessionImage.h).
    bool createDocument(const PEL::SessionPtr& session, xercesc::XMLFormatTarget& target,
                        bool prettyPrint);
    // A new session named name, read from a session file document; empty,
    // after one error line, when it does not parse or breaks the format.
    // Touches nothing else (ModelMgrReader.cpp).
    PEL::SessionPtr createSession(const std::string& name, xercesc::InputSource& source);

    // Sheet queries, selection and sheets for the facade (ModelMgrSelection.cpp).
    // The folder's sheet ids, the sheet written on most recently first; equal
    // times in id order. A new vector, also for a folder that does not exist.
    WorksheetIdSeqPtr getWorksheetIdsByLastEvent(const PEL::FolderId& folderId);
    // The folder's sheet ids by pad (A to D, then virtual sheets), then by name.
    WorksheetIdSeqPtr getWorksheetIdsByPad(const PEL::FolderId& folderId);
    // 0 for a sheet that does not exist.
    time_t getLastEventTime(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId);
    // New lists and sets of the sheet's live marks; empty for a missing sheet.
    PEL::MarkSeqPtr getMarks(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId);
    PEL::MarkSeqPtr getMarks(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId,
                             const PEL::PenId& penId);
    PenIdSetPtr getPenIds(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId);
    PenIdSetPtr getPenIds();
    FolderIdSeqPtr getFolderIds();

    void deselect(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId);
    void deselect(const PEL::FolderId& folderId);
    void deselect();
    // Bit 0 of flags toggles the selected flag of each mark hit instead of
    // setting it; marks not hit keep their flags.
    PEL::MarkPtr select(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId,
                        const PEL::Point& point, uint32_t flags);
    // Returns every candidate of the sheet's index, also those whose strokes
    // miss the box.
    PEL::MarkSeqPtr select(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId,
                           const PEL::BoundingBox& box, uint32_t flags);

    bool deleteSheet(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId);
    // The id of a new virtual sheet; empty when the folder does not exist.
    PEL::WorksheetId addSheet(const PEL::FolderId& folderId);

private:
    ModelMgr();
    void worker();
    // Today's local date as YYYY-MM-DD, the form of every date item.
    static std::string todayIsoDate();
    // The path name of a new session: the first free default name in the
    // home folder.
    static std::string newSessionPathname();

    // Pen events (ModelMgrPenEvents.cpp).
    // True when the pen's open stroke is a mark that the worksheet still holds.
    bool continuesStroke(const PEL::PenLastMarkPtr& record, const PEL::WorksheetId& name,
                         const PEL::WorksheetPtr& worksheet) const;
    PEL::MarkPtr startMark(const PEL::PenPtr& pen, const PEL::WorksheetPtr& worksheet,
                           const PEL::Point& point);

    // The writer (ModelMgrWriter.cpp): each step writes its element whole.
    // It reads the image only and touches no member, so the snapshot
    // writer's thread runs it too; textBeyondLimit tells whether a text
    // beyond SessionLimits stopped it.
    bool writeDocument(const SessionImage& session, xercesc::XMLFormatTarget& target,
                       bool prettyPrint, bool& textBeyondLimit);
    void createDocMetadata(XmlWriter& out, const PEL::MetadataPtr& metadata);
    void createDocMetadataItem(XmlWriter& out, const PEL::MetadataItemPtr& item);
    void createDocPens(XmlWriter& out, const PEL::PenMapPtr& pens);
    void createDocPen(XmlWriter& out, const PEL::PenPtr& pen);
    void createDocPenConfig(XmlWriter& out, const PEL::PenConfigPtr& penConfig);
    void createDocPenState(XmlWriter& out, const PEL::PenStatePtr& penState);
    void createDocPenLastMark(XmlWriter& out, const PEL::PenLastMarkPtr& penLastMark);
    void createDocPoint(XmlWriter& out, const PEL::Point& point);
    void createDocPoints(XmlWriter& out, const PEL::PointSeq& points);
    void createDocFolders(XmlWriter& out, const std::vector<SessionImage::Folder>& folders);
    void createDocFolder(XmlWriter& out, const SessionImage::Folder& folder);
    void createDocWorksheet(XmlWriter& out, const SessionImage::Worksheet& worksheet);
    void createDocMark(XmlWriter& out, const SessionImage::Mark& mark);

    // Session files (ModelMgrFiles.cpp).
    bool saveAsPELX(const std::string& path);
    // The session file written whole to path, or not at all, a new file
    // with newFileMode (AtomicFileTarget); the outcome in m_lastFileResult.
    // Caller holds the model lock.
    bool writeSessionFile(const std::string& path, mode_t newFileMode);
    // The session of a local regular file, named `name`; empty when it
    // cannot be read, does not parse or is refused. The path is only ever a
    // file name: an address such as "http://..." names no file, and nothing
    // is fetched.
    PEL::SessionPtr readSessionFile(const std::string& path, const std::string& name);
    // Reads the file under the model lock and hands its session, named
    // `name`, to take; false when it could not be read. The outcome in
    // m_lastFileResult.
    bool readAndTake(const char* function, const std::string& path, const std::string& name,
                     const std::function<void(const PEL::SessionPtr&)>& take);
    void mergeSession(const PEL::SessionPtr& imported);

    // Undo (ModelMgrUndo.cpp).
    std::shared_ptr<xercesc::MemBufFormatTarget> createMemBufFormatTarget(
        const SessionImage& session);
    std::shared_ptr<xercesc::MemBufInputSource> createMemBufInputSource(
        const UTIL::PacketPtr& snapshot);
    // The image of the open session, kept for the next; empty after one
    // error line.
    SessionImagePtr takeImage();
    // The snapshot of a session's image; empty after its error lines. Runs
    // on the snapshot writer's thread for setUndo(), on the caller's for
    // undo and redo.
    UTIL::PacketPtr writeSnapshot(const SessionImage& session);
    // False when no snapshot could be taken; the stack is then as it was.
    bool pushStack(UTIL::PacketSeq& stack);
    static bool pushSnapshot(UTIL::PacketSeq& stack, const UTIL::PacketPtr& snapshot);
    // Puts the snapshots still being written onto m_undo, once written.
    void settleSnapshots();
    void popStack(UTIL::PacketSeq& stack);

    WorkerThread m_worker;
    UTIL::ConcurrentQueue<PROTO::MessagePtr> m_workQ;
    PEL::SessionPtr m_session;
    boost::recursive_mutex m_modelMutex;
    UTIL::PacketSeq m_undo;
    UTIL::PacketSeq m_redo;
    FileResult m_lastFileResult;
    // Set by createDocument() when a text beyond SessionLimits stopped it.
    bool m_textBeyondLimit = false;
    // The image of the last snapshot, whose unchanged sheets the next shares.
    SessionImagePtr m_lastImage;
    // The snapshots of setUndo() on their way to m_undo.
    SnapshotWriter m_snapshots;

    static ModelMgrPtr s_instance;
    static boost::mutex s_mutex;
};

// The ARGB colour of new marks for a pen's reported ink code.
CORVANE_EXPORT PEL::Colour colourOfInk(uint16_t colourId);

// ---- facade helper: the two sheet orders; true when a goes before b ----
// By pad (A to D, then virtual sheets), then by name in byte order.
CORVANE_EXPORT bool comparePadAsc(PEL::WorksheetPtr a, PEL::WorksheetPtr b);
// The sheet written on more recently first.
CORVANE_EXPORT bool compareLastEventTimeDesc(PEL::WorksheetPtr a, PEL::WorksheetPtr b);
// ---- end facade helper ----

}  // namespace HOST
}  // namespace Corvane
