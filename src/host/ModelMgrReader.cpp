// The session file reader: a parsed session document into a new session.
// Strict where the document model needs it (children that occur exactly
// once, a stroke with a point, ids and keys that are set, a known sheet id),
// lenient about everything else. The first broken rule refuses the whole
// document with one error line; nothing read survives a refusal.

#include "host/ModelMgr.h"

#include "common/util/DecString.h"
#include "common/util/Log.h"
#include "host/PaperMgr.h"
#include "host/SessionXml.h"
#include "host/XmlText.h"

#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XMLString.hpp>

using namespace xercesc;

namespace Corvane {
namespace HOST {

namespace X = SessionXml;
using UTIL::DecString;

namespace {

bool isElementNamed(const DOMNode* node, const XMLCh* name)
{
    return node->getNodeType() == DOMNode::ELEMENT_NODE &&
           XMLString::equals(static_cast<const DOMElement*>(node)->getTagName(), name);
}

// The one direct child of that name, or null after the refusal line of the
// step that looked for it.
const DOMElement* onlyChild(const DOMElement* parent, const XMLCh* name, const char* step)
{
    const DOMElement* found = nullptr;
    int count = 0;
    for (const DOMNode* node = parent->getFirstChild(); node != nullptr;
         node = node->getNextSibling()) {
        if (isElementNamed(node, name)) {
            found = static_cast<const DOMElement*>(node);
            ++count;
        }
    }
    if (count == 1)
        return found;
    CORVANE_LOG(UTIL::logERROR) << step << "( ) - \"" << XmlText::narrow(name) << "\": " << count
                                << " found, exactly one expected";
    return nullptr;
}

std::string textOf(const DOMElement* element)
{
    // Nearly every value is one text node; the general form builds its text
    // in the document's own memory.
    const DOMNode* child = element->getFirstChild();
    if (child != nullptr && child->getNextSibling() == nullptr &&
        (child->getNodeType() == DOMNode::TEXT_NODE ||
         child->getNodeType() == DOMNode::CDATA_SECTION_NODE))
        return XmlText::narrow(child->getNodeValue());
    return XmlText::narrow(element->getTextContent());
}

// The text of the one child of that name; false after the refusal line.
bool childText(const DOMElement* parent, const XMLCh* name, const char* step, std::string& text)
{
    const DOMElement* child = onlyChild(parent, name, step);
    if (child == nullptr)
        return false;
    text = textOf(child);
    return true;
}

std::string attribute(const DOMElement* element, const XMLCh* name)
{
    return XmlText::narrow(element->getAttribute(name));
}

bool isTrue(const std::string& text)
{
    return text == "true";
}

// The writer widens times with their sign; keeping the low bits undoes it.
std::time_t timeOf(const std::string& text)
{
    return static_cast<std::time_t>(static_cast<int64_t>(DecString::u64(text)));
}

void refuse(const char* step, const std::string& why)
{
    CORVANE_LOG(UTIL::logERROR) << step << "( ) - " << why;
}

}  // namespace

ModelMgr::ElementSeqPtr ModelMgr::getChildElementsByTagName(const DOMElement* parent,
                                                            const XMLCh* name)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::getChildElementsByTagName( const xercesc::DOMElement*, const XMLCh* )";
    ElementSeqPtr result = std::make_shared<ElementSeqPtr::element_type>();
    for (const DOMNode* node = parent->getFirstChild(); node != nullptr;
         node = node->getNextSibling()) {
        if (isElementNamed(node, name))
            result->push_back(static_cast<const DOMElement*>(node));
    }
    return result;
}

PEL::SessionPtr ModelMgr::createSession(const std::string& name, const DOMDocument* doc)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createSession( const std::string&, const xercesc::DOMDocument* )";
    PEL::SessionPtr session = std::make_shared<PEL::Session>(name);
    const DOMElement* root = doc != nullptr ? doc->getDocumentElement() : nullptr;
    if (root == nullptr) {
        refuse("ModelMgr::createSession", "no document element");
        return PEL::SessionPtr();
    }
    session->setUpdated(isTrue(attribute(root, X::UPDATED)));
    const PEL::MetadataPtr metadata = createPelMetadata(root);
    if (!metadata)
        return PEL::SessionPtr();
    session->setMetadata(metadata);
    const PEL::PenMapPtr pens = createPelPens(root);
    if (!pens)
        return PEL::SessionPtr();
    session->setPens(pens);
    const PEL::FolderMapPtr folders = createPelFolders(root);
    if (!folders)
        return PEL::SessionPtr();
    session->setFolders(folders);
    return session;
}

