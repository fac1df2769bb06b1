#include "host/XmlParser.h"

#include "common/util/Log.h"
#include "host/FileInputSource.h"
#include "host/XmlText.h"

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMErrorHandler.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationLS.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSException.hpp>
#include <xercesc/dom/DOMLSParser.hpp>
#include <xercesc/dom/DOMLSParserFilter.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <sys/stat.h>

using namespace xercesc;

namespace Corvane {
namespace HOST {

// Remembers the first error of a parse and stops the parse there; warnings
// let it go on. Serves the tree parser and the streaming one.
class XmlParser::ErrorHandler : public DOMErrorHandler, public xercesc::ErrorHandler {
public:
    bool handleError(const DOMError& error) override
    {
        if (error.getSeverity() == DOMError::DOM_SEVERITY_WARNING)
            return true;
        fail(error.getMessage());
        return false;
    }

    void warning(const SAXParseException&) override {}
    void error(const SAXParseException& e) override { fail(e.getMessage()); }
    void fatalError(const SAXParseException& e) override { fail(e.getMessage()); }
    void resetErrors() override {}

    void fail(const XMLCh* message)
    {
        if (!m_failed) {
            m_failed = true;
            m_message = XmlText::narrow(message);
        }
    }

    void reset()
    {
        m_failed = false;
        m_message.clear();
    }

    bool failed() const { return m_failed; }
    const std::string& message() const { return m_message; }

private:
    bool m_failed = false;
    std::string m_message;
};

// Interrupts a tree parse at the first element nested deeper than the bound.
class XmlParser::DepthFilter : public DOMLSParserFilter {
public:
    FilterAction startElement(DOMElement* element) override
    {
        unsigned depth = 1;
        for (const DOMNode* n = element->getParentNode(); n && depth <= C_MAX_TREE_DEPTH;
             n = n->getParentNode())
            depth += n->getNodeType() == DOMNode::ELEMENT_NODE ? 1 : 0;
        if (depth <= C_MAX_TREE_DEPTH)
            return FILTER_ACCEPT;
        m_tooDeep = true;
        return FILTER_INTERRUPT;
    }
    FilterAction acceptNode(DOMNode*) override { return FILTER_ACCEPT; }
    DOMNodeFilter::ShowType getWhatToShow() const override { return DOMNodeFilter::SHOW_ELEMENT; }

    bool m_tooDeep = false;
};

namespace {

// The streaming parser keeps the tree parser's "disallow-doctype" switch on
// its scanner, which it lends only to itself.
class StreamingParser : public SAXParser {
public:
    void disallowDoctype() { const_cast<XMLScanner&>(getScanner()).setDisallowDTD(true); }
};

// A system identifier read as a local file by its own bytes: one that names
// an existing file, or one the library could not carry as text at all. The
// library's own file reading loses track of its reader when the first read
// fails (a folder), and its names are text.
bool isLocalFile(const std::string& systemId)
{
    struct stat st;
    return ::stat(systemId.c_str(), &st) == 0 || XmlText::xmlSafe(systemId) != systemId;
}

void setFeature(DOMConfiguration* config, const XMLCh* name, bool value)
{
    // Each of these is part of the hardening: a library that cannot honour one
    // is not one this program can parse with.
    CORVANE_ASSERT(config->canSetParameter(name, value));
    config->setParameter(name, value);
}

}  // namespace

XmlParser::XmlParser()
    : m_errorHandler(new ErrorHandler), m_depthFilter(new DepthFilter), m_parser(nullptr)
{
    CORVANE_LOG(UTIL::logTRACE) << "XmlParser::XmlParser( )";
    if (!libraryReady()) {
        CORVANE_LOG(UTIL::logERROR) << "XmlParser::XmlParser( ) - XML library not initialised";
        return;
    }
    static const XMLCh ls[] = {chLatin_L, chLatin_S, chNull};
    DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(ls);
    CORVANE_ASSERT(impl != 0);
    m_parser = impl->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr);
    CORVANE_ASSERT(m_parser != 0);

