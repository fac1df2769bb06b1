/*
 * Keeps the one open session and feeds it pen data. Messages queued by workQ() are popped by the
 * worker thread, which passes them on only while the dongle is connected; process() then picks a
 * handler by message type under the model lock. The constructor opens a default session, so
 * m_session is set before the worker can run. start() and stop() bracket the worker, and stopping
 * also finishes the undo snapshots still being written.
 */
#include "host/ModelMgr.h"

#include "common/pel/MetadataItem.h"
#include "common/proto/ProtoTypes.h"
#include "common/util/Log.h"
#include "common/util/Platform.h"
#include "host/DongleMgr.h"
#include "host/SingletonRelease.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/thread/thread_time.hpp>

namespace Corvane {
namespace HOST {

namespace {

void insertItem(const PEL::MetadataPtr& metadata, const std::string& key,
                const std::string& content)
{
    // The key goes in twice, as the entry's key and inside the item, so the two must agree.
    metadata->insert(std::make_pair(key, std::make_shared<PEL::MetadataItem>(key, content)));
}

// "Halvern Inkora" and the smallest n from 1 up that names no file in folder.
std::string firstFreeSessionName(const std::string& folder)
{
    // With files 1 and 3 present the result ends in "2.pelx". The name is only probed, not
    // reserved, and folder must already end in a separator.
    for (unsigned long long n = 1;; ++n) {
        const std::string name = "Halvern Inkora" + std::to_string(n) + ".pelx";
        if (!UTIL::pathExists(folder + name))
            return name;
    }
}

}  // namespace

ModelMgrPtr ModelMgr::s_instance;
boost::mutex ModelMgr::s_mutex;

ModelMgrPtr ModelMgr::getInstance()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::getInstance( )";
    boost::mutex::scoped_lock lock(s_mutex);
    // Created on first use under s_mutex. The constructor is private, so std::make_shared could
    // not reach it.
    if (!s_instance)
        s_instance.reset(new ModelMgr());
    return s_instance;
}

void ModelMgr::releaseInstance()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::releaseInstance( )";
    releaseSingleton(s_instance, s_mutex);
}

ModelMgr::ModelMgr()
    : m_snapshots([this](const SessionImage& image) { return writeSnapshot(image); }, C_UNDO_DEPTH)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::ModelMgr( )";
    // Takes the model mutex while getInstance() holds s_mutex. Code that needs both must keep that
    // order, as saveSession() does by calling getInstance() first.
    newSession();
}

ModelMgr::~ModelMgr()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::~ModelMgr( )";
    // A worker left running would go on using this object after it is gone.
    m_worker.stop();
    m_snapshots.finish();
}

void ModelMgr::start()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::start( )";
    m_worker.start([this] { worker(); });
}

void ModelMgr::stop()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::stop( )";
    // Stopped before the lock is taken: the worker may itself be waiting for the model lock in
    // process().
    m_worker.stop();
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    m_snapshots.finish();
}

void ModelMgr::workQ(const PROTO::MessagePtr& message)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::workQ( const Corvane::PROTO::MessagePtr& )";
    m_workQ.push(message);
}

PEL::SessionPtr ModelMgr::getSession()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::getSession( )";
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    // The lock covers only the copying of the pointer. A caller keeps the old session alive if a
    // load or newSession() replaces it meanwhile.
    return m_session;
}

void ModelMgr::worker()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::worker( )";
    try {
        while (!m_worker.stopRequested()) {
            PROTO::MessagePtr message;
            // An absolute time, so it is computed afresh on each pass; an idle worker looks at the
            // stop request about once a second.
            const boost::system_time deadline =
                boost::get_system_time() + boost::posix_time::seconds(1);
            if (!m_workQ.wait_and_pop(message, deadline) || m_worker.stopRequested())
                continue;
            CORVANE_LOG(UTIL::logDEBUG3) << "ModelMgr::worker( ) - popped link event";
            if (!message)
                continue;
            // Pen data makes sense only within a completed handshake.
            if (DongleMgr::getInstance()->getState() == DONGLE_CONNECTED) {
                // The message has already left the queue, so one refused here is dropped, not
                // retried.
                process(message);
            } else {
                CORVANE_LOG(UTIL::logERROR) << "ModelMgr::worker( ) - invoked out of sequence";
            }
        }
    } catch (const boost::thread_interrupted&) {
        // stop() interrupts the wait; the loop ends here.
    }
}

void ModelMgr::process(const PROTO::MessagePtr& message)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::process( const Corvane::PROTO::MessagePtr& )";
    // Held for the whole message, so a save or load runs before or after it, never halfway
    // through.
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    CORVANE_LOG(UTIL::logDEBUG3) << "ModelMgr::process( ) - " << *message;
    switch (message->getHeader()->getMsgType()) {
    case PROTO::C_PROTO_TYPE_DONGLE_PEN_STATE: {
        // The header's type selects the case, but the cast decides: an object of another class
        // gives null and its handler is skipped.
        const PROTO::DonglePenStatePtr penState =
            std::dynamic_pointer_cast<PROTO::DonglePenState>(message);
        if (CORVANE_CHECK(penState.get() != 0))
            process(penState);
        break;
    }
    case PROTO::C_PROTO_TYPE_PEN_COORDINATE:
    case PROTO::C_PROTO_TYPE_PEN_UP: {
        const PROTO::PenEventPtr penEvent = std::dynamic_pointer_cast<PROTO::PenEvent>(message);
        if (CORVANE_CHECK(penEvent.get() != 0))
            process(penEvent);
        // Every position and pen-up counts as a change, also one that was dropped.
        m_session->setUpdated(true);
        break;
    }
    default:
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::process( ) - unsupported message";
        break;
    }
}

std::string ModelMgr::todayIsoDate()
{
    return boost::gregorian::to_iso_extended_string(boost::gregorian::day_clock::local_day());
}

std::string ModelMgr::newSessionPathname()
{
    // Uses no member, which lets loadCopy() call it before the model lock is taken.
    const std::string folderPath = UTIL::getPersonalDir();
    return folderPath + firstFreeSessionName(folderPath);
}

bool ModelMgr::newSession()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::newSession( )";
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    const std::string date = todayIsoDate();
    const std::string folderPath = UTIL::getPersonalDir();
    const std::string fileName = firstFreeSessionName(folderPath);

    m_session = std::make_shared<PEL::Session>(folderPath + fileName);
    CORVANE_ASSERT(m_session.get() != 0);
    const PEL::MetadataPtr metadata = m_session->getMetadata();
    // The title is the bare file name, extension included, without the folder.
    insertItem(metadata, "META-TITLE", fileName);
    insertItem(metadata, "META-DATE", date);
    insertItem(metadata, "META-AUTHOR", "");
    insertItem(metadata, "META-COMPANY", "");
    insertItem(metadata, "META-ATTENDEES", "");

    const PEL::FolderPtr folder = std::make_shared<PEL::Folder>(PEL::C_DEFAULT_FOLDER);
    CORVANE_ASSERT(folder.get() != 0);
    insertItem(folder->getMetadata(), "name", "My Folder");
    m_session->getFolders()->insert(std::make_pair(folder->getId(), folder));
    // Replaces the outcome of any earlier file command, so getLastFileResult() reports this call.
    m_lastFileResult = FileResult::success();
    return true;
}

}  // namespace HOST
}  // namespace Corvane
