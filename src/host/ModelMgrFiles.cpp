// Session files as a whole: save by extension, PDF export, load and import.

#include "host/ModelMgr.h"

#include "common/util/Log.h"
#include "common/util/Platform.h"
#include "host/AtomicFileTarget.h"
#include "host/RenderPDF.h"
#include "host/XmlGuard.h"
#include "host/XmlParser.h"
#include "host/XmlText.h"

#include <xercesc/util/XMLException.hpp>

#include <boost/thread/recursive_mutex.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

using namespace xercesc;

namespace Corvane {
namespace HOST {

namespace {

// The text after the last '.', compared without ASCII letter case.
bool hasExtension(const std::string& path, std::size_t dot, const char* extension)
{
    const std::string given = path.substr(dot + 1);
    const std::size_t n = std::char_traits<char>::length(extension);
    if (given.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = given[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != extension[i])
            return false;
    }
    return true;
}

// Why a file was not read: the system's refusal to open it, or what it holds.
FileResult readFailure(const std::string& path)
{
    const int fd = UTIL::openRegularFile(path, O_RDONLY);
    if (fd < 0) {
        // Not a regular file (a folder, a device): no session file either.
        const int error = errno;
        return error == EINVAL ? FileResult::failure(FileResult::NOT_A_SESSION)
                               : FileResult::failure(FileResult::SYSTEM_ERROR, error);
    }
    ::close(fd);
    return FileResult::failure(FileResult::NOT_A_SESSION);
}

}  // namespace

FileResult ModelMgr::getLastFileResult()
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::getLastFileResult( )";
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    return m_lastFileResult;
}

bool ModelMgr::saveSession(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::saveSession( const std::string& )";
    // Taken before the model lock: creating the instance takes the two
    // mutexes the other way round.
    const ModelMgrPtr self = getInstance();
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    m_lastFileResult = FileResult::failure(FileResult::UNKNOWN_TYPE);
    try {
        const std::size_t dot = path.rfind('.');
        if (dot == std::string::npos)
            return false;
        if (hasExtension(path, dot, "PELX")) {
            const bool written = saveAsPELX(path);
            if (written)
                m_session->setUpdated(false);
            return written;
        }
        if (hasExtension(path, dot, "PDF"))
            return RenderPDF::saveAsPDF(self, path, &m_lastFileResult);
        return false;
    } catch (...) {
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::saveSession( ) - unexpected exception";
        m_lastFileResult = FileResult::failure(FileResult::LIBRARY_ERROR);
        throw;
    }
}

bool ModelMgr::saveAsPELX(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::saveAsPELX( const std::string& )";
    // The file says "updated", as every saved file has; the session becomes
    // the file only once it is written, so that a failed save leaves it the
    // user's file and the next save goes there again.
    const bool wasUpdated = m_session->isUpdated();
    m_session->setUpdated(true);
    if (!writeSessionFile(path, 0666)) {
        m_session->setUpdated(wasUpdated);
        return false;
    }
    m_session->setPathname(path);
    return true;
}

bool ModelMgr::writeSessionFile(const std::string& path, mode_t newFileMode)
{
    m_lastFileResult = FileResult::failure(FileResult::LIBRARY_ERROR);
    if (!XmlParser::libraryReady()) {
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::saveAsPELX( ) - XML library not initialised";
        return false;
    }
    return guardXml(
        "ModelMgr::saveAsPELX( )", __FILE__, __LINE__, OtherExceptions::SWALLOWED, false, [&] {
            try {
                // The new file replaces the old one only once it holds the
                // whole document; until then the old file is not touched.
                AtomicFileTarget target(path, newFileMode);
                if (!createDocument(m_session, target, true)) {
                    if (m_textBeyondLimit)
                        m_lastFileResult = FileResult::failure(FileResult::TEXT_TOO_LONG);
                    return false;
                }
                target.commit();
            } catch (const AtomicFileTarget::Failure& e) {
                m_lastFileResult = FileResult::failure(FileResult::SYSTEM_ERROR, e.systemError());
                throw;
            }
            m_lastFileResult = FileResult::success();
            return true;
        });
}

bool ModelMgr::saveCopy(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::saveCopy( const std::string& )";
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    // A copy kept aside holds the user's work where the user did not choose
    // to put it: nobody else may read it.
    return writeSessionFile(path, 0600);
}

bool ModelMgr::exportAsPDF(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::exportAsPDF( const std::string& )";
    const ModelMgrPtr self = getInstance();
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    try {
        return RenderPDF::saveAsPDF(self, path, &m_lastFileResult);
    } catch (...) {
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::exportAsPDF( ) - unexpected exception";
        m_lastFileResult = FileResult::failure(FileResult::LIBRARY_ERROR);
        throw;
    }
}

bool ModelMgr::loadSession(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::loadSession( const std::string& ) - " << path;
    return readAndTake("ModelMgr::loadSession( )", path, path, [&](const PEL::SessionPtr& session) {
        m_session = session;
        m_session->setPathname(path);
        m_session->setUpdated(false);
    });
}

bool ModelMgr::loadCopy(const std::string& path, const std::string& sessionPath)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::loadCopy( const std::string&, const std::string& ) - "
                                << path;
    // A session read from a file keeps its default-path flag until it is
    // given a path name of its own.
    const std::string name = sessionPath.empty() ? newSessionPathname() : sessionPath;
    return readAndTake("ModelMgr::loadCopy( )", path, name, [&](const PEL::SessionPtr& session) {
        m_session = session;
        if (!sessionPath.empty())
            m_session->setPathname(sessionPath);
        m_session->setUpdated(true);
    });
}

