// Undo and redo by whole-session snapshots: the session file document,
// written plain into memory, at most C_UNDO_DEPTH on each stack. The one
// before an edit is written from an image of the session on the snapshot
// writer's thread; the ones that undo and redo take of the present are
// written here.

#include "host/ModelMgr.h"

#include "common/util/Log.h"
#include "host/XmlGuard.h"
#include "host/XmlParser.h"
#include "host/XmlText.h"

#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>

#include <boost/thread/recursive_mutex.hpp>

#include <new>

using namespace xercesc;

namespace Corvane {
namespace HOST {

namespace {

// Names the memory buffer for the XML library, which asks for an id with each such source; it is
// not a file.
const char C_SNAPSHOT_ID[] = "undo";
// Only the buffer's starting size; the target grows as a longer document is written.
const XMLSize_t C_SNAPSHOT_CAPACITY = 1023;

}  // namespace

void ModelMgr::setUndo()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::setUndo( )";
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    // What is written already goes onto the stack now, so that no more than
    // a stack's worth waits beside it.
    for (const UTIL::PacketPtr& snapshot : m_snapshots.takeWritten())
        pushSnapshot(m_undo, snapshot);
    m_redo.clear();
    if (const SessionImagePtr image = takeImage())
        m_snapshots.write(image);
}

void ModelMgr::settleSnapshots()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::settleSnapshots( )";
    for (const UTIL::PacketPtr& snapshot : m_snapshots.takeAll())
        pushSnapshot(m_undo, snapshot);
}

void ModelMgr::resetUndo()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::resetUndo( )";
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    m_snapshots.clear();
    m_lastImage.reset();
    m_undo.clear();
    m_redo.clear();
}

bool ModelMgr::canUndo()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::canUndo( )";
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    settleSnapshots();
    return !m_undo.empty();
}

bool ModelMgr::canRedo()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::canRedo( )";
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    // setUndo() empties the redo stack at once: nothing on its way changes it.
    return !m_redo.empty();
}

void ModelMgr::undo()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::undo( )";
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    settleSnapshots();
    // Without a snapshot of the present, stepping back would lose it for good.
    if (!m_undo.empty() && pushStack(m_redo))
        popStack(m_undo);
}

void ModelMgr::redo()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::redo( )";
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    // The present goes onto the undo stack after those still being written.
    settleSnapshots();
    if (!m_redo.empty() && pushStack(m_undo))
        popStack(m_redo);
}

std::shared_ptr<MemBufFormatTarget> ModelMgr::createMemBufFormatTarget(const SessionImage& session)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createMemBufFormatTarget( const SessionImage& )";
    if (!XmlParser::libraryReady()) {
        CORVANE_LOG(UTIL::logERROR)
            << "ModelMgr::createMemBufFormatTarget( ) - XML library not initialised";
        return std::shared_ptr<MemBufFormatTarget>();
    }
    const std::shared_ptr<MemBufFormatTarget> none;
    return guardXml(
        "ModelMgr::createMemBufFormatTarget( )", __FILE__, __LINE__, OtherExceptions::SWALLOWED,
        none, [&] {
            const auto target = std::make_shared<MemBufFormatTarget>(C_SNAPSHOT_CAPACITY);
            // Not createDocument(): that one keeps why a save failed.
            bool textBeyondLimit = false;
            return writeDocument(session, *target, false, textBeyondLimit) ? target : none;
        });
}

std::shared_ptr<MemBufInputSource> ModelMgr::createMemBufInputSource(
    const UTIL::PacketPtr& snapshot)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createMemBufInputSource( const Corvane::UTIL::PacketPtr& )";
    // The last argument tells the source not to adopt the bytes; they stay the snapshot's to free.
    return std::make_shared<MemBufInputSource>(snapshot->data(), snapshot->size(), C_SNAPSHOT_ID,
                                               false);
}

SessionImagePtr ModelMgr::takeImage()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::takeImage( )";
    try {
        // The sheets that did not change since the last image are shared.
        m_lastImage = std::make_shared<const SessionImage>(*m_session, m_lastImage.get());
        return m_lastImage;
    } catch (const std::bad_alloc&) {
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::takeImage( ) - no snapshot: out of memory";
        return SessionImagePtr();
    }
}

UTIL::PacketPtr ModelMgr::writeSnapshot(const SessionImage& session)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::writeSnapshot( const SessionImage& )";
    const std::shared_ptr<MemBufFormatTarget> mbft = createMemBufFormatTarget(session);
    if (!CORVANE_CHECK(mbft.get() != 0))
        return UTIL::PacketPtr();
    return std::make_shared<UTIL::Packet>(mbft->getRawBuffer(), mbft->getLen());
}

bool ModelMgr::pushStack(UTIL::PacketSeq& stack)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::pushStack( Corvane::UTIL::PacketSeq& )";
    const SessionImagePtr image = takeImage();
    return pushSnapshot(stack, image ? writeSnapshot(*image) : UTIL::PacketPtr());
}

bool ModelMgr::pushSnapshot(UTIL::PacketSeq& stack, const UTIL::PacketPtr& snapshot)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::pushSnapshot( Corvane::UTIL::PacketSeq&, const "
                                   "Corvane::UTIL::PacketPtr& )";
    if (!snapshot)
        return false;
    if (stack.size() >= C_UNDO_DEPTH)
        stack.erase(stack.begin());
    stack.push_back(snapshot);
    return true;
}

void ModelMgr::popStack(UTIL::PacketSeq& stack)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::popStack( Corvane::UTIL::PacketSeq& )";
    CORVANE_ASSERT(stack.size() > 0);
    const UTIL::PacketPtr snapshot = stack.back();
    stack.pop_back();
    guardXml("ModelMgr::popStack( )", __FILE__, __LINE__, OtherExceptions::RETHROWN, false, [&] {
        // The snapshot's bytes outlive the parse: the source only points at them.
        const std::shared_ptr<MemBufInputSource> source = createMemBufInputSource(snapshot);
        const PEL::SessionPtr session = createSession(m_session->getPathname(), *source);
        if (!session)
            return false;
        // An undo changes the marks, not which file the session is: a session
        // that had a file of its own keeps it, and Save writes there.
        if (!m_session->isDefaultPathname())
            session->setPathname(m_session->getPathname());
        m_session = session;
        m_session->setUpdated(true);
        // None of its sheets is the new session's: let go of their points.
        m_lastImage.reset();
        return true;
    });
}

}  // namespace HOST
}  // namespace Corvane
