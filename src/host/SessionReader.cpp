/*
 * Rebuilds a session from the parser's events without holding a document tree. A stack of element
 * kinds says where the parser is: childKind() gives a name its meaning from its parent, start()
 * prepares the counters and slots of that element, characters() collects value text, and end()
 * checks and converts what was collected and attaches it to its owner. The first fault goes
 * through refuse(), which drops the session and stops the parse with an exception; finish() then
 * hands out either a whole session or an empty pointer.
 */
#include "host/SessionReader.h"

#include "common/util/DecString.h"
#include "common/util/Log.h"
#include "host/PaperMgr.h"
#include "host/SessionXml.h"
#include "host/XmlParser.h"
#include "host/XmlText.h"

#include <xercesc/sax/AttributeList.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/XMLString.hpp>

#include <charconv>

using namespace xercesc;

namespace Corvane {
namespace HOST {

namespace X = SessionXml;
using UTIL::DecString;

namespace {

bool is(const XMLCh* name, const XMLCh* expected)
{
    return XMLString::equals(name, expected);
}

std::string attribute(AttributeList& attrs, const XMLCh* name)
{
    // An absent attribute reads as an empty one.
    return XmlText::narrow(attrs.getValue(name));
}

std::string textOf(const std::u16string& text)
{
    return XmlText::narrow(text.c_str());
}

// What the decimal reader gives for the text. Plain digits, as the writer
// writes them, are read without its stream (a third of a load otherwise);
// anything else goes to the reader itself.
template <typename Number>
Number decimal(const std::u16string& text, Number (*reader)(const std::string&))
{
    // At most 23 characters take the short way, enough for any 64-bit number with its sign.
    char digits[24];
    const std::size_t n = text.size();
    bool plain = n > 0 && n < sizeof digits;
    for (std::size_t i = 0; plain && i < n; ++i) {
        // A character from 0x80 up would be cut to a different one by the cast, so such a text is
        // left to the reader.
        plain = text[i] < 0x80;
        digits[i] = static_cast<char>(text[i]);
    }
    Number value = 0;
    if (plain) {
        // The short way counts only if the whole text was consumed and fits. " 12", "+12", "12x",
        // or 70000 for a 16-bit number, all go on to the reader, whose rules then decide.
        const auto read = std::from_chars(digits, digits + n, value);
        if (read.ec == std::errc() && read.ptr == digits + n)
            return value;
    }
    return reader(textOf(text));
}

// For example "300" is read as 300 and comes out as 44.
uint8_t u8Of(const std::u16string& text)
{
    // The 8-bit reader keeps the low byte of the 16-bit reading.
    return static_cast<uint8_t>(decimal(text, DecString::u16));
}

// Only an exact match is true; other case or surrounding spaces make it false.
bool isTrue(const std::u16string& text)
{
    return text == X::TRUE_TEXT;
}

// The writer widens times with their sign; keeping the low bits undoes it.
std::time_t timeOf(const std::string& text)
{
    // 18446744073709551615 becomes -1 again.
    return static_cast<std::time_t>(static_cast<int64_t>(DecString::u64(text)));
}

}  // namespace

// The session exists from the start and is filled while the parse runs; the other members are
// working storage for the elements being read.
SessionReader::SessionReader(const std::string& name)
    : m_session(std::make_shared<PEL::Session>(name)),
      m_value(nullptr),
      m_pen(),
      m_config(),
      m_state(),
      m_lastMark(),
      m_point(),
      m_mark()
{
}

PEL::SessionPtr SessionReader::readSource(const std::string& name, InputSource& source)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "SessionReader::readSource( const std::string&, xercesc::InputSource& )";
    XmlParser parser;
    SessionReader reader(name);
    // False here means that the parser itself failed. A refusal by the reader comes back as true,
    // and finish() reports it from m_refusal, so each kind of failure is logged with its own
    // reason.
    const bool doc = reader.readUntilRefused([&] { return parser.streamSource(source, reader); });
    if (!doc) {
        CORVANE_LOG(UTIL::logWARNING)
            << "SessionReader::readSource( ) - " << XmlText::narrow(source.getSystemId()) << ": "
            << parser.lastError();
    }
    return reader.finish(doc);
}

PEL::SessionPtr SessionReader::finish(bool doc) const
{
    // A document that does not parse is no document, whatever was read of
    // it; one line either way.
    if (!CORVANE_CHECK(doc != 0))
        return PEL::SessionPtr();
    // A refusal has emptied m_session and filled m_refusal, so the session is withheld. If neither
    // the parser nor the reader gave a reason, the message is that of a missing document element.
    if (m_session && m_stack.empty() && m_refusal.empty())
        return m_session;
    CORVANE_LOG(UTIL::logERROR) << (m_refusal.empty() ? "SessionReader( ) - no document element"
                                                      : m_refusal);
    return PEL::SessionPtr();
}

std::string SessionReader::numberTooLong()
{
    return "a number longer than " + std::to_string(C_MAX_NUMBER_LENGTH) + " characters";
}

std::string SessionReader::metadataTooBig(const XMLCh* name)
{
    return "\"metadata\" \"" + XmlText::narrow(name) + "\" beyond " +
           std::to_string(C_MAX_METADATA_TEXT) + " bytes";
}

// Refused is thrown from inside a parser callback and unwinds through the parser to here. It
// serves only to end the parse early, so it is swallowed; the reason is already stored.
bool SessionReader::readUntilRefused(const std::function<bool()>& parse)
{
    try {
        return parse();
    } catch (const Refused&) {
        return true;
    }
}

// Does not return. The reason is stored and the session dropped before the throw, because finish()
// looks at both afterwards; statements after a call to refuse() are not reached.
void SessionReader::refuse(const char* step, const std::string& why)
{
    m_refusal = std::string(step) + "( ) - " + why;
    m_session.reset();
    // Nothing more is read: a hostile file costs no more than its first fault.
    throw Refused();
}

// The attribute's text, refused when longer than any number of the format.
std::string SessionReader::number(AttributeList& attrs, const XMLCh* name)
{
    // The length is tested before the text goes to a decimal reader. An absent attribute is empty
    // and passes.
    const std::string text = attribute(attrs, name);
    if (text.size() > C_MAX_NUMBER_LENGTH)
        refuse("SessionReader", "\"" + XmlText::narrow(name) + "\": " + numberTooLong());
    return text;
}

std::string SessionReader::metadataText(AttributeList& attrs, const XMLCh* name)
{
    const XMLCh* value = attrs.getValue(name);
    // Two of the parser's characters give at least one byte in any code page:
    // a text that long is refused before it is converted.
    if (value != nullptr && XMLString::stringLen(value) > 2 * C_MAX_METADATA_TEXT)
        refuse("ModelMgr::createPelMetadataItem", metadataTooBig(name));
    const std::string text = XmlText::narrow(value);
    // The test above is only a cheap bound; this one decides, on the converted bytes. An absent
    // attribute passes both and comes out empty, which startMetadata() refuses for a key and
    // accepts for a content.
    if (text.size() > C_MAX_METADATA_TEXT)
        refuse("ModelMgr::createPelMetadataItem", metadataTooBig(name));
    return text;
}

// Missing and repeated elements are refused alike, with the count in the message. Since refuse()
// throws, a caller that gets an answer gets true.
bool SessionReader::onceCount(int count, const XMLCh* name, const char* step)
{
    if (count == 1)
        return true;
    refuse(step, "\"" + XmlText::narrow(name) + "\": " + std::to_string(count) +
                     " found, exactly one expected");
    return false;
}

bool SessionReader::once(const Slot& slot, const XMLCh* name, const char* step)
{
    return onceCount(slot.count, name, step);
}

// A name means something only under its parent: "colour" fills m_config.colour in a pen
// configuration and m_mark.colour in a mark. Choosing a value also opens its slot, so this must be
// called exactly once for each start tag.
SessionReader::Kind SessionReader::childKind(Kind parent, const XMLCh* name)
{
    // The count goes up for a repeated element too, so that the parent's end sees 2 and refuses
    // it. The text is cleared so that two elements do not run together, and characters() writes
    // through m_value until the element ends.
    const auto value = [&](Slot& slot) {
        ++slot.count;
        slot.text.clear();
        m_value = &slot;
        return VALUE;
    };
    switch (parent) {
    case SESSION:
        return is(name, X::METADATA) ? METADATA
               : is(name, X::PEN)    ? PEN
               : is(name, X::FOLDER) ? FOLDER
                                     : IGNORED;
    case FOLDER:
        return is(name, X::METADATA) ? METADATA : is(name, X::WORKSHEET) ? WORKSHEET : IGNORED;
    case WORKSHEET:
        return is(name, X::METADATA) ? METADATA : is(name, X::MARK) ? MARK : IGNORED;
    case PEN:
        return is(name, X::PEN_CONFIG)      ? PEN_CONFIG
               : is(name, X::PEN_STATE)     ? PEN_STATE
               : is(name, X::PEN_LAST_MARK) ? PEN_LAST_MARK
                                            : IGNORED;
    case PEN_CONFIG:
        return is(name, X::COLOUR)    ? value(m_config.colour)
               : is(name, X::DEVICE)  ? value(m_config.device)
               : is(name, X::VERSION) ? VERSION
                                      : IGNORED;
    case VERSION:
        return is(name, X::HARDWARE)   ? value(m_config.hardware)
               : is(name, X::SOFTWARE) ? value(m_config.software)
                                       : IGNORED;
    case PEN_STATE:
        return is(name, X::RSSI)    ? value(m_state.rssi)
               : is(name, X::QOL)   ? value(m_state.qol)
               : is(name, X::FLAGS) ? value(m_state.flags)
                                    : IGNORED;
    case PEN_LAST_MARK:
        return is(name, X::UP) ? value(m_lastMark.up) : is(name, X::POINT) ? POINT : IGNORED;
    case POINT:
        return is(name, X::X) ? value(m_point.x) : is(name, X::Y) ? value(m_point.y) : IGNORED;
    case MARK:
        return is(name, X::COLOUR) ? value(m_mark.colour) : is(name, X::POINTS) ? POINTS : IGNORED;
    case POINTS:
        return is(name, X::POINT) ? POINT : IGNORED;
    default:
        // Inside metadata, values and unknown elements nothing is looked for;
        // text inside a value still counts as the value's text.
        return IGNORED;
    }
}

void SessionReader::startElement(const XMLCh* const qname, AttributeList& attrs)
{
    // Tested before the push, so the stack never grows beyond C_MAX_DEPTH, whatever the document
    // holds.
    if (m_stack.size() >= C_MAX_DEPTH)
        refuse("SessionReader", "nested deeper than " + std::to_string(C_MAX_DEPTH) + " elements");
    // The document element is the session whatever its name.
    const Kind kind = m_stack.empty() ? SESSION : childKind(m_stack.back(), qname);
    // Pushed before start() runs, which therefore finds the element itself on top of the stack and
    // its parent one below.
    m_stack.push_back(kind);
    start(kind, attrs);
}

void SessionReader::endElement(const XMLCh* const)
{
    const Kind kind = m_stack.back();
    // Popped before end() runs, so there the parent is on top: the opposite of start(). endPoint()
    // depends on this.
    m_stack.pop_back();
    if (kind == VALUE)
        m_value = nullptr;
    end(kind);
}

void SessionReader::characters(const XMLCh* const chars, const XMLSize_t length)
{
    // Text outside a value, such as the indentation of a saved file, is skipped.
    if (m_value == nullptr)
        return;
    // Every value element holds a number or a flag.
    if (m_value->text.size() + length > C_MAX_NUMBER_LENGTH)
        refuse("SessionReader", numberTooLong());
    // The parser may deliver one text in several pieces, so they are appended, and the length test
    // above covers the sum.
    m_value->text.append(chars, length);
}

// The start of an element clears the counters and slots of its children, so the counts checked at
// its end are those of this one element. Its own occurrence is counted in its parent's record.
void SessionReader::start(Kind kind, AttributeList& attrs)
{
    switch (kind) {
    case SESSION:
        startSession(attrs);
        break;
    case METADATA:
        startMetadata(attrs);
        break;
    case PEN:
        startPen(attrs);
        break;
    case PEN_CONFIG:
        ++m_pen.configs;
        m_config.colour.reset();
        m_config.device.reset();
        m_config.versions = 0;
        break;
    case VERSION:
        ++m_config.versions;
        m_config.hardware.reset();
        m_config.software.reset();
        break;
    case PEN_STATE:
        ++m_pen.states;
        m_state.rssi.reset();
        m_state.qol.reset();
        m_state.flags.reset();
        break;
    case PEN_LAST_MARK:
        ++m_pen.lastMarks;
        m_lastMark.up.reset();
        m_lastMark.points = 0;
        break;
    case POINT:
        // The point itself is on top, its parent below. Only points of a last mark are counted,
        // since there exactly one is allowed; a mark's list may hold many.
        if (m_stack[m_stack.size() - 2] == PEN_LAST_MARK)
            ++m_lastMark.points;
        m_point.x.reset();
        m_point.y.reset();
        break;
    case FOLDER:
        startFolder(attrs);
        break;
    case WORKSHEET:
        startWorksheet(attrs);
        break;
    case MARK:
        startMark(attrs);
        break;
    case POINTS:
        // A second list is only counted here; endMark() refuses the mark for it.
        ++m_mark.pointLists;
        break;
    case VALUE:
    case IGNORED:
        break;
    }
}

void SessionReader::end(Kind kind)
{
    switch (kind) {
    case PEN:
        endPen();
        break;
    case PEN_CONFIG:
        endPenConfig();
        break;
    case VERSION:
        endVersion();
        break;
    case PEN_STATE:
        endPenState();
        break;
    case PEN_LAST_MARK:
        endPenLastMark();
        break;
    case POINT:
        endPoint();
        break;
    case FOLDER:
        // Attached once it is complete. Folders do not nest in this format, so one current folder
        // is enough.
        m_session->getFolders()->insert(std::make_pair(m_folder->getId(), m_folder));
        break;
    case WORKSHEET:
        // The marks gathered since startWorksheet() are handed over together, and the next
        // worksheet starts a list of its own.
        m_worksheet->setMarks(m_marks);
        m_folder->getWorksheets()->insert(std::make_pair(m_worksheet->getId(), m_worksheet));
        break;
    case MARK:
        endMark();
        break;
    default:
        break;
    }
}

// childKind() allows metadata only in a session, a folder or a worksheet, so whatever is not one
// of the last two is the session.
PEL::MetadataPtr SessionReader::metadataOf(Kind owner) const
{
    return owner == FOLDER      ? m_folder->getMetadata()
           : owner == WORKSHEET ? m_worksheet->getMetadata()
                                : m_session->getMetadata();
}

void SessionReader::startSession(AttributeList& attrs)
{
    CORVANE_LOG(UTIL::logTRACE) << "SessionReader::startSession( xercesc::AttributeList& )";
    // An absent attribute, or any text but "true", means not updated.
    m_session->setUpdated(attribute(attrs, X::UPDATED) == "true");
}

void SessionReader::startMetadata(AttributeList& attrs)
{
    const std::string key = metadataText(attrs, X::KEY);
    // A missing key and an empty one look the same here, and both are refused.
    if (key.empty()) {
        refuse("ModelMgr::createPelMetadataItem", "\"metadata\" without \"key\"");
        return;
    }
    const auto item = std::make_shared<PEL::MetadataItem>(key, metadataText(attrs, X::CONTENT));
    // A key already there keeps its first item.
    metadataOf(m_stack[m_stack.size() - 2])->insert(std::make_pair(key, item));
}

void SessionReader::startPen(AttributeList& attrs)
{
    m_pen.id = DecString::u64(number(attrs, X::ID));
    // Built with any id; the id is refused once the pen has been read whole.
    m_pen.pen = std::make_shared<PEL::Pen>(m_pen.id);
    m_pen.pen->setLastEventTime(timeOf(number(attrs, X::LAST_EVENT)));
    // The children count these up in start(), and endPen() checks them.
    m_pen.configs = m_pen.states = m_pen.lastMarks = 0;
}

void SessionReader::endPen()
{
    const char* const step = "ModelMgr::createPelPen";
    // Only at the end tag are the counts final. The three parts have by then been attached to the
    // pen by their own end handlers.
    if (!onceCount(m_pen.configs, X::PEN_CONFIG, step) ||
        !onceCount(m_pen.states, X::PEN_STATE, step) ||
        !onceCount(m_pen.lastMarks, X::PEN_LAST_MARK, step))
        return;
    if (m_pen.id == PEL::C_PENID_INVALID) {
        refuse("ModelMgr::createPelPens", "\"pen\" \"id\" is the invalid pen id");
        return;
    }
    m_session->getPens()->insert(std::make_pair(m_pen.id, m_pen.pen));  // the first of an id stays
    m_pen.pen.reset();
}

// The version element lies inside this one, so endVersion() has already checked the hardware and
// software slots. The check for exactly one version makes sure that they were filled for this
// configuration.
void SessionReader::endPenConfig()
{
    const char* const step = "ModelMgr::createPelPenConfig";
    if (!once(m_config.colour, X::COLOUR, step) || !once(m_config.device, X::DEVICE, step) ||
        !onceCount(m_config.versions, X::VERSION, step))
        return;
    auto config = std::make_shared<PEL::PenConfig>();
    config->setColour(decimal(m_config.colour.text, DecString::u16));
    config->setDevice(decimal(m_config.device.text, DecString::u16));
    config->setHwVersion(decimal(m_config.hardware.text, DecString::u16));
    config->setSwVersion(decimal(m_config.software.text, DecString::u16));
    m_pen.pen->setPenConfig(config);
}

void SessionReader::endVersion()
{
    const char* const step = "ModelMgr::createPelPenConfig";
    // The result is not needed, as a fault leaves through the exception; the && only puts the
    // hardware check first.
    once(m_config.hardware, X::HARDWARE, step) && once(m_config.software, X::SOFTWARE, step);
}

void SessionReader::endPenState()
{
    const char* const step = "ModelMgr::createPelPenState";
    if (!once(m_state.rssi, X::RSSI, step) || !once(m_state.qol, X::QOL, step) ||
        !once(m_state.flags, X::FLAGS, step))
        return;
    auto state = std::make_shared<PEL::PenState>();  // the disconnect reason keeps its default
    state->setRSSI(u8Of(m_state.rssi.text));
    state->setQOL(u8Of(m_state.qol.text));
    state->setFlags(decimal(m_state.flags.text, DecString::u32));
    m_pen.pen->setPenState(state);
}

void SessionReader::endPenLastMark()
{
    const char* const step = "ModelMgr::createPelPenLastMark";
    // m_lastMark.p is not cleared at the start. The check for exactly one point guarantees that it
    // belongs to this pen and is not left over from the one before.
    if (!once(m_lastMark.up, X::UP, step) || !onceCount(m_lastMark.points, X::POINT, step))
        return;
    // Sheet id and open mark keep their defaults: the next position starts a new mark.
    auto lastMark = std::make_shared<PEL::PenLastMark>();
    lastMark->setUp(isTrue(m_lastMark.up.text));
    lastMark->setP(m_lastMark.p);
    m_pen.pen->setPenLastMark(lastMark);
}

void SessionReader::endPoint()
{
    const char* const step = "ModelMgr::createPelPoint";
    if (!once(m_point.x, X::X, step) || !once(m_point.y, X::Y, step))
        return;
    const PEL::Point point(decimal(m_point.x.text, DecString::i32),
                           decimal(m_point.y.text, DecString::i32));
    // The point has already been popped, so this is its parent. childKind() lets a point occur
    // only in a last mark or a list of points, so the other branch is the list.
    if (m_stack.back() == PEN_LAST_MARK)
        m_lastMark.p = point;
    else
        m_mark.points.push_back(point);
}

void SessionReader::startFolder(AttributeList& attrs)
{
    const std::string id = attribute(attrs, X::ID);
    if (id.empty()) {
        refuse("ModelMgr::createPelFolder", "\"folder\" without \"id\"");
        return;
    }
    m_folder = std::make_shared<PEL::Folder>(id);
}

void SessionReader::startWorksheet(AttributeList& attrs)
{
    const char* const step = "ModelMgr::createPelWorksheet";
    const std::string id = attribute(attrs, X::ID);
    if (id.empty()) {
        refuse(step, "\"worksheet\" without \"id\"");
        return;
    }
    // The file holds only the sheet's name; pad, origin and size come from here. "A 20" and "V 3"
    // are found, while "A 21" is refused because pad A has 20 sheets.
    const PEL::PaperInfoPtr paperInfo = PaperMgr::getInstance()->findPaperInfo(id);
    if (!paperInfo) {
        refuse(step, "no sheet \"" + id + "\" in the paper table");
        return;
    }
    m_worksheet = std::make_shared<PEL::Worksheet>(id);
    m_worksheet->setLastEventTime(timeOf(number(attrs, X::LAST_EVENT)));
    m_worksheet->setPaperInfo(paperInfo);
    // A new list for each worksheet, because the previous one now belongs to the worksheet before.
    m_marks = std::make_shared<PEL::MarkSeq>();
}

void SessionReader::startMark(AttributeList& attrs)
{
    m_mark.penId = DecString::u64(number(attrs, X::PEN_ID));
    m_mark.colour.reset();
    m_mark.pointLists = 0;
    // One buffer serves all marks; without this a mark would begin with the points of the one
    // before.
    m_mark.points.clear();
}

void SessionReader::endMark()
{
    const char* const step = "ModelMgr::createPelMark";
    if (!once(m_mark.colour, X::COLOUR, step) ||
        !onceCount(m_mark.pointLists, X::POINTS, "ModelMgr::createPelPoints"))
        return;
    // The list element itself was there exactly once, but it may still have been empty; a mark
    // needs at least one point.
    if (m_mark.points.empty()) {
        refuse(step, "\"points\" holds no \"point\"");
        return;
    }
    // Checked only now, so a mark with several faults is refused for its structure first.
    if (m_mark.penId == PEL::C_PENID_INVALID) {
        refuse(step, "\"mark\" \"pen-id\" is the invalid pen id");
        return;
    }
    auto mark = std::make_shared<PEL::Mark>(m_mark.penId);
    mark->setPoints(m_mark.points);
    mark->setColour(decimal(m_mark.colour.text, DecString::u32));
    // Marks keep the order they have in the document.
    m_marks->push_back(mark);
}

}  // namespace HOST
}  // namespace Corvane
