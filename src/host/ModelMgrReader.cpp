// The session file reader's entry in the model manager; the reading itself,
// streamed as the parser goes, is SessionReader's.

#include "host/ModelMgr.h"

#include "common/util/Log.h"
#include "host/FileInputSource.h"
#include "host/SessionReader.h"

namespace Corvane {
namespace HOST {

PEL::SessionPtr ModelMgr::createSession(const std::string& name, xercesc::InputSource& source)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createSession( const std::string&, xercesc::InputSource& )";
    return SessionReader::readSource(name, source);
}

PEL::SessionPtr ModelMgr::readSessionFile(const std::string& path, const std::string& name)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::readSessionFile( const std::string&, const std::string& )";
    // Read from what the regular-file check opened, never from a name the XML
    // library would resolve itself.
    FileInputSource source(path);
    return SessionReader::readSource(name, source);
}

}  // namespace HOST
}  // namespace Corvane