PEL::MetadataPtr ModelMgr::createPelMetadata(const DOMElement* parent)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelMetadata( const xercesc::DOMElement* )";
    PEL::MetadataPtr metadata = std::make_shared<PEL::MetadataMap>();
    const ElementSeqPtr children = getChildElementsByTagName(parent, X::METADATA);
    for (const DOMElement* element : *children) {
        const PEL::MetadataItemPtr item = createPelMetadataItem(element);
        if (!item)
            return PEL::MetadataPtr();
        metadata->insert(std::make_pair(item->getKey(), item));  // the first of a key stays
    }
    return metadata;
}

PEL::MetadataItemPtr ModelMgr::createPelMetadataItem(const DOMElement* element)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelMetadataItem( const xercesc::DOMElement* )";
    const std::string key = attribute(element, X::KEY);
    if (key.empty()) {
        refuse("ModelMgr::createPelMetadataItem", "\"metadata\" without \"key\"");
        return PEL::MetadataItemPtr();
    }
    return std::make_shared<PEL::MetadataItem>(key, attribute(element, X::CONTENT));
}

PEL::PenMapPtr ModelMgr::createPelPens(const DOMElement* parent)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelPens( const xercesc::DOMElement* )";
    PEL::PenMapPtr pens = std::make_shared<PEL::PenMap>();
    const ElementSeqPtr children = getChildElementsByTagName(parent, X::PEN);
    for (const DOMElement* element : *children) {
        const PEL::PenPtr pen = createPelPen(element);
        if (!pen)
            return PEL::PenMapPtr();
        // Read from the element: the pen itself stops the program on this id.
        const PEL::PenId id = DecString::u64(attribute(element, X::ID));
        if (id == PEL::C_PENID_INVALID) {
            refuse("ModelMgr::createPelPens", "\"pen\" \"id\" is the invalid pen id");
            return PEL::PenMapPtr();
        }
        pens->insert(std::make_pair(id, pen));  // the first of an id stays
    }
    return pens;
}

PEL::PenPtr ModelMgr::createPelPen(const DOMElement* element)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelPen( const xercesc::DOMElement* )";
    const char* const step = "ModelMgr::createPelPen";
    const PEL::PenId id = DecString::u64(attribute(element, X::ID));
    const std::time_t lastEvent = timeOf(attribute(element, X::LAST_EVENT));
    PEL::PenPtr pen = std::make_shared<PEL::Pen>(id);
    pen->setLastEventTime(lastEvent);

    const DOMElement* child = onlyChild(element, X::PEN_CONFIG, step);
    const PEL::PenConfigPtr config = child ? createPelPenConfig(child) : PEL::PenConfigPtr();
    if (!config)
        return PEL::PenPtr();
    pen->setPenConfig(config);

    child = onlyChild(element, X::PEN_STATE, step);
    const PEL::PenStatePtr state = child ? createPelPenState(child) : PEL::PenStatePtr();
    if (!state)
        return PEL::PenPtr();
    pen->setPenState(state);

    child = onlyChild(element, X::PEN_LAST_MARK, step);
    const PEL::PenLastMarkPtr lastMark =
        child ? createPelPenLastMark(child) : PEL::PenLastMarkPtr();
    if (!lastMark)
        return PEL::PenPtr();
    pen->setPenLastMark(lastMark);
    return pen;
}

