#include "host/HID_Mgr.h"

#include "common/proto/Header.h"
#include "common/proto/LinkEvent.h"
#include "common/proto/MessageFactory.h"
#include "common/util/Log.h"
#include "host/Host.h"
#include "host/SingletonRelease.h"

namespace Corvane {
namespace HOST {

using namespace Corvane::PROTO;
using Corvane::UTIL::logDEBUG3;
using Corvane::UTIL::logERROR;
using Corvane::UTIL::logTRACE;
using Corvane::UTIL::logWARNING;
using Corvane::UTIL::Packet;
using Corvane::UTIL::PacketPtr;

HID_MgrPtr HID_Mgr::s_instance;
boost::mutex HID_Mgr::s_mutex;

namespace {
// Wait after an open attempt that found no receiver, cut short when one
// appears.
const int C_RETRY_MS = 3000;
// The report id byte in front of the header.
const unsigned long C_REPORT_ID_SZ = 1;
}  // namespace

HID_MgrPtr HID_Mgr::getInstance()
{
    CORVANE_LOG(logTRACE) << "HID_Mgr::getInstance( )";
    boost::mutex::scoped_lock lock(s_mutex);
    if (!s_instance)
        s_instance.reset(new HID_Mgr());
    return s_instance;
}

void HID_Mgr::releaseInstance()
{
    CORVANE_LOG(logTRACE) << "HID_Mgr::releaseInstance( )";
    releaseSingleton(s_instance, s_mutex);
}

HID_Mgr::HID_Mgr() : m_linkState(false), m_linkGeneration(0)
{
    CORVANE_LOG(logTRACE) << "HID_Mgr::HID_Mgr( )";
}

HID_Mgr::~HID_Mgr()
{
    CORVANE_LOG(logTRACE) << "HID_Mgr::~HID_Mgr( )";
    stop();
}

void HID_Mgr::start()
{
    CORVANE_LOG(logTRACE) << "HID_Mgr::start( )";
    // A receiver left open by an earlier stop is closed, so that the first
    // pass opens it again and the link comes up with its event. Its link went
    // up without coming down: say so first, or the dongle manager would take
    // the new link up for the old link and never greet a dongle plugged in
    // meanwhile.
    const bool leftOpen = m_hid.isOpen();
    m_hid.close();
    clearLinkState();
    if (leftOpen)
        postLinkEvent(false);
    m_worker.start([this] { worker(); });
}

void HID_Mgr::stop()
{
    CORVANE_LOG(logTRACE) << "HID_Mgr::stop( )";
    m_worker.stop();
    clearLinkState();
}

void HID_Mgr::clearLinkState()
{
    boost::mutex::scoped_lock lock(m_linkMutex);
    m_linkState = false;
    m_currentLink.reset();
}

bool HID_Mgr::getLinkState() const
{
    CORVANE_LOG(logTRACE) << "HID_Mgr::getLinkState( )";
    return m_linkState;
}

MessagePtr HID_Mgr::getCurrentLink() const
{
    CORVANE_LOG(logTRACE) << "HID_Mgr::getCurrentLink( )";
    boost::mutex::scoped_lock lock(m_linkMutex);
    return m_currentLink;
}

void HID_Mgr::worker()
{
    CORVANE_LOG(logTRACE) << "HID_Mgr::worker( )";
    const PacketPtr report = std::make_shared<Packet>();
    try {
        while (!m_worker.stopRequested()) {
            if (m_hid.isOpen())
                readReceiver(report);
            else
                openReceiver();
        }
    } catch (const boost::thread_interrupted&) {
        // stop() ends the retry sleep at once.
    }
    CORVANE_LOG(logTRACE) << "HID_Mgr::worker( ) - returns";
}

void HID_Mgr::openReceiver()
{
    if (m_hid.open(HID_VENDOR_ID, HID_PRODUCT_ID))
        linkStateCb(true);
    else
        m_hid.waitForArrival(C_RETRY_MS);
}

void HID_Mgr::readReceiver(const PacketPtr& report)
{
    bool lost = false;
    if (m_hid.read(report, lost)) {
        const PacketPtr bytes = frame(*report);
        if (!bytes)
            return;
        const MessagePtr message = infoCb(bytes);
        if (message && message->getHeader()->getMsgType() == C_PROTO_TYPE_LINK_DISCONNECT)
            reopenAfterLinkDown();
        return;
    }
    if (lost)
        linkStateCb(false);
}

PacketPtr HID_Mgr::frame(const Packet& report)
{
    if (report.size() < C_REPORT_ID_SZ + C_PROTO_HEADER_SZ) {
        CORVANE_LOG(logERROR) << "HID_Mgr::worker( ) - input report too short ( " << report.size()
                              << " bytes )";
        return PacketPtr();
    }
    Header header;
    header.decode(std::make_shared<Packet>(report.subpkt(C_REPORT_ID_SZ, C_PROTO_HEADER_SZ)));
    return std::make_shared<Packet>(report.subpkt(C_REPORT_ID_SZ, header.getTotalLength()));
}

MessagePtr HID_Mgr::infoCb(const PacketPtr& bytes)
{
    CORVANE_LOG(logTRACE) << "HID_Mgr::infoCb( const PacketPtr& )";
    CORVANE_LOG(logDEBUG3) << "HID_Mgr::infoCb( ) - " << *bytes;
    const MessagePtr message = MessageFactory::newInstance(bytes);
    if (message) {
        CORVANE_LOG(logDEBUG3) << "HID_Mgr::infoCb( ) - " << *message;
    }
    Host::getInstance()->linkQ(message);
    return message;
}

void HID_Mgr::linkStateCb(bool up)
{
    CORVANE_LOG(logTRACE) << "HID_Mgr::linkStateCb( " << (up ? "true" : "false") << " )";
    boost::mutex::scoped_lock lock(m_linkMutex);
    if (m_linkState == up)
        return;
    if (up)
        ++m_linkGeneration;
    m_linkState = up;
    const MessagePtr event = postLinkEvent(up);
    m_currentLink = up ? event : MessagePtr();
}

MessagePtr HID_Mgr::postLinkEvent(bool up)
{
    const uint8_t type = up ? C_PROTO_TYPE_LINK_CONNECT : C_PROTO_TYPE_LINK_DISCONNECT;
    const MessagePtr event = std::make_shared<LinkEvent>(type);
    Host::getInstance()->linkQ(event);
    return event;
}

bool HID_Mgr::linkUpGeneration(uint64_t& generation)
{
    boost::mutex::scoped_lock lock(m_linkMutex);
    generation = m_linkGeneration;
    return m_linkState;
}

// Link down is posted before the device is closed, and both happen under the
// link lock: the HID thread can reopen the receiver only after the close, and
// its link up then follows this link down.
void HID_Mgr::takeLinkDown(uint64_t generation)
{
    boost::mutex::scoped_lock lock(m_linkMutex);
    if (!m_linkState || generation != m_linkGeneration)
        return;
    m_linkState = false;
    m_currentLink.reset();
    postLinkEvent(false);
    m_hid.close();
}

// A link down that the receiver itself reports, while it stays open, has just
// been queued and acts as one: the dongle manager empties its tables and waits
// for a link up. None would come while the receiver stays open, so it is
// closed without a second link down; the next pass opens it again and posts
// the link up that starts a fresh handshake.
void HID_Mgr::reopenAfterLinkDown()
{
    CORVANE_LOG(logWARNING) << "HID_Mgr::worker( ) - the receiver reported its link down, "
                               "opening it again";
    boost::mutex::scoped_lock lock(m_linkMutex);
    m_linkState = false;
    m_currentLink.reset();
    m_hid.close();
}

PacketPtr HID_Mgr::outputReport(const Message& message)
{
    PacketPtr report = std::make_shared<Packet>(&HID_REPORT_ID, 1);
    PacketPtr encoding = std::make_shared<Packet>();
    message.encode(encoding);
    *report += *encoding;
    CORVANE_ASSERT(report->size() <= HID_REPORT_SZ);
    report->append(HID_REPORT_SZ - report->size(), 0);
    return report;
}

void HID_Mgr::write(const MessagePtr& message)
{
    CORVANE_LOG(logTRACE) << "HID_Mgr::write( const MessagePtr& )";
    CORVANE_ASSERT(message);
    uint64_t generation = 0;
    if (!linkUpGeneration(generation))
        return;
    if (!m_hid.write(outputReport(*message)))
        takeLinkDown(generation);
}

}  // namespace HOST
}  // namespace Corvane
