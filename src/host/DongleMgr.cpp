/*
 * Runs the host's side of the handshake with the dongle and keeps what the dongle reports about
 * its pens. Messages queued by workQ() are taken by the worker thread and handed to process(),
 * whose overloads narrow them by type code down to a single report. A link up sends the HELO, the
 * OLEH that answers it makes the state connected, and only then are pen configs and pen states
 * stored. Between messages the worker repeats the HELO or the keep-alive. Callers on other threads
 * read the tables under m_penMutex.
 */
#include "host/DongleMgr.h"

#include "common/pel/PenConfig.h"
#include "common/pel/PenState.h"
#include "common/proto/DebugClearPairedPens.h"
#include "common/proto/DebugInitiateEnquiry.h"
#include "common/proto/HostDisconnectPen.h"
#include "common/proto/HostHELO.h"
#include "common/proto/HostIdentifyPen.h"
#include "common/proto/HostPresent.h"
#include "common/proto/HostResetPenState.h"
#include "common/proto/HostUnpairPen.h"
#include "common/util/Log.h"
#include "host/HID_Mgr.h"
#include "host/PenReports.h"
#include "host/SingletonRelease.h"

#include <boost/chrono.hpp>
#include <boost/thread/thread_time.hpp>

namespace Corvane {
namespace HOST {

using namespace Corvane::PROTO;
using Corvane::UTIL::logDEBUG3;
using Corvane::UTIL::logERROR;
using Corvane::UTIL::logTRACE;

DongleMgrPtr DongleMgr::s_instance;
// Guards s_instance only; the pen tables and the link have m_penMutex.
boost::mutex DongleMgr::s_mutex;

namespace {

// Greeting and keep-alive leave once this much has passed since the last one
// or since the handshake state last changed.
const int64_t C_TX_PERIOD_MS = 3000;

// A steady clock, so that setting the system clock neither floods the dongle
// nor silences it.
int64_t steadyMillis()
{
    using namespace boost::chrono;
    // Counted from the clock's own epoch, so only the difference between two results means
    // anything.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void logOutOfSequence()
{
    CORVANE_LOG(logERROR) << "DongleMgr::process( ) - invoked out of sequence";
}

void logInvalidState()
{
    CORVANE_LOG(logERROR) << "DongleMgr::process( ) - invalid dongle manager state";
}

void logUnsupported()
{
    CORVANE_LOG(logERROR) << "DongleMgr::process( ) - unsupported message";
}

void logUnrecognised()
{
    CORVANE_LOG(logERROR) << "DongleMgr::process( ) - unrecognised message";
}

uint8_t typeOf(const MessagePtr& message)
{
    return message->getHeader()->getMsgType();
}

// The category handlers cast once more; a message whose class does not match
// its type code (which the factory never builds) is turned away, not trusted.
template <typename T>
std::shared_ptr<T> castTo(const MessagePtr& message)
{
    std::shared_ptr<T> cast = std::dynamic_pointer_cast<T>(message);
    if (!cast)
        logUnsupported();
    return cast;
}

}  // namespace

DongleMgrPtr DongleMgr::getInstance()
{
    CORVANE_LOG(logTRACE) << "DongleMgr::getInstance( )";
    // Held over both the check and the creation, so that two threads calling first at the same
    // time get the same manager.
    boost::mutex::scoped_lock lock(s_mutex);
    if (!s_instance)
        s_instance.reset(new DongleMgr());
    return s_instance;
}

void DongleMgr::releaseInstance()
{
    CORVANE_LOG(logTRACE) << "DongleMgr::releaseInstance( )";
    releaseSingleton(s_instance, s_mutex);
}

DongleMgr::DongleMgr() : m_state(DONGLE_NO_LINK), m_lastTx(0)
{
    CORVANE_LOG(logTRACE) << "DongleMgr::DongleMgr( )";
}

DongleMgr::~DongleMgr()
{
    CORVANE_LOG(logTRACE) << "DongleMgr::~DongleMgr( )";
    // The worker's function uses the queue and the tables through a plain this, so it has to end
    // before they are destroyed.
    m_worker.stop();
}

void DongleMgr::start()
{
    CORVANE_LOG(logTRACE) << "DongleMgr::start( )";
    m_worker.start([this] { worker(); });
}

void DongleMgr::stop()
{
    CORVANE_LOG(logTRACE) << "DongleMgr::stop( )";
    m_worker.stop();
}

void DongleMgr::workQ(const MessagePtr& message)
{
    CORVANE_LOG(logTRACE) << "DongleMgr::workQ( const MessagePtr& )";
    // Only queues the message. It is handled later on the worker's thread, so the state may still
    // be the old one when this returns.
    m_workQ.push(message);
}

DongleState DongleMgr::getState() const
{
    CORVANE_LOG(logTRACE) << "DongleMgr::getState( )";
    // Read without m_penMutex: the worker may change the state right after.
    return static_cast<DongleState>(m_state.load());
}

MessagePtr DongleMgr::getConnectedLink() const
{
    CORVANE_LOG(logTRACE) << "DongleMgr::getConnectedLink( )";
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    // The link is kept from link up on, but handed out only after the OLEH; until then the caller
    // gets null. The lock keeps state and link in step.
    return m_state == DONGLE_CONNECTED ? m_handshakeLink : MessagePtr();
}

void DongleMgr::worker()
{
    CORVANE_LOG(logTRACE) << "DongleMgr::worker( )";
    try {
        while (!m_worker.stopRequested()) {
            MessagePtr message;
            // Waits a second at most, so that timerStep() runs even when no message comes.
            const bool popped = m_workQ.wait_and_pop(
                message, boost::get_system_time() + boost::posix_time::seconds(1));
            // A message popped once a stop has been requested is dropped, not processed.
            if (popped && !m_worker.stopRequested()) {
                CORVANE_LOG(logDEBUG3) << "DongleMgr::worker( ) - popped message";
                if (message)
                    process(message);
            }
            if (m_worker.stopRequested())
                break;
            // Reached after a message as well as after an empty wait, so a steady stream of
            // messages does not hold back the keep-alive.
            timerStep();
        }
    } catch (const boost::thread_interrupted&) {
        // stop() ends the wait; the loop has nothing to finish.
    }
    CORVANE_LOG(logTRACE) << "DongleMgr::worker( ) - returns";
}

void DongleMgr::timerStep()
{
    // Copied once, so that the check here and the choice of message below go by the same value.
    const int state = m_state;
    if (state != DONGLE_HELO_SENT && state != DONGLE_CONNECTED)
        return;
    const int64_t now = steadyMillis();
    // With the last one sent at 10000, a call at 12999 sends nothing and a call at 13000 sends.
    if (now - m_lastTx < C_TX_PERIOD_MS)
        return;
    if (state == DONGLE_HELO_SENT)
        sendHELO();
    else
        sendPresent();
    m_lastTx = now;
}

void DongleMgr::setState(DongleState state)
{
    m_state = state;
    // Restarts the period: without this the timer step that follows a link up would send a second
    // HELO at once. After the OLEH it puts the first keep-alive 3000 ms off.
    m_lastTx = steadyMillis();
}

// Takes no lock itself; the caller must hold m_penMutex.
void DongleMgr::clearPenTables()
{
    m_penConfigs.clear();
    m_penStates.clear();
}

void DongleMgr::process(const MessagePtr& message)
{
    CORVANE_LOG(logTRACE) << "DongleMgr::process( const MessagePtr& )";
    if (!message)
        return;
    // The overloads called below lock this mutex again on the same thread, which works only
    // because it is recursive.
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    switch (typeOf(message)) {
    case C_PROTO_TYPE_LINK_CONNECT:
    case C_PROTO_TYPE_LINK_DISCONNECT:
        if (LinkEventPtr event = castTo<LinkEvent>(message))
            process(event);
        break;
    case C_PROTO_TYPE_DONGLE_OLEH:
    case C_PROTO_TYPE_DONGLE_PEN_CONFIG:
    case C_PROTO_TYPE_DONGLE_PEN_STATE:
        if (DongleEventPtr event = castTo<DongleEvent>(message))
            process(event);
        break;
    default:
        logUnsupported();
        break;
    }
}

void DongleMgr::process(const LinkEventPtr& event)
{
    CORVANE_LOG(logTRACE) << "DongleMgr::process( const LinkEventPtr& )";
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    const uint8_t type = typeOf(event);
    // Checked before the state is looked at, because the code below takes whatever is not a link
    // connect for a link down.
    if (type != C_PROTO_TYPE_LINK_CONNECT && type != C_PROTO_TYPE_LINK_DISCONNECT) {
        logUnrecognised();
        return;
    }
    const bool up = type == C_PROTO_TYPE_LINK_CONNECT;
    switch (m_state) {
    case DONGLE_NO_LINK:
        if (!up) {
            logOutOfSequence();
            return;
        }
        // The greeting goes first: should it fail, the link down it causes
        // is queued behind this event and brings the state back.
        sendHELO();
        m_handshakeLink = event;
        setState(DONGLE_HELO_SENT);
        return;
    case DONGLE_HELO_SENT:
    case DONGLE_CONNECTED:
        if (up) {
            logOutOfSequence();
            return;
        }
        // The getters for pens do not look at the state, so entries left here would still be
        // returned after the link is gone.
        clearPenTables();
        m_handshakeLink.reset();
        setState(DONGLE_NO_LINK);
        return;
    default:
        logInvalidState();
        return;
    }
}

void DongleMgr::process(const DongleEventPtr& event)
{
    CORVANE_LOG(logTRACE) << "DongleMgr::process( const DongleEventPtr& )";
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    switch (typeOf(event)) {
    case C_PROTO_TYPE_DONGLE_OLEH:
        if (DongleOLEH_Ptr announcement = castTo<DongleOLEH>(event))
            process(announcement);
        return;
    case C_PROTO_TYPE_DONGLE_PEN_CONFIG:
        if (DonglePenConfigPtr config = castTo<DonglePenConfig>(event))
            process(config);
        return;
    case C_PROTO_TYPE_DONGLE_PEN_STATE:
        if (DonglePenStatePtr state = castTo<DonglePenState>(event))
            process(state);
        return;
    default:
        logUnrecognised();
        return;
    }
}

void DongleMgr::process(const DongleOLEH_Ptr& announcement)
{
    CORVANE_LOG(logTRACE) << "DongleMgr::process( const DongleOLEH_Ptr& )";
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    switch (m_state) {
    case DONGLE_HELO_SENT:
        clearPenTables();
        m_dongleOLEH = announcement;
        setState(DONGLE_CONNECTED);
        return;
    case DONGLE_NO_LINK:
    case DONGLE_CONNECTED:
        // An OLEH that comes while already connected changes nothing: the tables and the earlier
        // announcement stay.
        logOutOfSequence();
        return;
    default:
        logInvalidState();
        return;
    }
}

void DongleMgr::process(const DonglePenConfigPtr& config)
{
    CORVANE_LOG(logTRACE) << "DongleMgr::process( const DonglePenConfigPtr& )";
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    if (m_state != DONGLE_CONNECTED) {
        logOutOfSequence();
        return;
    }
    // A later report for the same pen id replaces the entry; a caller that still holds the earlier
    // pointer keeps the earlier report.
    m_penConfigs[config->getPenId()] = config;
}

void DongleMgr::process(const DonglePenStatePtr& state)
{
    CORVANE_LOG(logTRACE) << "DongleMgr::process( const DonglePenStatePtr& )";
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    if (m_state != DONGLE_CONNECTED) {
        logOutOfSequence();
        return;
    }
    // Stored even when no config for this pen has come yet. Until one does, getPairedPenIds() and
    // getPairedPen() do not show the pen.
    m_penStates[state->getPenId()] = state;
}

DongleOLEH_Ptr DongleMgr::getDongleOLEH() const
{
    CORVANE_LOG(logTRACE) << "DongleMgr::getDongleOLEH( )";
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    // Null until the first OLEH. A link down does not clear it, so ask getState() whether the
    // dongle is still connected.
    return m_dongleOLEH;
}

PenIdSetPtr DongleMgr::getPairedPenIds() const
{
    CORVANE_LOG(logTRACE) << "DongleMgr::getPairedPenIds( )";
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    // A new set for each call, so the caller can walk it without the lock; pens added or removed
    // later do not show in it.
    PenIdSetPtr ids = std::make_shared<PenIdSet>();
    for (const auto& entry : m_penConfigs)
        ids->insert(entry.first);
    return ids;
}

PEL::PenPtr DongleMgr::getPairedPen(const PenId& penId) const
{
    CORVANE_LOG(logTRACE) << "DongleMgr::getPairedPen( const PenId& )";
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    // The config table alone decides whether a pen is paired; an id without a config gives null,
    // even if a state is stored for it.
    const auto config = m_penConfigs.find(penId);
    if (config == m_penConfigs.end())
        return PEL::PenPtr();

    PEL::PenPtr pen = std::make_shared<PEL::Pen>(penId);
    pen->setPenConfig(penConfigOf(*config->second));
    const auto state = m_penStates.find(penId);
    // A pen whose state has not been reported is still returned, with only its config set.
    if (state != m_penStates.end())
        pen->setPenState(penStateOf(*state->second));
    return pen;
}

DonglePenConfigPtr DongleMgr::getPenConfig(const PenId& penId) const
{
    CORVANE_LOG(logTRACE) << "DongleMgr::getPenConfig( const PenId& )";
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    const auto found = m_penConfigs.find(penId);
    // An unknown id gives a default-made config instead of null, unlike getPairedPen(). It is not
    // added to the table, so the pen does not become paired by asking.
    return found != m_penConfigs.end() ? found->second : std::make_shared<DonglePenConfig>();
}

DonglePenStatePtr DongleMgr::getPenState(const PenId& penId) const
{
    CORVANE_LOG(logTRACE) << "DongleMgr::getPenState( const PenId& )";
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    const auto found = m_penStates.find(penId);
    // As in getPenConfig(), an unknown id gives a default-made state that is not stored.
    return found != m_penStates.end() ? found->second : std::make_shared<DonglePenState>();
}

void DongleMgr::write(const MessagePtr& message)
{
    HID_Mgr::getInstance()->write(message);
}

void DongleMgr::sendHELO()
{
    CORVANE_LOG(logTRACE) << "DongleMgr::sendHELO( )";
    write(std::make_shared<HostHELO>());
}

void DongleMgr::sendPresent()
{
    CORVANE_LOG(logTRACE) << "DongleMgr::sendPresent( )";
    write(std::make_shared<HostPresent>());
}

void DongleMgr::sendClearPairedPens()
{
    CORVANE_LOG(logTRACE) << "DongleMgr::sendClearPairedPens( )";
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    // Emptied without waiting for an answer from the dongle. The lock is held until the command is
    // written, so the worker cannot store a report in between.
    clearPenTables();
    write(std::make_shared<DebugClearPairedPens>());
}

void DongleMgr::sendInitiateEnquiry()
{
    CORVANE_LOG(logTRACE) << "DongleMgr::sendInitiateEnquiry( )";
    // Like the other send methods, this does not check the state: the command is passed on whether
    // or not the handshake is complete.
    write(std::make_shared<DebugInitiateEnquiry>());
}

void DongleMgr::sendResetPenState(const PenId& penId)
{
    CORVANE_LOG(logTRACE) << "DongleMgr::sendResetPenState( const PenId& )";
    // The stored state is left alone; getPenState() returns the old one until the dongle reports
    // anew.
    write(std::make_shared<HostResetPenState>(penId));
}

void DongleMgr::sendUnpairPen(const PenId& penId)
{
    CORVANE_LOG(logTRACE) << "DongleMgr::sendUnpairPen( const PenId& )";
    boost::recursive_mutex::scoped_lock lock(m_penMutex);
    // Erasing an id that is not in the tables does nothing, and the command is sent all the same.
    // A config reported later would list the pen again.
    m_penConfigs.erase(penId);
    m_penStates.erase(penId);
    write(std::make_shared<HostUnpairPen>(penId));
}

void DongleMgr::sendDisconnectPen(const PenId& penId)
{
    CORVANE_LOG(logTRACE) << "DongleMgr::sendDisconnectPen( const PenId& )";
    // The pen stays in both tables and so still counts as paired, unlike after sendUnpairPen().
    write(std::make_shared<HostDisconnectPen>(penId));
}

void DongleMgr::sendIdentifyPen(const PenId& penId)
{
    CORVANE_LOG(logTRACE) << "DongleMgr::sendIdentifyPen( const PenId& )";
    write(std::make_shared<HostIdentifyPen>(penId));
}

}  // namespace HOST
}  // namespace Corvane
