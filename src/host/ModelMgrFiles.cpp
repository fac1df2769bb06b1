// Session files as a whole: save by extension, PDF export, load and import.

#include "host/ModelMgr.h"

#include "common/util/Log.h"
#include "host/AtomicFileTarget.h"
#include "host/RenderPDF.h"
#include "host/XmlGuard.h"
#include "host/XmlParser.h"
#include "host/XmlText.h"

#include <xercesc/util/XMLException.hpp>

#include <boost/thread/recursive_mutex.hpp>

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

}  // namespace

bool ModelMgr::saveSession(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::saveSession( const std::string& )";
    // Taken before the model lock: creating the instance takes the two
    // mutexes the other way round.
    const ModelMgrPtr self = getInstance();
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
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
            return RenderPDF::saveAsPDF(self, path);
        return false;
    } catch (...) {
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::saveSession( ) - unexpected exception";
        throw;
    }
}

bool ModelMgr::saveAsPELX(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::saveAsPELX( const std::string& )";
    // The new path stays whatever follows, and the file says "updated".
    m_session->setPathname(path);
    if (!XmlParser::libraryReady()) {
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::saveAsPELX( ) - XML library not initialised";
        return false;
    }
    return guardXml("ModelMgr::saveAsPELX( )", __FILE__, __LINE__, OtherExceptions::SWALLOWED,
                    false, [&] {
                        // The new file replaces the old one only once it holds the whole
                        // document; until then the old file is not touched.
                        AtomicFileTarget target(path);
                        if (!createDocument(m_session, target, true))
                            return false;
                        target.commit();
                        return true;
                    });
}

bool ModelMgr::exportAsPDF(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::exportAsPDF( const std::string& )";
    const ModelMgrPtr self = getInstance();
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    try {
        return RenderPDF::saveAsPDF(self, path);
    } catch (...) {
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::exportAsPDF( ) - unexpected exception";
        throw;
    }
}

bool ModelMgr::loadSession(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::loadSession( const std::string& ) - " << path;
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    return guardXml("ModelMgr::loadSession( )", __FILE__, __LINE__, OtherExceptions::RETHROWN,
                    false, [&] {
                        const PEL::SessionPtr session = readSessionFile(path);
                        if (!session)
                            return false;
                        m_session = session;
                        m_session->setPathname(path);
                        m_session->setUpdated(false);
                        return true;
                    });
}

bool ModelMgr::importSession(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::importSession( const std::string& ) - " << path;
    boost::recursive_mutex::scoped_lock lock(m_modelMutex);
    return guardXml("ModelMgr::importSession( )", __FILE__, __LINE__, OtherExceptions::RETHROWN,
                    false, [&] {
                        const PEL::SessionPtr imported = readSessionFile(path);
                        if (!imported)
                            return false;
                        mergeSession(imported);
                        return true;
                    });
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