PEL::PenConfigPtr ModelMgr::createPelPenConfig(const DOMElement* element)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelPenConfig( const xercesc::DOMElement* )";
    const char* const step = "ModelMgr::createPelPenConfig";
    PEL::PenConfigPtr config = std::make_shared<PEL::PenConfig>();
    std::string text;
    if (!childText(element, X::COLOUR, step, text))
        return PEL::PenConfigPtr();
    config->setColour(DecString::u16(text));
    if (!childText(element, X::DEVICE, step, text))
        return PEL::PenConfigPtr();
    config->setDevice(DecString::u16(text));
    const DOMElement* version = onlyChild(element, X::VERSION, step);
    if (version == nullptr || !childText(version, X::HARDWARE, step, text))
        return PEL::PenConfigPtr();
    config->setHwVersion(DecString::u16(text));
    if (!childText(version, X::SOFTWARE, step, text))
        return PEL::PenConfigPtr();
    config->setSwVersion(DecString::u16(text));
    return config;
}

PEL::PenStatePtr ModelMgr::createPelPenState(const DOMElement* element)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelPenState( const xercesc::DOMElement* )";
    const char* const step = "ModelMgr::createPelPenState";
    PEL::PenStatePtr state = std::make_shared<PEL::PenState>();
    std::string text;
    if (!childText(element, X::RSSI, step, text))
        return PEL::PenStatePtr();
    state->setRSSI(DecString::u8(text));
    if (!childText(element, X::QOL, step, text))
        return PEL::PenStatePtr();
    state->setQOL(DecString::u8(text));
    if (!childText(element, X::FLAGS, step, text))
        return PEL::PenStatePtr();
    state->setFlags(DecString::u32(text));
    return state;
}

PEL::PenLastMarkPtr ModelMgr::createPelPenLastMark(const DOMElement* element)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelPenLastMark( const xercesc::DOMElement* )";
    const char* const step = "ModelMgr::createPelPenLastMark";
    PEL::PenLastMarkPtr lastMark = std::make_shared<PEL::PenLastMark>();
    std::string text;
    if (!childText(element, X::UP, step, text))
        return PEL::PenLastMarkPtr();
    lastMark->setUp(isTrue(text));
    const DOMElement* pointElement = onlyChild(element, X::POINT, step);
    PEL::Point point;
    if (pointElement == nullptr || !createPelPoint(pointElement, point))
        return PEL::PenLastMarkPtr();
    lastMark->setP(point);
    return lastMark;
}

bool ModelMgr::createPelPoint(const DOMElement* element, PEL::Point& point)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelPoint( const xercesc::DOMElement* )";
    const char* const step = "ModelMgr::createPelPoint";
    std::string x;
    std::string y;
    if (!childText(element, X::X, step, x) || !childText(element, X::Y, step, y))
        return false;
    point = PEL::Point(DecString::i32(x), DecString::i32(y));
    return true;
}

PEL::FolderMapPtr ModelMgr::createPelFolders(const DOMElement* parent)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelFolders( const xercesc::DOMElement* )";
    PEL::FolderMapPtr folders = std::make_shared<PEL::FolderMap>();
    const ElementSeqPtr children = getChildElementsByTagName(parent, X::FOLDER);
    for (const DOMElement* element : *children) {
        const PEL::FolderPtr folder = createPelFolder(element);
        if (!folder)
            return PEL::FolderMapPtr();
        folders->insert(std::make_pair(folder->getId(), folder));  // the first of an id stays
    }
    return folders;
}

PEL::FolderPtr ModelMgr::createPelFolder(const DOMElement* element)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelFolder( const xercesc::DOMElement* )";
    const std::string id = attribute(element, X::ID);
    if (id.empty()) {
        refuse("ModelMgr::createPelFolder", "\"folder\" without \"id\"");
        return PEL::FolderPtr();
    }
    PEL::FolderPtr folder = std::make_shared<PEL::Folder>(id);
    const PEL::MetadataPtr metadata = createPelMetadata(element);
    if (!metadata)
        return PEL::FolderPtr();
    folder->setMetadata(metadata);
    const PEL::WorksheetMapPtr worksheets = createPelWorksheets(element);
    if (!worksheets)
        return PEL::FolderPtr();
    folder->setWorksheets(worksheets);
    return folder;
}