    DOMConfiguration* config = m_parser->getDomConfig();
    config->setParameter(XMLUni::fgDOMErrorHandler, m_errorHandler.get());
    setFeature(config, XMLUni::fgDOMDisallowDoctype, true);
    setFeature(config, XMLUni::fgXercesLoadExternalDTD, false);
    setFeature(config, XMLUni::fgXercesDisableDefaultEntityResolution, true);
    setFeature(config, XMLUni::fgDOMValidate, false);
    setFeature(config, XMLUni::fgDOMValidateIfSchema, false);
    setFeature(config, XMLUni::fgXercesSchema, false);
    setFeature(config, XMLUni::fgXercesLoadSchema, false);
    setFeature(config, XMLUni::fgDOMNamespaces, false);
    m_parser->setFilter(m_depthFilter.get());
}

XmlParser::~XmlParser()
{
    CORVANE_LOG(UTIL::logTRACE) << "XmlParser::~XmlParser( )";
    // Releasing the parser releases every document it returned.
    if (m_parser != nullptr)
        m_parser->release();
}

bool XmlParser::begin()
{
    m_errorHandler->reset();
    m_depthFilter->m_tooDeep = false;
    return m_parser != nullptr;
}

const DOMDocument* XmlParser::accepted(const DOMDocument* doc) const
{
    // After an error the partial tree stays with the parser, which frees it.
    return m_errorHandler->failed() ? nullptr : doc;
}

const DOMDocument* XmlParser::parseTree(const std::function<DOMDocument*()>& parse)
{
    try {
        return accepted(parse());
    } catch (const DOMLSException&) {
        if (!m_depthFilter->m_tooDeep)
            throw;
        m_errorHandler->fail(
            XmlText("nested deeper than " + std::to_string(C_MAX_TREE_DEPTH) + " elements"));
        return nullptr;
    }
}

const DOMDocument* XmlParser::parseURI(const std::string& systemId)
{
    CORVANE_LOG(UTIL::logTRACE) << "XmlParser::parseURI( const std::string& )";
    if (!begin())
        return nullptr;
    return parseTree([&] { return m_parser->parseURI(XmlText(systemId)); });
}

const DOMDocument* XmlParser::parseFile(const std::string& path)
{
    CORVANE_LOG(UTIL::logTRACE) << "XmlParser::parseFile( const std::string& )";
    if (!begin())
        return nullptr;
    FileInputSource source(path);
    return parseSource(source);
}

const DOMDocument* XmlParser::parseMemory(const void* bytes, std::size_t size,
                                          const std::string& systemId)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "XmlParser::parseMemory( const void*, std::size_t, const std::string& )";
    if (!begin())
        return nullptr;
    MemBufInputSource source(static_cast<const XMLByte*>(bytes), size, systemId.c_str(), false);
    return parseSource(source);
}

const DOMDocument* XmlParser::parseSource(InputSource& source)
{
    CORVANE_LOG(UTIL::logTRACE) << "XmlParser::parseSource( xercesc::InputSource& )";
    if (!begin())
        return nullptr;
    Wrapper4InputSource input(&source, false);
    return parseTree([&] { return m_parser->parse(&input); });
}

bool XmlParser::streamURI(const std::string& systemId, HandlerBase& handler)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "XmlParser::streamURI( const std::string&, xercesc::HandlerBase& )";
    return stream(handler, &systemId, nullptr);
}

bool XmlParser::streamSource(InputSource& source, HandlerBase& handler)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "XmlParser::streamSource( xercesc::InputSource&, xercesc::HandlerBase& )";
    return stream(handler, nullptr, &source);
}

bool XmlParser::stream(HandlerBase& handler, const std::string* systemId, InputSource* source)
{
    if (!begin())
        return false;
    StreamingParser reader;
    // Nothing is ever validated: the well-formedness scanner reads the same
    // documents, refuses the same ones, and is faster.
    reader.useScanner(XMLUni::fgWFXMLScanner);
    reader.setValidationScheme(SAXParser::Val_Never);
    reader.setDoNamespaces(false);  // names are compared as written
    reader.setDoSchema(false);
    reader.setLoadExternalDTD(false);
    reader.setDisableDefaultEntityResolution(true);
    reader.setExitOnFirstFatalError(true);
    reader.disallowDoctype();
    reader.setErrorHandler(m_errorHandler.get());
    reader.setDocumentHandler(&handler);
    if (source != nullptr) {
        reader.parse(*source);
    } else if (isLocalFile(*systemId)) {
        FileInputSource file(*systemId);
        reader.parse(file);
    } else {
        reader.parse(XmlText(*systemId).get());
    }
    return !m_errorHandler->failed();
}

const std::string& XmlParser::lastError() const
{
    return m_errorHandler->message();
}

bool XmlParser::initializeLibrary(std::string* message)
{
    CORVANE_LOG(UTIL::logTRACE) << "XmlParser::initializeLibrary( std::string* )";
    try {
        XMLPlatformUtils::Initialize();
        return true;
    } catch (const XMLException& e) {
        if (message != nullptr)
            *message = XmlText::narrow(e.getMessage());
        return false;
    }
}

void XmlParser::terminateLibrary()
{
    CORVANE_LOG(UTIL::logTRACE) << "XmlParser::terminateLibrary( )";
    XMLPlatformUtils::Terminate();
}

bool XmlParser::libraryReady()
{
    return XMLPlatformUtils::fgMemoryManager != nullptr;
}

}  // namespace HOST
}  // namespace Corvane