bool ModelMgr::importSession(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::importSession( const std::string& ) - " << path;
    return readAndTake("ModelMgr::importSession( )", path, path,
                       [&](const PEL::SessionPtr& session) { mergeSession(session); });
}

bool ModelMgr::readAndTake(const char* function, const std::string& path, const std::string& name,
                           const std::function<void(const PEL::SessionPtr&)>& take)
{
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    m_lastFileResult = FileResult::failure(FileResult::LIBRARY_ERROR);
    const bool taken =
        guardXml(function, __FILE__, __LINE__, OtherExceptions::RETHROWN, false, [&] {
            const PEL::SessionPtr session = readSessionFile(path, name);
            if (!session)
                return false;
            take(session);
            return true;
        });
    m_lastFileResult = taken ? FileResult::success() : readFailure(path);
    return taken;
}

void ModelMgr::mergeSession(const PEL::SessionPtr& imported)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::mergeSession( const Corvane::PEL::SessionPtr& )";
    for (const auto& folderEntry : *imported->getFolders()) {
        const PEL::FolderId& folderId = folderEntry.first;
        const PEL::FolderPtr folder = getFolder(folderId);
        if (!folder) {
            m_session->getFolders()->insert(folderEntry);
            m_session->setUpdated(true);
            continue;
        }
        for (const auto& sheetEntry : *folderEntry.second->getWorksheets()) {
            const PEL::WorksheetPtr& incoming = sheetEntry.second;
            if (!getWorksheet(folderId, sheetEntry.first)) {
                folder->getWorksheets()->insert(sheetEntry);
                m_session->setUpdated(true);
                continue;
            }
            // A clash: the contents move to a new virtual sheet, the sheet
            // already there stays as it is.
            const PEL::WorksheetId newId = addSheet(folderId);
            const PEL::WorksheetPtr copy = getWorksheet(folderId, newId);
            CORVANE_ASSERT(copy.get() != 0);
            copy->setLastEventTime(incoming->getLastEventTime());
            copy->setMetadata(incoming->getMetadata());
            copy->setMarks(incoming->getMarks());
            m_session->setUpdated(true);
        }
    }
}

}  // namespace HOST
}  // namespace Corvane
