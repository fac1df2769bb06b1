#pragma once

#include "common/pel/Mark.h"
#include "common/pel/Pen.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "common/proto/Message.h"
#include "common/proto/ProtoTypes.h"
#include "common/util/ConcurrentQueue.h"
#include "common/util/Export.h"
#include "common/util/Log.h"
#include "host/FileResult.h"
#include "host/PenIdSet.h"
#include "host/WorksheetIdSeq.h"

#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace Corvane {
namespace HOST {

class Host;
typedef std::shared_ptr<Host> HostPtr;

// The one object through which the program reaches the capture system: it
// starts and stops every thread of the library, routes what the receiver
// sends, holds capture mode and its alarm, answers the dongle queries and
// passes the pen commands on.
class CORVANE_EXPORT Host {
public:
    static HostPtr getInstance();
    // Drops the one instance, whose threads must have stopped; the next
    // getInstance() makes a fresh one. Tests start each test from fresh managers.
    static void releaseInstance();
    virtual ~Host();

    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Update thread, link thread, then the model, dongle and HID workers.
    void start();
    // The workers in reverse order, then the update and link threads.
    void stop();

    // The HID link manager's hand-over: received messages and link events.
    void linkQ(const PROTO::MessagePtr& message);
    // Takes one message off the link queue while the link thread is not
    // running; lets tests see what the link manager posted.
    bool takeLinkMessage(PROTO::MessagePtr& message, const boost::system_time& deadline);

    void setCaptureMode(bool on);
    bool getCaptureAlarm() const;
    void resetCaptureAlarm();

    void setReportingLevel(UTIL::TLogLevel level);

    // True once the handshake has completed on the link as it is now: not
    // while a link down or a new link up still waits to reach the dongle
    // manager, whose state alone would still say connected then.
    bool isDongleConnected() const;
    // False, writing nothing, before the dongle has announced itself.
    bool getDongleInfo(uint16_t* hwVersion, uint16_t* swVersion, uint32_t* code, uint8_t* id);
    PenIdSetPtr getPairedPenIds();
    PEL::PenPtr getPairedPen(const PROTO::PenId& penId);

    void clearPairedPens();
    void initiateEnquiry();
    void resetPenState(const PROTO::PenId& penId);
    void unpairPen(const PROTO::PenId& penId);
    void disconnectPen(const PROTO::PenId& penId);
    void identifyPen(const PROTO::PenId& penId);

    // The result of the update check, copied whole: found, the three version
    // numbers and, returned, the address of the update.
    std::string getUpdateURL(bool* found, int* major, int* minor, int* update) const;

    // --- session operations (HostSession.cpp) ---
    // Each passes its arguments to the model manager's operation of the same
    // name and hands back its result unchanged.
    bool newSession();
    bool loadSession(const std::string& path);
    bool importSession(const std::string& path);
    bool saveSession(const std::string& path);
    bool exportAsPDF(const std::string& path);
    // The model manager's saveCopy(): the session written aside, unchanged.
    bool saveSessionCopy(const std::string& path);
    // The model manager's loadCopy(): such a copy opened as its session.
    bool loadSessionCopy(const std::string& path, const std::string& sessionPath);
    FileResult getLastFileResult();
    WorksheetIdSeqPtr getWorksheetIdsByPad(const PEL::FolderId& folderId);
    WorksheetIdSeqPtr getWorksheetIdsByLastEvent(const PEL::FolderId& folderId);
    time_t getLastEventTime(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId);
    PEL::SessionPtr getSession();
    PEL::WorksheetPtr getWorksheet(const PEL::FolderId& folderId,
                                   const PEL::WorksheetId& worksheetId);
    PEL::MarkSeqPtr getMarks(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId,
                             const PEL::PenId& penId);
    void deselect();
    void deselect(const PEL::FolderId& folderId);
    void deselect(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId);
    PEL::MarkPtr select(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId,
                        const PEL::Point& point, uint32_t flags);
    PEL::MarkSeqPtr select(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId,
                           const PEL::BoundingBox& box, uint32_t flags);
    PEL::WorksheetId addSheet(const PEL::FolderId& folderId);
    bool deleteSheet(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId);
    bool canUndo();
    bool canRedo();
    void undo();
    void redo();
    void setUndo();
    void resetUndo();
    // --- end of session operations ---

private:
    Host();

    void linkHandler();
    void route(const PROTO::MessagePtr& message);
    void updateHandler();
    static void stopThread(const std::shared_ptr<boost::thread>& thread);

    std::atomic<bool> m_stop;
    std::atomic<bool> m_running;
    boost::mutex m_mutex;
    std::shared_ptr<boost::thread> m_linkThread;
    UTIL::ConcurrentQueue<PROTO::MessagePtr> m_linkQ;
    // The update result, written once per check and read whole under
    // m_updateMutex.
    bool m_updateAvailable;
    int32_t m_major;
    int32_t m_minor;
    int32_t m_update;
    std::string m_updatePath;
    mutable boost::mutex m_updateMutex;
    std::shared_ptr<boost::thread> m_updateThread;
    std::atomic<bool> m_captureMode;
    std::atomic<bool> m_captureAlarm;
    // False when the XML library did not initialise: no update check then.
    bool m_xmlReady;

    static HostPtr s_instance;
    static boost::mutex s_mutex;
};

}  // namespace HOST
}  // namespace Corvane
