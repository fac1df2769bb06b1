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
#include "host/PenIdSet.h"  // facade helper: sheet queries
#include "host/WorksheetIdSeq.h"  // facade helper: sheet queries
#include "host/XmlRelease.h"  // session helper: writer, reader, undo

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLFormatter.hpp>

#include <vector>

#include <boost/thread/mutex.hpp>
#include <boost/thread/recursive_mutex.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <ctime>
#include <memory>
#include <string>

namespace Corvane {
namespace HOST {

class ModelMgr;
typedef std::shared_ptr<ModelMgr> ModelMgrPtr;

// Owner of the one open session. Pen data reaches it through its work queue and
// is applied by its worker under the model lock; every command and query of the
// host runs under the same lock on the caller's thread.
class CORVANE_EXPORT ModelMgr {
public:
    static ModelMgrPtr getInstance();
    virtual ~ModelMgr();
    ModelMgr(const ModelMgr&) = delete;
    ModelMgr& operator=(const ModelMgr&) = delete;

    // ---- service ----
    void start();
    void stop();
    // Queues a message for the worker; never waits for the model lock.
    void workQ(const PROTO::MessagePtr& message);
    PEL::SessionPtr getSession();

    // ---- pen events into marks ----
    // Applies one message under the model lock (the worker's step behind its gate).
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

    // ---- new session ----
    bool newSession();

    // ---- session helper: writer, reader, files, undo (declarations below) ----
    // Session files. Each takes the model lock for its whole run.
    bool saveSession(const std::string& path);
    bool exportAsPDF(const std::string& path);
    bool loadSession(const std::string& path);
    bool importSession(const std::string& path);

    // Undo and redo by whole-session snapshots, at most C_UNDO_DEPTH a stack.
    void setUndo();
    void resetUndo();
    bool canUndo();
    bool canRedo();
    void undo();
    void redo();
    static const std::size_t C_UNDO_DEPTH = 5;

    // The session file document of a session: null when it could not be
    // built (a partly built document is never handed out). Caller holds the
    // model lock.
    XmlPtr<xercesc::DOMDocument> createDocument(const PEL::SessionPtr& session);
    // A new session named name from a parsed session file; empty, after one
    // error line, when the document breaks the format. Touches nothing else.
    PEL::SessionPtr createSession(const std::string& name, const xercesc::DOMDocument* doc);
    // ---- end session helper ----

    // ---- facade helper: selection, sheets, queries (declarations below) ----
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
    // ---- end facade helper ----

private:
    ModelMgr();
    void worker();
    // True when the pen's open stroke is a mark that the worksheet still holds.
    bool continuesStroke(const PEL::PenLastMarkPtr& record, const PEL::WorksheetId& name,
                         const PEL::WorksheetPtr& worksheet) const;
    PEL::MarkPtr startMark(const PEL::PenPtr& pen, const PEL::WorksheetPtr& worksheet,
                           const PEL::Point& point);
    // Today's local date as YYYY-MM-DD, the form of every date item.
    static std::string todayIsoDate();

    std::atomic<bool> m_stop;
    std::atomic<bool> m_running;
    boost::mutex m_mutex;
    std::shared_ptr<boost::thread> m_thread;
    UTIL::ConcurrentQueue<PROTO::MessagePtr> m_workQ;
    PEL::SessionPtr m_session;
    boost::recursive_mutex m_modelMutex;
    UTIL::PacketSeq m_undo;
    UTIL::PacketSeq m_redo;

    // ---- session helper: private members (below) ----
    typedef std::shared_ptr<std::vector<const xercesc::DOMElement*> > ElementSeqPtr;

