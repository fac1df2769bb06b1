#pragma once

#include "common/pel/Pen.h"
#include "common/proto/DongleEvent.h"
#include "common/proto/DongleOLEH.h"
#include "common/proto/DonglePenConfig.h"
#include "common/proto/DonglePenState.h"
#include "common/proto/LinkEvent.h"
#include "common/proto/Message.h"
#include "common/util/ConcurrentQueue.h"
#include "common/util/Export.h"
#include "host/PenIdSet.h"
#include "host/WorkerThread.h"

#include <boost/thread/mutex.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

namespace Corvane {
namespace HOST {

// The handshake with the dongle; pen data counts only in DONGLE_CONNECTED.
enum DongleState { DONGLE_NO_LINK = 0, DONGLE_HELO_SENT = 1, DONGLE_CONNECTED = 2 };

class DongleMgr;
typedef std::shared_ptr<DongleMgr> DongleMgrPtr;

// The conversation with the dongle over the link the HID link manager keeps:
// greeting until the dongle announces itself, then a keep-alive; the latest
// configuration and state report of every paired pen; the pen commands.
class CORVANE_EXPORT DongleMgr {
public:
    static DongleMgrPtr getInstance();
    // Drops the one instance, whose threads must have stopped; the next
    // getInstance() makes a fresh one. Tests start each test from fresh managers.
    static void releaseInstance();
    virtual ~DongleMgr();

    DongleMgr(const DongleMgr&) = delete;
    DongleMgr& operator=(const DongleMgr&) = delete;

    void start();
    void stop();

    // Called by the host's link thread: link events and dongle reports.
    void workQ(const PROTO::MessagePtr& message);
    // Handle one message as the worker does, under the pen-table lock; public
    // so that tests can drive the handshake on their own thread. Each overload
    // checks the handshake state itself.
    void process(const PROTO::MessagePtr& message);
    void process(const PROTO::LinkEventPtr& event);
    void process(const PROTO::DongleEventPtr& event);
    void process(const PROTO::DongleOLEH_Ptr& announcement);
    void process(const PROTO::DonglePenConfigPtr& config);
    void process(const PROTO::DonglePenStatePtr& state);

    // Read without a lock from any thread.
    DongleState getState() const;
    // In DONGLE_CONNECTED, the link up that started the handshake; empty in
    // the other states.
    PROTO::MessagePtr getConnectedLink() const;

    // The last announcement, kept across link loss; empty before the first.
    PROTO::DongleOLEH_Ptr getDongleOLEH() const;
    PenIdSetPtr getPairedPenIds() const;
    // A new pen built from the latest reports, or empty when the pen has no
    // configuration report.
    PEL::PenPtr getPairedPen(const PROTO::PenId& penId) const;
    // The stored report, or a new default one; never empty.
    PROTO::DonglePenConfigPtr getPenConfig(const PROTO::PenId& penId) const;
    PROTO::DonglePenStatePtr getPenState(const PROTO::PenId& penId) const;

    // Each writes one command at once; dropped by the link manager while the
    // link is down. Clearing and unpairing change the tables even then.
    void sendHELO();
    void sendPresent();
    void sendClearPairedPens();
    void sendInitiateEnquiry();
    void sendResetPenState(const PROTO::PenId& penId);
    void sendUnpairPen(const PROTO::PenId& penId);
    void sendDisconnectPen(const PROTO::PenId& penId);
    void sendIdentifyPen(const PROTO::PenId& penId);

private:
    DongleMgr();

    void worker();
    void timerStep();
    void setState(DongleState state);
    void clearPenTables();
    void write(const PROTO::MessagePtr& message);

    WorkerThread m_worker;
    UTIL::ConcurrentQueue<PROTO::MessagePtr> m_workQ;
    std::atomic<int> m_state;
    // Steady-clock milliseconds of the last state change, greeting or
    // keep-alive; the worker alone reads and writes it.
    std::atomic<int64_t> m_lastTx;
    std::map<PROTO::PenId, PROTO::DonglePenConfigPtr> m_penConfigs;
    std::map<PROTO::PenId, PROTO::DonglePenStatePtr> m_penStates;
    PROTO::DongleOLEH_Ptr m_dongleOLEH;
    // The link up that started the handshake, until the link goes down.
    PROTO::MessagePtr m_handshakeLink;
    mutable boost::recursive_mutex m_penMutex;

    static DongleMgrPtr s_instance;
    static boost::mutex s_mutex;
};

}  // namespace HOST
}  // namespace Corvane
