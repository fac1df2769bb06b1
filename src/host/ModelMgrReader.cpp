// The session file reader's entry in the model manager; the reading itself,
// streamed as the parser goes, is SessionReader's.

#include "host/ModelMgr.h"

#include "common/util/Log.h"
#include "host/SessionReader.h"

namespace Corvane {
namespace HOST {

PEL::SessionPtr ModelMgr::createSession(const std::string& name, xercesc::InputSource& source)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createSession( const std::string&, xercesc::InputSource& )";
    return SessionReader::readSource(name, source);
}

PEL::SessionPtr ModelMgr::readSessionFile(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::readSessionFile( const std::string& )";
    return SessionReader::readURI(path, path);
}

}  // namespace HOST
}  // namespace Corvane
