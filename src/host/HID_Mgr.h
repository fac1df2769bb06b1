#pragma once

#include "common/hid/LINUX/USB_HID.h"
#include "common/proto/Message.h"
#include "common/util/Export.h"
#include "common/util/Packet.h"
#include "host/WorkerThread.h"

#include <boost/thread/mutex.hpp>

#include <atomic>
#include <cstdint>
#include <memory>

namespace Corvane {
namespace HOST {

class HID_Mgr;
typedef std::shared_ptr<HID_Mgr> HID_MgrPtr;

// The USB link to the pen receiver: its thread opens the receiver (again every
// 3 s while it is absent), cuts each input report down to the message it
// carries and hands the decoded message to the host's link queue, and reports
// the link coming up and going down there. Any thread may write.
class CORVANE_EXPORT HID_Mgr {
public:
    static constexpr unsigned int HID_VENDOR_ID = 0x047D;
    static constexpr unsigned int HID_PRODUCT_ID = 0x1156;
    static constexpr uint8_t HID_REPORT_ID = 2;
    static constexpr unsigned long HID_REPORT_SZ = 57;

    static HID_MgrPtr getInstance();
    // Drops the one instance, whose threads must have stopped; the next
    // getInstance() makes a fresh one. Tests start each test from fresh managers.
    static void releaseInstance();
    virtual ~HID_Mgr();

    HID_Mgr(const HID_Mgr&) = delete;
    HID_Mgr& operator=(const HID_Mgr&) = delete;

    // Starts the HID thread. A receiver that an earlier stop left open is
    // closed and its link reported down, so that the link comes up again.
    void start();
    // Joins the thread; the receiver stays open, the link counts as down.
    void stop();

    // One output report while the link is up; dropped while it is down. A
    // failed write takes the link down.
    void write(const PROTO::MessagePtr& message);
    bool getLinkState() const;
    // The link up posted for the link as it is now; empty while it is down.
    // Tells one link from the next, also across a replug between two looks.
    PROTO::MessagePtr getCurrentLink() const;

    // Decodes the bytes of one message and queues the result, empty or not,
    // for the host's link thread; returns what it queued.
    PROTO::MessagePtr infoCb(const UTIL::PacketPtr& bytes);
    // Records the link state and posts the matching link event; an unchanged
    // state posts nothing.
    void linkStateCb(bool up);

    // The message bytes of one input report (report id first), cut to the
    // header's total length; empty for a report too short to hold a header.
    static UTIL::PacketPtr frame(const UTIL::Packet& report);
    // The output report of one message: report id, encoding, zero padding.
    static UTIL::PacketPtr outputReport(const PROTO::Message& message);

private:
    HID_Mgr();

    void worker();
    void openReceiver();
    void readReceiver(const UTIL::PacketPtr& report);
    bool linkUpGeneration(uint64_t& generation);
    void takeLinkDown(uint64_t generation);
    void reopenAfterLinkDown();
    PROTO::MessagePtr postLinkEvent(bool up);
    void clearLinkState();

    std::atomic<bool> m_linkState;
    WorkerThread m_worker;
    HID::USB_HID m_hid;
    // Serialises every change of the link state with the event it posts and,
    // on the way down, with the close, so that link events keep their order.
    mutable boost::mutex m_linkMutex;
    // Counts link ups, so that a write that failed on an earlier link does not
    // take down the one opened since.
    uint64_t m_linkGeneration;
    PROTO::MessagePtr m_currentLink;  // under m_linkMutex

    static HID_MgrPtr s_instance;
    static boost::mutex s_mutex;
};

}  // namespace HOST
}  // namespace Corvane
