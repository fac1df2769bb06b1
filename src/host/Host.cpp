/*
 * Routes decoded receiver messages to the managers that handle them, and gives callers one front
 * for the dongle, pen and update queries. The HID thread puts messages in through linkQ(); the
 * link thread takes them out in linkHandler(), and route() picks the dongle manager, the model
 * manager or both by message type. A second thread looks once per start() for a newer release and
 * leaves the result for getUpdateURL(). start() and stop() bracket all this under m_mutex, while
 * the update result has a mutex of its own.
 */
#include "host/Host.h"

#include "common/proto/DongleOLEH.h"
#include "host/DongleMgr.h"
#include "host/HID_Mgr.h"
#include "host/ModelMgr.h"
#include "host/PaperMgr.h"
#include "host/SingletonRelease.h"
#include "host/UpdateCheck.h"
#include "host/UpdateCheckNetAccessor.h"
#include "host/XmlParser.h"

#include <algorithm>

namespace Corvane {
namespace HOST {

using namespace Corvane::PROTO;
using Corvane::UTIL::logCTOR;
using Corvane::UTIL::logDEBUG3;
using Corvane::UTIL::logERROR;
using Corvane::UTIL::logTRACE;

HostPtr Host::s_instance;
boost::mutex Host::s_mutex;

namespace {

bool isPenEvent(uint8_t type)
{
    return type == C_PROTO_TYPE_PEN_COORDINATE || type == C_PROTO_TYPE_PEN_UP;
}

bool goesToDongleMgr(uint8_t type)
{
    switch (type) {
    case C_PROTO_TYPE_LINK_CONNECT:
    case C_PROTO_TYPE_LINK_DISCONNECT:
    case C_PROTO_TYPE_DONGLE_OLEH:
    case C_PROTO_TYPE_DONGLE_PEN_CONFIG:
    case C_PROTO_TYPE_DONGLE_PEN_STATE:
    case C_PROTO_TYPE_DONGLE_PEN_NEW_FULL:
        return true;
    default:
        return false;
    }
}

}  // namespace

HostPtr Host::getInstance()
{
    CORVANE_LOG(logTRACE) << "Host::getInstance( )";
    // The constructor runs under this lock, which is not recursive, so nothing it calls may come
    // back to getInstance().
    boost::mutex::scoped_lock lock(s_mutex);
    if (!s_instance)
        s_instance.reset(new Host());
    return s_instance;
}

void Host::releaseInstance()
{
    CORVANE_LOG(logTRACE) << "Host::releaseInstance( )";
    releaseSingleton(s_instance, s_mutex);
}

Host::Host()
    : m_stop(false),
      m_running(false),
      m_updateAvailable(false),
      m_major(0),
      m_minor(0),
      m_update(0),
      m_captureMode(false),
      m_captureAlarm(false),
      m_xmlReady(false)
{
    CORVANE_LOG(logCTOR) << "Host::Host( )";
    std::string failure;
    // On failure m_xmlReady stays false: the update check is then skipped and the destructor does
    // not terminate a library that never came up.
    if (!XmlParser::initializeLibrary(&failure)) {
        CORVANE_LOG(logERROR) << "Host::Host( ) - error during initialisation: " << failure;
        return;
    }
    m_xmlReady = true;
    UpdateCheckNetAccessor::install();
    PaperMgr::getInstance();
}

// Both threads run on this object, so stop() must have joined them before the last reference goes.
Host::~Host()
{
    CORVANE_LOG(logCTOR) << "Host::~Host( )";
    if (m_xmlReady)
        XmlParser::terminateLibrary();
}

void Host::start()
{
    CORVANE_LOG(logTRACE) << "Host::start( )";
    boost::mutex::scoped_lock lock(m_mutex);
    CORVANE_ASSERT(!m_running);
    // Cleared before the link thread exists; a flag left set by an earlier stop() would end its
    // loop at once.
    m_stop = false;
    m_running = true;
    m_updateThread = std::make_shared<boost::thread>(&Host::updateHandler, this);
    m_linkThread = std::make_shared<boost::thread>(&Host::linkHandler, this);
    ModelMgr::getInstance()->start();
    DongleMgr::getInstance()->start();
    // Last, because the receiver is the source of messages: the dongle and model managers are
    // started before it opens.
    HID_Mgr::getInstance()->start();
}

void Host::stop()
{
    CORVANE_LOG(logTRACE) << "Host::stop( )";
    boost::mutex::scoped_lock lock(m_mutex);
    if (!m_running || m_stop)
        return;
    // The source stops first, so its thread queues nothing more while the managers and then the
    // two threads here are ended.
    HID_Mgr::getInstance()->stop();
    DongleMgr::getInstance()->stop();
    ModelMgr::getInstance()->stop();
    m_stop = true;
    // The joins happen with m_mutex held, so code running on these threads must not call start()
    // or stop().
    stopThread(m_updateThread);
    stopThread(m_linkThread);
    m_running = false;
}

void Host::stopThread(const std::shared_ptr<boost::thread>& thread)
{
    // Interruption takes effect only at a Boost interruption point, so the join can last as long
    // as an update fetch that reaches none.
    thread->interrupt();
    thread->join();
}

// Accepts an empty message too, which linkHandler() logs and drops.
void Host::linkQ(const MessagePtr& message)
{
    CORVANE_LOG(logTRACE) << "Host::linkQ( const MessagePtr& )";
    m_linkQ.push(message);
}

// Draws on the same queue as linkHandler(), so a message taken here is not routed. The deadline is
// a point in time, not a duration.
bool Host::takeLinkMessage(MessagePtr& message, const boost::system_time& deadline)
{
    CORVANE_LOG(logTRACE) << "Host::takeLinkMessage( MessagePtr&, const boost::system_time& )";
    return m_linkQ.wait_and_pop(message, deadline);
}

void Host::linkHandler()
{
    CORVANE_LOG(logTRACE) << "Host::linkHandler( )";
    try {
        while (!m_stop) {
            MessagePtr message;
            // The deadline is worked out afresh on each pass, so m_stop is looked at again after
            // about a second even when nothing arrives. A message popped once m_stop is set is
            // discarded.
            if (!m_linkQ.wait_and_pop(message,
                                      boost::get_system_time() + boost::posix_time::seconds(1)) ||
                m_stop)
                continue;
            if (!message) {
                CORVANE_LOG(logERROR) << "Host::linkHandler( ) - null protocol message";
                continue;
            }
            CORVANE_LOG(logDEBUG3) << "Host::linkHandler( ) - popped link event";
            route(message);
        }
    } catch (const boost::thread_interrupted&) {
        // stop() ends the wait at once.
    }
    CORVANE_LOG(logTRACE) << "Host::linkHandler( ) - returns";
}

void Host::route(const MessagePtr& message)
{
    const uint8_t type = message->getHeader()->getMsgType();
    if (goesToDongleMgr(type)) {
        DongleMgr::getInstance()->workQ(message);
        // The model manager needs pen state as well; the other types in this group go to the
        // dongle manager alone.
        if (type == C_PROTO_TYPE_DONGLE_PEN_STATE)
            ModelMgr::getInstance()->workQ(message);
        return;
    }
    if (isPenEvent(type)) {
        // Read once, so that the alarm and the forwarding agree even if setCaptureMode() runs in
        // between. With capture off, a pen up sets the alarm and is dropped; with capture on, the
        // next pen event clears the alarm and goes to the model manager.
        const bool capturing = m_captureMode;
        m_captureAlarm = !capturing;
        if (capturing)
            ModelMgr::getInstance()->workQ(message);
        return;
    }
    CORVANE_LOG(logERROR) << "Host::linkHandler( ) - unrecognised protocol message";
}

void Host::setCaptureMode(bool on)
{
    CORVANE_LOG(logTRACE) << "Host::setCaptureMode( " << (on ? "true" : "false") << " )";
    m_captureMode = on;
    m_captureAlarm = false;
}

bool Host::getCaptureAlarm() const
{
    CORVANE_LOG(logTRACE) << "Host::getCaptureAlarm( )";
    return m_captureAlarm;
}

void Host::resetCaptureAlarm()
{
    CORVANE_LOG(logTRACE) << "Host::resetCaptureAlarm( )";
    m_captureAlarm = false;
}

void Host::setReportingLevel(UTIL::TLogLevel level)
{
    CORVANE_LOG(logTRACE) << "Host::setReportingLevel( " << static_cast<int>(level) << " )";
    UTIL::libraryReportingLevel = static_cast<int>(level);
}

bool Host::isDongleConnected() const
{
    CORVANE_LOG(logTRACE) << "Host::isDongleConnected( )";
    // The dongle manager first: when its handshake's link is still the link
    // manager's afterwards, that link has not gone down in between.
    const MessagePtr handshakeLink = DongleMgr::getInstance()->getConnectedLink();
    // Compares the link events themselves, not their contents. After a replug the dongle manager
    // may still hold link A while the HID manager holds link B, which gives false until the
    // handshake on B completes. The first test matters because two empty pointers would compare
    // equal.
    return handshakeLink && handshakeLink == HID_Mgr::getInstance()->getCurrentLink();
}

// True means a dongle has announced itself at some time, not that it is connected now. On false
// the outputs are left untouched; id must have room for a whole DongleId.
bool Host::getDongleInfo(uint16_t* hwVersion, uint16_t* swVersion, uint32_t* code, uint8_t* id)
{
    CORVANE_LOG(logTRACE) << "Host::getDongleInfo( uint16_t*, uint16_t*, uint32_t*, uint8_t* )";
    const DongleOLEH_Ptr announcement = DongleMgr::getInstance()->getDongleOLEH();
    if (!announcement)
        return false;
    *hwVersion = announcement->getHwVersion();
    *swVersion = announcement->getSwVersion();
    *code = announcement->getDongleCode();
    const DongleOLEH::DongleId dongleId = announcement->getDongleId();
    std::copy(dongleId.begin(), dongleId.end(), id);
    return true;
}

PenIdSetPtr Host::getPairedPenIds()
{
    CORVANE_LOG(logTRACE) << "Host::getPairedPenIds( )";
    return DongleMgr::getInstance()->getPairedPenIds();
}

PEL::PenPtr Host::getPairedPen(const PenId& penId)
{
    CORVANE_LOG(logTRACE) << "Host::getPairedPen( const PenId& )";
    return DongleMgr::getInstance()->getPairedPen(penId);
}

// Like the pen commands below, this returns nothing, so the caller does not learn whether the
// command went out.
void Host::clearPairedPens()
{
    CORVANE_LOG(logTRACE) << "Host::clearPairedPens( )";
    DongleMgr::getInstance()->sendClearPairedPens();
}

void Host::initiateEnquiry()
{
    CORVANE_LOG(logTRACE) << "Host::initiateEnquiry( )";
    DongleMgr::getInstance()->sendInitiateEnquiry();
}

void Host::resetPenState(const PenId& penId)
{
    CORVANE_LOG(logTRACE) << "Host::resetPenState( const PenId& )";
    DongleMgr::getInstance()->sendResetPenState(penId);
}

void Host::unpairPen(const PenId& penId)
{
    CORVANE_LOG(logTRACE) << "Host::unpairPen( const PenId& )";
    DongleMgr::getInstance()->sendUnpairPen(penId);
}

void Host::disconnectPen(const PenId& penId)
{
    CORVANE_LOG(logTRACE) << "Host::disconnectPen( const PenId& )";
    DongleMgr::getInstance()->sendDisconnectPen(penId);
}

void Host::identifyPen(const PenId& penId)
{
    CORVANE_LOG(logTRACE) << "Host::identifyPen( const PenId& )";
    DongleMgr::getInstance()->sendIdentifyPen(penId);
}

void Host::updateHandler()
{
    CORVANE_LOG(logTRACE) << "Host::updateHandler( )";
    UpdateInfo info;
    // Fetched before the lock is taken, so getUpdateURL() does not wait on the network. If it
    // fails, any result from an earlier start() stays.
    if (m_xmlReady && UpdateCheck::fetch(UpdateCheck::serverAddress(), info)) {
        boost::mutex::scoped_lock lock(m_updateMutex);
        m_updateAvailable = true;
        m_major = info.major;
        m_minor = info.minor;
        m_update = info.update;
        m_updatePath = info.path;
    }
    CORVANE_LOG(logTRACE) << "Host::updateHandler( ) - returns";
}

// Copies everything under one lock, so version and path belong to the same answer. All four
// outputs are written even when nothing was found, the numbers then being 0, so none may be null.
std::string Host::getUpdateURL(bool* found, int* major, int* minor, int* update) const
{
    CORVANE_LOG(logTRACE) << "Host::getUpdateURL( bool*, int*, int*, int* )";
    boost::mutex::scoped_lock lock(m_updateMutex);
    *found = m_updateAvailable;
    *major = m_major;
    *minor = m_minor;
    *update = m_update;
    return m_updatePath;
}

}  // namespace HOST
}  // namespace Corvane
