#pragma once

#include "common/pel/Folder.h"
#include "common/pel/Mark.h"
#include "common/pel/PaperInfo.h"
#include "common/pel/Pen.h"
#include "common/pel/Session.h"
#include "common/pel/Worksheet.h"
#include "common/proto/DonglePenState.h"
#include "common/proto/Message.h"
#include "common/proto/PenCoordinate.h"
#include "common/proto/PenEvent.h"
#include "common/proto/PenUp.h"
#include "common/util/ConcurrentQueue.h"
#include "common/util/Export.h"
#include "common/util/Packet.h"

#include <boost/thread/mutex.hpp>
#include <boost/thread/recursive_mutex.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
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
    // ---- end session helper ----

    // ---- facade helper: selection, sheets, queries (declarations below) ----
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
    // ---- end session helper ----

    // ---- facade helper: private members (below) ----
    // ---- end facade helper ----

    static ModelMgrPtr s_instance;
    static boost::mutex s_mutex;
};

// The ARGB colour of new marks for a pen's reported ink code.
CORVANE_EXPORT PEL::Colour colourOfInk(uint16_t colourId);

}  // namespace HOST
}  // namespace Corvane