PEL::WorksheetMapPtr ModelMgr::createPelWorksheets(const DOMElement* parent)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelWorksheets( const xercesc::DOMElement* )";
    PEL::WorksheetMapPtr worksheets = std::make_shared<PEL::WorksheetMap>();
    const ElementSeqPtr children = getChildElementsByTagName(parent, X::WORKSHEET);
    for (const DOMElement* element : *children) {
        const PEL::WorksheetPtr worksheet = createPelWorksheet(element);
        if (!worksheet)
            return PEL::WorksheetMapPtr();
        worksheets->insert(std::make_pair(worksheet->getId(), worksheet));  // the first stays
    }
    return worksheets;
}

PEL::WorksheetPtr ModelMgr::createPelWorksheet(const DOMElement* element)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelWorksheet( const xercesc::DOMElement* )";
    const char* const step = "ModelMgr::createPelWorksheet";
    const std::string id = attribute(element, X::ID);
    const std::time_t lastEvent = timeOf(attribute(element, X::LAST_EVENT));
    if (id.empty()) {
        refuse(step, "\"worksheet\" without \"id\"");
        return PEL::WorksheetPtr();
    }
    PEL::WorksheetPtr worksheet = std::make_shared<PEL::Worksheet>(id);
    worksheet->setLastEventTime(lastEvent);
    const PEL::PaperInfoPtr paperInfo = PaperMgr::getInstance()->findPaperInfo(id);
    if (!paperInfo) {
        refuse(step, "no sheet \"" + id + "\" in the paper table");
        return PEL::WorksheetPtr();
    }
    worksheet->setPaperInfo(paperInfo);
    const PEL::MetadataPtr metadata = createPelMetadata(element);
    if (!metadata)
        return PEL::WorksheetPtr();
    worksheet->setMetadata(metadata);
    const PEL::MarkSeqPtr marks = createPelMarks(element);
    if (!marks)
        return PEL::WorksheetPtr();
    worksheet->setMarks(marks);
    return worksheet;
}

PEL::MarkSeqPtr ModelMgr::createPelMarks(const DOMElement* parent)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelMarks( const xercesc::DOMElement* )";
    PEL::MarkSeqPtr marks = std::make_shared<PEL::MarkSeq>();
    const ElementSeqPtr children = getChildElementsByTagName(parent, X::MARK);
    for (const DOMElement* element : *children) {
        const PEL::MarkPtr mark = createPelMark(element);
        if (!mark)
            return PEL::MarkSeqPtr();
        marks->push_back(mark);
    }
    return marks;
}

PEL::MarkPtr ModelMgr::createPelMark(const DOMElement* element)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelMark( const xercesc::DOMElement* )";
    const char* const step = "ModelMgr::createPelMark";
    const PEL::PenId penId = DecString::u64(attribute(element, X::PEN_ID));
    std::string colour;
    if (!childText(element, X::COLOUR, step, colour))
        return PEL::MarkPtr();
    const std::shared_ptr<PEL::PointSeq> points = createPelPoints(element);
    if (!points)
        return PEL::MarkPtr();
    if (points->empty()) {
        refuse(step, "\"points\" holds no \"point\"");
        return PEL::MarkPtr();
    }
    if (penId == PEL::C_PENID_INVALID) {
        refuse(step, "\"mark\" \"pen-id\" is the invalid pen id");
        return PEL::MarkPtr();
    }
    PEL::MarkPtr mark = std::make_shared<PEL::Mark>(penId);
    mark->setPoints(*points);
    mark->setColour(DecString::u32(colour));
    return mark;
}

std::shared_ptr<PEL::PointSeq> ModelMgr::createPelPoints(const DOMElement* element)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createPelPoints( const xercesc::DOMElement* )";
    const DOMElement* pointsElement = onlyChild(element, X::POINTS, "ModelMgr::createPelPoints");
    if (pointsElement == nullptr)
        return std::shared_ptr<PEL::PointSeq>();
    std::shared_ptr<PEL::PointSeq> points = std::make_shared<PEL::PointSeq>();
    const ElementSeqPtr children = getChildElementsByTagName(pointsElement, X::POINT);
    for (const DOMElement* pointElement : *children) {
        PEL::Point point;
        if (!createPelPoint(pointElement, point))
            return std::shared_ptr<PEL::PointSeq>();
        points->push_back(point);
    }
    return points;
}

}  // namespace HOST
}  // namespace Corvane
