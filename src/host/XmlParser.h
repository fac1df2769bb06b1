#pragma once

#include "common/util/Export.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMLSParser;
class InputSource;
XERCES_CPP_NAMESPACE_END

namespace Corvane {
namespace HOST {

// The one parser setup of the program; every XML document it reads (session
// files, undo snapshots, the update description) goes through it.
//
// - Any error or fatal error means no document. The library hands back the
//   part it managed to build (a truncated session file would otherwise load
//   with sheets missing), so a failed parse returns null, never that part.
// - A document with a DOCTYPE is refused, and no DTD, schema or external
//   entity is ever loaded: nothing we read needs one, and each is a way for a
//   hostile file to reach other files or the network.
// - The parser owns every document it returns. A document stays valid until
//   the parser is destroyed, which releases them all; callers never release one.
// - The library's own exceptions (XMLException, DOMException, OutOfMemory)
//   pass through to the caller, which logs them under its own name.
//
// One parser serves one thread at a time.
class CORVANE_EXPORT XmlParser {
public:
    // Creates the library's load-and-save parser. While the library is not
    // initialised there is no parser, and every parse answers null.
    XmlParser();
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // A system identifier as the library takes it: a local path or a URL
    // (http URLs are fetched by the library itself).
    const xercesc::DOMDocument* parseURI(const std::string& systemId);
    // A local file; never read as a URL.
    const xercesc::DOMDocument* parseFile(const std::string& path);
    // Bytes in memory, neither copied nor adopted: they must stay alive for
    // the call. systemId names the source in the library's messages.
    const xercesc::DOMDocument* parseMemory(const void* bytes, std::size_t size,
                                            const std::string& systemId);
    // Any input source of the library; the source stays the caller's.
    const xercesc::DOMDocument* parseSource(xercesc::InputSource& source);

    // The library's text of the first error of the last parse ("" after a
    // parse without error).
    const std::string& lastError() const;

    // The XML library's process-wide start and end. The library counts the
    // calls, so every successful initializeLibrary is paired with one
    // terminateLibrary. Answers false, with the library's message in
    // *message when given, when the library cannot start.
    static bool initializeLibrary(std::string* message = nullptr);
    static void terminateLibrary();
    // True while the library is initialised (by anyone).
    static bool libraryReady();

private:
    class ErrorHandler;

    bool begin();
    const xercesc::DOMDocument* accepted(const xercesc::DOMDocument* doc) const;

    std::unique_ptr<ErrorHandler> m_errorHandler;
    xercesc::DOMLSParser* m_parser;
};

}  // namespace HOST
}  // namespace Corvane
