#pragma once

#include "common/util/Export.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMLSParser;
class HandlerBase;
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
// - Documents can be read whole (a tree) or streamed through a handler;
//   session files hold millions of elements, too many for a tree. A tree
//   deeper than C_MAX_TREE_DEPTH is refused like an error.
// - Names are taken as written: no namespace processing, which nothing we
//   read needs and which costs a walk of every open element per start tag.
// - The parser owns every document it returns. A document stays valid until
//   the parser is destroyed, which releases them all; callers never release one.
// - The library's own exceptions (XMLException, DOMException, OutOfMemory)
//   pass through to the caller, which logs them under its own name.
//
// One parser serves one thread at a time.
class CORVANE_EXPORT XmlParser {
public:
    // Trees are small documents (the update description); one nested deeper
    // than this is refused however short it is, as deep nesting is what makes
    // a small document slow to parse.
    static constexpr unsigned C_MAX_TREE_DEPTH = 32;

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

    // The document streamed through handler's content callbacks. True when it
    // parsed without any error; after false, whatever the handler saw is to
    // be thrown away. Exceptions of the handler pass through.
    bool streamURI(const std::string& systemId, xercesc::HandlerBase& handler);
    bool streamSource(xercesc::InputSource& source, xercesc::HandlerBase& handler);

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
    class DepthFilter;

    bool stream(xercesc::HandlerBase& handler, const std::string* systemId,
                xercesc::InputSource* source);
    bool begin();
    const xercesc::DOMDocument* accepted(const xercesc::DOMDocument* doc) const;
    const xercesc::DOMDocument* parseTree(const std::function<xercesc::DOMDocument*()>& parse);

    std::unique_ptr<ErrorHandler> m_errorHandler;
    std::unique_ptr<DepthFilter> m_depthFilter;
    xercesc::DOMLSParser* m_parser;
};

}  // namespace HOST
}  // namespace Corvane