    // writer (ModelMgrWriter.cpp)
    void createDocMetadata(xercesc::DOMDocument* doc, xercesc::DOMElement* parent,
                           const PEL::MetadataPtr& metadata);
    void createDocMetadataItem(xercesc::DOMDocument* doc, xercesc::DOMElement* parent,
                               const PEL::MetadataItemPtr& item);
    void createDocPens(xercesc::DOMDocument* doc, xercesc::DOMElement* parent,
                       const PEL::PenMapPtr& pens);
    void createDocPen(xercesc::DOMDocument* doc, xercesc::DOMElement* parent,
                      const PEL::PenPtr& pen);
    void createDocPenConfig(xercesc::DOMDocument* doc, xercesc::DOMElement* parent,
                            const PEL::PenConfigPtr& penConfig);
    void createDocPenState(xercesc::DOMDocument* doc, xercesc::DOMElement* parent,
                           const PEL::PenStatePtr& penState);
    void createDocPenLastMark(xercesc::DOMDocument* doc, xercesc::DOMElement* parent,
                              const PEL::PenLastMarkPtr& penLastMark);
    void createDocPoint(xercesc::DOMDocument* doc, xercesc::DOMElement* parent,
                        const PEL::Point& point);
    void createDocPoints(xercesc::DOMDocument* doc, xercesc::DOMElement* parent,
                         const PEL::PointSeq& points);
    void createDocFolders(xercesc::DOMDocument* doc, xercesc::DOMElement* parent,
                          const PEL::FolderMapPtr& folders);
    void createDocFolder(xercesc::DOMDocument* doc, xercesc::DOMElement* parent,
                         const PEL::FolderPtr& folder);
    void createDocWorksheet(xercesc::DOMDocument* doc, xercesc::DOMElement* parent,
                            const PEL::WorksheetPtr& worksheet);
    void createDocMark(xercesc::DOMDocument* doc, xercesc::DOMElement* parent,
                       const PEL::MarkPtr& mark);
    // Serializes doc into target as UTF-8; false when the library says it failed.
    static bool writeDocument(const xercesc::DOMDocument* doc, xercesc::XMLFormatTarget& target,
                              bool prettyPrint);

    // reader (ModelMgrReader.cpp); an empty result is a refusal, already logged
    PEL::MetadataPtr createPelMetadata(const xercesc::DOMElement* parent);
    PEL::MetadataItemPtr createPelMetadataItem(const xercesc::DOMElement* element);
    PEL::PenMapPtr createPelPens(const xercesc::DOMElement* parent);
    PEL::PenPtr createPelPen(const xercesc::DOMElement* element);
    PEL::PenConfigPtr createPelPenConfig(const xercesc::DOMElement* element);
    PEL::PenStatePtr createPelPenState(const xercesc::DOMElement* element);
    PEL::PenLastMarkPtr createPelPenLastMark(const xercesc::DOMElement* element);
    PEL::FolderMapPtr createPelFolders(const xercesc::DOMElement* parent);
    PEL::FolderPtr createPelFolder(const xercesc::DOMElement* element);
    PEL::WorksheetMapPtr createPelWorksheets(const xercesc::DOMElement* parent);
    PEL::WorksheetPtr createPelWorksheet(const xercesc::DOMElement* element);
    PEL::MarkSeqPtr createPelMarks(const xercesc::DOMElement* parent);
    PEL::MarkPtr createPelMark(const xercesc::DOMElement* element);
    std::shared_ptr<PEL::PointSeq> createPelPoints(const xercesc::DOMElement* element);
    // False, after the refusal line, when the element does not hold one point.
    bool createPelPoint(const xercesc::DOMElement* element, PEL::Point& point);
    static ElementSeqPtr getChildElementsByTagName(const xercesc::DOMElement* parent,
                                                   const XMLCh* name);

    // files (ModelMgrFiles.cpp)
    bool saveAsPELX(const std::string& path);
    // The session of a file or URL, empty when it does not parse or is refused.
    PEL::SessionPtr readSessionFile(const std::string& path);
    void mergeSession(const PEL::SessionPtr& imported);

    // undo (ModelMgrUndo.cpp)
    std::shared_ptr<xercesc::MemBufFormatTarget> createMemBufFormatTarget(
        const PEL::SessionPtr& session);
    std::shared_ptr<xercesc::MemBufInputSource> createMemBufInputSource(
        const UTIL::PacketPtr& snapshot);
    // False when no snapshot could be taken; the stack is then as it was.
    bool pushStack(UTIL::PacketSeq& stack);
    void popStack(UTIL::PacketSeq& stack);
    // ---- end session helper ----

    // ---- facade helper: private members (below) ----
    // ---- end facade helper ----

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
