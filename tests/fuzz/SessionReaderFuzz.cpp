// Feeds arbitrary bytes to the session loader as a session file. Whatever
// arrives, loading must either refuse it and leave the open session exactly
// as it was, or take it; and what it took must save and load back to the
// same document. It must never stop, leak or read out of bounds.

#include "common/util/Log.h"
#include "host/ModelMgr.h"
#include "host/XmlParser.h"

#include <xercesc/framework/MemBufFormatTarget.hpp>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Corvane;

namespace {

std::string g_dir;

// The document of a session as the writer puts it out.
std::string documentOf(const PEL::SessionPtr& session)
{
    xercesc::MemBufFormatTarget target;
    if (!HOST::ModelMgr::getInstance()->createDocument(session, target, false))
        std::abort();
    return std::string(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
}

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "session reader fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/corvane-fuzz-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        std::abort();
    g_dir = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_dir, ignored);
    });
    ::setenv("HOME", g_dir.c_str(), 1);
    ::setenv("TMPDIR", g_dir.c_str(), 1);
    // Refusals log at level 0; millions of them would only fill the disk.
    UTIL::libraryReportingLevel = -1;
    if (!HOST::XmlParser::initializeLibrary())
        std::abort();
    HOST::ModelMgr::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const HOST::ModelMgrPtr mgr = HOST::ModelMgr::getInstance();
    const std::string input = g_dir + "/input.pelx";
    const std::string saved = g_dir + "/saved.pelx";
    std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(data), size);

    const PEL::SessionPtr before = mgr->getSession();
    const std::string pathName = before->getPathname();
    const std::string content = documentOf(before);
    if (!mgr->loadSession(input)) {
        require(mgr->getSession() == before, "a refused file replaced the session");
        require(before->getPathname() == pathName, "a refused file changed the path name");
        require(documentOf(before) == content, "a refused file changed the session");
        return 0;
    }
    const std::string loaded = documentOf(mgr->getSession());
    require(mgr->saveSession(saved), "a loaded session does not save");
    require(mgr->loadSession(saved), "a saved session does not load");
    require(documentOf(mgr->getSession()) == loaded, "a saved session reads back differently");
    mgr->newSession();
    return 0;
}
