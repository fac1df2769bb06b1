// The session file writer: a live session as the XML document of a session
// file. Saving writes it pretty-printed to a file, undo snapshots plain to memory.

#include "host/ModelMgr.h"

#include "common/util/DecString.h"
#include "common/util/Log.h"
#include "host/SessionXml.h"
#include "host/XmlParser.h"
#include "host/XmlText.h"

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <boost/thread/recursive_mutex.hpp>

using namespace xercesc;

namespace Corvane {
namespace HOST {

namespace X = SessionXml;
using UTIL::DecString;

namespace {

const XMLCh C_CORE[] = u"Core";
const XMLCh C_LS[] = u"LS";
const XMLCh C_UTF8[] = u"UTF-8";

// A value child: the element with its text, appended to its parent at once.
void appendValue(DOMDocument* doc, DOMElement* parent, const XMLCh* name, const std::string& value)
{
    DOMElement* element = doc->createElement(name);
    element->appendChild(doc->createTextNode(XmlText(value)));
    parent->appendChild(element);
}

const XMLCh* boolText(bool value)
{
    return value ? X::TRUE_TEXT : X::FALSE_TEXT;
}

// Times are widened with their sign and written unsigned; the reader takes
// the low bits back, so a time reads back as itself.
std::string timeText(std::time_t time)
{
    return DecString::str(static_cast<unsigned long long>(static_cast<int64_t>(time)));
}

std::string idText(const PEL::PenId& id)
{
    return DecString::str(static_cast<unsigned long long>(id));
}

}  // namespace

XmlPtr<DOMDocument> ModelMgr::createDocument(const PEL::SessionPtr& session)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createDocument( const Corvane::PEL::SessionPtr& )";
    if (!XmlParser::libraryReady()) {
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::createDocument( ) - XML library not initialised";
        return XmlPtr<DOMDocument>();
    }
    try {
        DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(C_CORE);
        CORVANE_ASSERT(impl != 0);
        XmlPtr<DOMDocument> doc(impl->createDocument(nullptr, X::SESSION, nullptr));
        CORVANE_ASSERT(doc != 0);
        DOMElement* sessionElem = doc->getDocumentElement();
        CORVANE_ASSERT(sessionElem != 0);
        sessionElem->setAttribute(X::UPDATED, boolText(session->isUpdated()));
        createDocMetadata(doc.get(), sessionElem, session->getMetadata());
        createDocPens(doc.get(), sessionElem, session->getPens());
        createDocFolders(doc.get(), sessionElem, session->getFolders());
        return doc;
    } catch (const XMLException& e) {
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::createDocument( ) - XML exception: "
                                    << XmlText::narrow(e.getMessage());
    } catch (const DOMException& e) {
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::createDocument( ) - DOM exception: "
                                    << XmlText::narrow(e.getMessage());
    } catch (...) {
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::createDocument( ) - unexpected exception";
    }
    // What was built so far is freed: a partial session must never be saved
    // or snapshotted as if it were whole.
    return XmlPtr<DOMDocument>();
}

void ModelMgr::createDocMetadata(DOMDocument* doc, DOMElement* parent,
                                 const PEL::MetadataPtr& metadata)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocMetadata( xercesc::DOMDocument*, xercesc::DOMElement*, const "
           "Corvane::PEL::MetadataPtr& )";
    CORVANE_ASSERT(metadata.get() != 0);
    for (const auto& entry : *metadata)
        createDocMetadataItem(doc, parent, entry.second);
}

void ModelMgr::createDocMetadataItem(DOMDocument* doc, DOMElement* parent,
                                     const PEL::MetadataItemPtr& item)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocMetadataItem( xercesc::DOMDocument*, xercesc::DOMElement*, const "
           "Corvane::PEL::MetadataItemPtr& )";
    CORVANE_ASSERT(item.get() != 0);
    DOMElement* element = doc->createElement(X::METADATA);
    element->setAttribute(X::KEY, XmlText(item->getKey()));
    element->setAttribute(X::CONTENT, XmlText(item->getContent()));
    parent->appendChild(element);
}

void ModelMgr::createDocPens(DOMDocument* doc, DOMElement* parent, const PEL::PenMapPtr& pens)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPens( xercesc::DOMDocument*, xercesc::DOMElement*, const "
           "Corvane::PEL::PenMapPtr& )";
    CORVANE_ASSERT(pens.get() != 0);
    for (const auto& entry : *pens)
        createDocPen(doc, parent, entry.second);
}

void ModelMgr::createDocPen(DOMDocument* doc, DOMElement* parent, const PEL::PenPtr& pen)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPen( xercesc::DOMDocument*, xercesc::DOMElement*, const "
           "Corvane::PEL::PenPtr& )";
    CORVANE_ASSERT(pen.get() != 0);
    DOMElement* element = doc->createElement(X::PEN);
    element->setAttribute(X::ID, XmlText(idText(pen->getId())));
    element->setAttribute(X::LAST_EVENT, XmlText(timeText(pen->getLastEventTime())));
    createDocPenConfig(doc, element, pen->getPenConfig());
    createDocPenState(doc, element, pen->getPenState());
    createDocPenLastMark(doc, element, pen->getPenLastMark());
    parent->appendChild(element);
}

void ModelMgr::createDocPenConfig(DOMDocument* doc, DOMElement* parent,
                                  const PEL::PenConfigPtr& penConfig)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPenConfig( xercesc::DOMDocument*, xercesc::DOMElement*, const "
           "Corvane::PEL::PenConfigPtr& )";
    CORVANE_ASSERT(penConfig.get() != 0);
    DOMElement* element = doc->createElement(X::PEN_CONFIG);
    appendValue(doc, element, X::COLOUR, DecString::str(penConfig->getColour()));
    appendValue(doc, element, X::DEVICE, DecString::str(penConfig->getDevice()));
    DOMElement* version = doc->createElement(X::VERSION);
    appendValue(doc, version, X::HARDWARE, DecString::str(penConfig->getHwVersion()));
    appendValue(doc, version, X::SOFTWARE, DecString::str(penConfig->getSwVersion()));
    element->appendChild(version);
    parent->appendChild(element);
}

void ModelMgr::createDocPenState(DOMDocument* doc, DOMElement* parent,
                                 const PEL::PenStatePtr& penState)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPenState( xercesc::DOMDocument*, xercesc::DOMElement*, const "
           "Corvane::PEL::PenStatePtr& )";
    CORVANE_ASSERT(penState.get() != 0);
    DOMElement* element = doc->createElement(X::PEN_STATE);
    appendValue(doc, element, X::RSSI, DecString::str(penState->getRSSI()));
    appendValue(doc, element, X::QOL, DecString::str(penState->getQOL()));
    appendValue(doc, element, X::FLAGS, DecString::str(penState->getFlags()));
    parent->appendChild(element);
}

void ModelMgr::createDocPenLastMark(DOMDocument* doc, DOMElement* parent,
                                    const PEL::PenLastMarkPtr& penLastMark)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPenLastMark( xercesc::DOMDocument*, xercesc::DOMElement*, const "
           "Corvane::PEL::PenLastMarkPtr& )";
    CORVANE_ASSERT(penLastMark.get() != 0);
    DOMElement* element = doc->createElement(X::PEN_LAST_MARK);
    DOMElement* up = doc->createElement(X::UP);
    up->appendChild(doc->createTextNode(boolText(penLastMark->getUp())));
    element->appendChild(up);
    createDocPoint(doc, element, penLastMark->getP());
    parent->appendChild(element);
}

void ModelMgr::createDocPoint(DOMDocument* doc, DOMElement* parent, const PEL::Point& point)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPoint( xercesc::DOMDocument*, xercesc::DOMElement*, const "
           "Corvane::PEL::Point& )";
    DOMElement* element = doc->createElement(X::POINT);
    appendValue(doc, element, X::X, DecString::str(static_cast<int>(point.x())));
    appendValue(doc, element, X::Y, DecString::str(static_cast<int>(point.y())));
    parent->appendChild(element);
}

void ModelMgr::createDocPoints(DOMDocument* doc, DOMElement* parent, const PEL::PointSeq& points)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPoints( xercesc::DOMDocument*, xercesc::DOMElement*, const "
           "Corvane::PEL::PointSeq& )";
    DOMElement* element = doc->createElement(X::POINTS);
    for (const PEL::Point& point : points)
        createDocPoint(doc, element, point);
    parent->appendChild(element);
}

void ModelMgr::createDocFolders(DOMDocument* doc, DOMElement* parent,
                                const PEL::FolderMapPtr& folders)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocFolders( xercesc::DOMDocument*, xercesc::DOMElement*, const "
           "Corvane::PEL::FolderMapPtr& )";
    CORVANE_ASSERT(folders.get() != 0);
    for (const auto& entry : *folders)
        createDocFolder(doc, parent, entry.second);
}

void ModelMgr::createDocFolder(DOMDocument* doc, DOMElement* parent, const PEL::FolderPtr& folder)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocFolder( xercesc::DOMDocument*, xercesc::DOMElement*, const "
           "Corvane::PEL::FolderPtr& )";
    CORVANE_ASSERT(folder.get() != 0);
    DOMElement* element = doc->createElement(X::FOLDER);
    element->setAttribute(X::ID, XmlText(folder->getId()));
    createDocMetadata(doc, element, folder->getMetadata());
    for (const auto& entry : *folder->getWorksheets())
        createDocWorksheet(doc, element, entry.second);
    parent->appendChild(element);
}

void ModelMgr::createDocWorksheet(DOMDocument* doc, DOMElement* parent,
                                  const PEL::WorksheetPtr& worksheet)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocWorksheet( xercesc::DOMDocument*, xercesc::DOMElement*, const "
           "Corvane::PEL::WorksheetPtr& )";
    CORVANE_ASSERT(worksheet.get() != 0);
    DOMElement* element = doc->createElement(X::WORKSHEET);
    element->setAttribute(X::ID, XmlText(worksheet->getId()));
    element->setAttribute(X::LAST_EVENT, XmlText(timeText(worksheet->getLastEventTime())));
    createDocMetadata(doc, element, worksheet->getMetadata());
    {
        // One consistent list of marks, whatever the editor does meanwhile.
        boost::recursive_mutex::scoped_lock lock(worksheet->m_mutex);
        for (const PEL::MarkPtr& mark : *worksheet->getMarks())
            createDocMark(doc, element, mark);
    }
    parent->appendChild(element);
}

void ModelMgr::createDocMark(DOMDocument* doc, DOMElement* parent, const PEL::MarkPtr& mark)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocMark( xercesc::DOMDocument*, xercesc::DOMElement*, const "
           "Corvane::PEL::MarkPtr& )";
    CORVANE_ASSERT(mark.get() != 0);
    DOMElement* element = doc->createElement(X::MARK);
    element->setAttribute(X::PEN_ID, XmlText(idText(mark->getPenId())));
    appendValue(doc, element, X::COLOUR, DecString::str(static_cast<unsigned>(mark->getColour())));
    boost::recursive_mutex::scoped_lock lock(mark->m_mutex);
    createDocPoints(doc, element, mark->getPoints());
    parent->appendChild(element);
}

bool ModelMgr::writeDocument(const DOMDocument* doc, XMLFormatTarget& target, bool prettyPrint)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::writeDocument( const xercesc::DOMDocument*, xercesc::XMLFormatTarget&, bool )";
    DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(C_LS);
    CORVANE_ASSERT(impl != 0);
    XmlPtr<DOMLSSerializer> writer(impl->createLSSerializer());
    CORVANE_ASSERT(writer != 0);
    DOMConfiguration* config = writer->getDomConfig();
    if (prettyPrint && config->canSetParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true))
        config->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
    XmlPtr<DOMLSOutput> output(impl->createLSOutput());
    output->setByteStream(&target);
    // Our text is UTF-8 on both sides; say so rather than rely on a default.
    output->setEncoding(C_UTF8);
    return writer->write(doc, output.get());
}

}  // namespace HOST
}  // namespace Corvane
