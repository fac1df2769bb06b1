// The session file writer: the image of a session as the XML document of a
// session file, streamed into its target. Saving writes it indented to a
// file, undo snapshots plain to memory.

#include "host/ModelMgr.h"

#include "common/util/Log.h"
#include "host/SessionLimits.h"
#include "host/SessionXml.h"
#include "host/XmlGuard.h"
#include "host/XmlParser.h"
#include "host/XmlText.h"
#include "host/XmlWriter.h"

#include <charconv>

using namespace xercesc;

namespace Corvane {
namespace HOST {

namespace X = SessionXml;

namespace {

// Plain decimal digits, a "-" only for a negative value: the text of the
// decimal writer, without its stream, which costs more than the rest of a
// snapshot together.
template <typename Integer>
std::string decimal(Integer value)
{
    // The longest 64-bit values take 20 characters, 18446744073709551615 as well as
    // -9223372036854775808, so 24 leave room and the error code of to_chars() need not be looked
    // at. It writes no closing zero, which is why the string is built from both ends of the range.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

// Times are widened with their sign and written unsigned; the reader takes
// the low bits back, so a time reads back as itself.
std::string timeText(std::time_t time)
{
    // A time of 60 goes out as 60, and a time of -1 as 18446744073709551615.
    return decimal(static_cast<unsigned long long>(static_cast<int64_t>(time)));
}

std::string idText(const PEL::PenId& id)
{
    // Ids go out as plain unsigned decimal numbers, whatever integer type PenId is.
    return decimal(static_cast<unsigned long long>(id));
}

std::string boolText(bool value)
{
    return value ? "true" : "false";
}

// Ends the document at a text the reader would refuse: no file is better
// than one that does not open again.
struct TextBeyondLimit {};

}  // namespace

// Writes a live session by taking an image of it first and handing that to writeDocument(). No
// earlier image is passed in and m_lastImage is left alone, so a save does not disturb what the
// undo snapshots share among themselves.
bool ModelMgr::createDocument(const PEL::SessionPtr& session, XMLFormatTarget& target,
                              bool prettyPrint)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::createDocument( const Corvane::PEL::SessionPtr&, "
                                   "xercesc::XMLFormatTarget&, bool )";
    // Cleared before the guard is entered: if taking the image fails, writeDocument() is never
    // reached, and the flag would still hold the answer of the save before.
    m_textBeyondLimit = false;
    // Taking the image can only run out of memory.
    return guardXml(
        "ModelMgr::createDocument( )", __FILE__, __LINE__, OtherExceptions::SWALLOWED, false, [&] {
            // The image is a temporary that lives until this call has returned, so the references
            // held during the writing stay good.
            return writeDocument(SessionImage(*session), target, prettyPrint, m_textBeyondLimit);
        });
}

// Works from its arguments alone: neither this method nor the createDoc ones below touch a member
// of ModelMgr. A refused text is reported through textBeyondLimit, so a save can pass
// m_textBeyondLimit and an undo snapshot a local flag.
bool ModelMgr::writeDocument(const SessionImage& session, XMLFormatTarget& target, bool prettyPrint,
                             bool& textBeyondLimit)
{
    CORVANE_LOG(UTIL::logTRACE) << "ModelMgr::writeDocument( const SessionImage&, "
                                   "xercesc::XMLFormatTarget&, bool, bool& )";
    textBeyondLimit = false;
    // createMemBufFormatTarget() makes the same check, because it builds a target of the library
    // before it gets here.
    if (!XmlParser::libraryReady()) {
        CORVANE_LOG(UTIL::logERROR) << "ModelMgr::createDocument( ) - XML library not initialised";
        return false;
    }
    // On failure what went out so far is not a document: the callers throw it away.
    return guardXml("ModelMgr::createDocument( )", __FILE__, __LINE__, OtherExceptions::SWALLOWED,
                    false, [&] {
                        // TextBeyondLimit is caught inside the guard so that it can be told from
                        // other failures: it alone sets the flag, while the rest end in the
                        // guard's plain false.
                        try {
                            XmlWriter out(target, prettyPrint);
                            out.startElement(X::SESSION);
                            // Attributes have to follow startElement() before any child is
                            // written: the document is streamed, and a start tag that has gone out
                            // cannot be added to.
                            out.attribute(X::UPDATED, boolText(session.isUpdated()));
                            createDocMetadata(out, session.getMetadata());
                            createDocPens(out, session.getPens());
                            createDocFolders(out, session.getFolders());
                            // The session element has no endElement() of its own here; finish()
                            // ends the document. True is returned only after it, so an exception
                            // thrown while finishing still counts as a failure.
                            out.finish();
                            return true;
                        } catch (const TextBeyondLimit&) {
                            textBeyondLimit = true;
                            return false;
                        }
                    });
}

// Serves the session, each folder and each worksheet alike. The items become direct children of
// whichever element is open, with no element around them, so an empty map leaves no trace in the
// file.
void ModelMgr::createDocMetadata(XmlWriter& out, const PEL::MetadataPtr& metadata)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocMetadata( XmlWriter&, const Corvane::PEL::MetadataPtr& )";
    CORVANE_ASSERT(metadata.get() != 0);
    for (const auto& entry : *metadata)
        createDocMetadataItem(out, entry.second);
}

void ModelMgr::createDocMetadataItem(XmlWriter& out, const PEL::MetadataItemPtr& item)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocMetadataItem( XmlWriter&, const Corvane::PEL::MetadataItemPtr& )";
    CORVANE_ASSERT(item.get() != 0);
    // Key and content are measured separately, and a text of exactly the limit still passes. The
    // throw leaves from any depth, with the elements around it still open, and ends in
    // writeDocument(), which gives up the whole document.
    if (!CORVANE_CHECK(item->getKey().size() <= SessionLimits::C_MAX_METADATA_TEXT &&
                       item->getContent().size() <= SessionLimits::C_MAX_METADATA_TEXT))
        throw TextBeyondLimit();
    out.startElement(X::METADATA);
    out.attribute(X::KEY, item->getKey());
    out.attribute(X::CONTENT, item->getContent());
    out.endElement();
}

void ModelMgr::createDocPens(XmlWriter& out, const PEL::PenMapPtr& pens)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPens( XmlWriter&, const Corvane::PEL::PenMapPtr& )";
    CORVANE_ASSERT(pens.get() != 0);
    for (const auto& entry : *pens)
        createDocPen(out, entry.second);
}

// The id comes from the pen itself, not from the key of the map. Configuration, state and last
// mark must all be there; SessionImage::copyOf() sets all three on each pen it copies.
void ModelMgr::createDocPen(XmlWriter& out, const PEL::PenPtr& pen)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPen( XmlWriter&, const Corvane::PEL::PenPtr& )";
    CORVANE_ASSERT(pen.get() != 0);
    out.startElement(X::PEN);
    out.attribute(X::ID, idText(pen->getId()));
    out.attribute(X::LAST_EVENT, timeText(pen->getLastEventTime()));
    createDocPenConfig(out, pen->getPenConfig());
    createDocPenState(out, pen->getPenState());
    createDocPenLastMark(out, pen->getPenLastMark());
    out.endElement();
}

void ModelMgr::createDocPenConfig(XmlWriter& out, const PEL::PenConfigPtr& penConfig)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPenConfig( XmlWriter&, const Corvane::PEL::PenConfigPtr& )";
    CORVANE_ASSERT(penConfig.get() != 0);
    out.startElement(X::PEN_CONFIG);
    out.valueElement(X::COLOUR, decimal(penConfig->getColour()));
    out.valueElement(X::DEVICE, decimal(penConfig->getDevice()));
    out.startElement(X::VERSION);
    out.valueElement(X::HARDWARE, decimal(penConfig->getHwVersion()));
    out.valueElement(X::SOFTWARE, decimal(penConfig->getSwVersion()));
    // Closes the version element, which holds the hardware and software numbers; the next call
    // closes the configuration around it.
    out.endElement();
    out.endElement();
}

void ModelMgr::createDocPenState(XmlWriter& out, const PEL::PenStatePtr& penState)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPenState( XmlWriter&, const Corvane::PEL::PenStatePtr& )";
    CORVANE_ASSERT(penState.get() != 0);
    out.startElement(X::PEN_STATE);
    out.valueElement(X::RSSI, decimal(static_cast<unsigned>(penState->getRSSI())));
    out.valueElement(X::QOL, decimal(static_cast<unsigned>(penState->getQOL())));
    out.valueElement(X::FLAGS, decimal(penState->getFlags()));
    out.endElement();
}

// Writes only the up flag and the position. The worksheet id that the record also carries in the
// image does not go into the file.
void ModelMgr::createDocPenLastMark(XmlWriter& out, const PEL::PenLastMarkPtr& penLastMark)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPenLastMark( XmlWriter&, const Corvane::PEL::PenLastMarkPtr& )";
    CORVANE_ASSERT(penLastMark.get() != 0);
    out.startElement(X::PEN_LAST_MARK);
    out.valueElement(X::UP, boolText(penLastMark->getUp()));
    createDocPoint(out, penLastMark->getP());
    out.endElement();
}

// Used for a pen's last position and for each point of a mark, so this runs more often than
// anything else in a large session, and its cost is what decimal() keeps low.
void ModelMgr::createDocPoint(XmlWriter& out, const PEL::Point& point)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPoint( XmlWriter&, const Corvane::PEL::Point& )";
    out.startElement(X::POINT);
    // Coordinates keep their sign, unlike times: -5 is written as "-5".
    out.valueElement(X::X, decimal(static_cast<int>(point.x())));
    out.valueElement(X::Y, decimal(static_cast<int>(point.y())));
    out.endElement();
}

// The enclosing element is written even when the sequence is empty, so a mark without points still
// has its points element.
void ModelMgr::createDocPoints(XmlWriter& out, const PEL::PointSeq& points)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocPoints( XmlWriter&, const Corvane::PEL::PointSeq& )";
    out.startElement(X::POINTS);
    for (const PEL::Point& point : points)
        createDocPoint(out, point);
    out.endElement();
}

// Folders go out in the order of the image, which took it from the session's folder map, as direct
// children of the session element.
void ModelMgr::createDocFolders(XmlWriter& out, const std::vector<SessionImage::Folder>& folders)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocFolders( XmlWriter&, const std::vector<SessionImage::Folder>& )";
    for (const SessionImage::Folder& folder : folders)
        createDocFolder(out, folder);
}

void ModelMgr::createDocFolder(XmlWriter& out, const SessionImage::Folder& folder)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocFolder( XmlWriter&, const SessionImage::Folder& )";
    out.startElement(X::FOLDER);
    out.attribute(X::ID, folder.id);
    // The folder's own metadata goes out before its first worksheet; the items of a sheet stand
    // inside that sheet's element, which keeps the two apart.
    createDocMetadata(out, folder.metadata);
    for (const SessionImage::Worksheet& worksheet : folder.worksheets)
        createDocWorksheet(out, worksheet);
    out.endElement();
}

void ModelMgr::createDocWorksheet(XmlWriter& out, const SessionImage::Worksheet& worksheet)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocWorksheet( XmlWriter&, const SessionImage::Worksheet& )";
    out.startElement(X::WORKSHEET);
    out.attribute(X::ID, worksheet.id);
    out.attribute(X::LAST_EVENT, timeText(worksheet.lastEventTime));
    createDocMetadata(out, worksheet.metadata);
    // This list may belong to several images at once. It is const and no longer changes once
    // marksOf() has returned it, so it is read here without the sheet's lock.
    for (const SessionImage::Mark& mark : worksheet.marks->marks)
        createDocMark(out, mark);
    out.endElement();
}

void ModelMgr::createDocMark(XmlWriter& out, const SessionImage::Mark& mark)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "ModelMgr::createDocMark( XmlWriter&, const SessionImage::Mark& )";
    out.startElement(X::MARK);
    out.attribute(X::PEN_ID, idText(mark.penId));
    // The colour goes out as one decimal number: a pure red of 0xFF0000 is written as 16711680.
    out.valueElement(X::COLOUR, decimal(static_cast<unsigned>(mark.colour)));
    // The pointer is followed without a check, so each mark of an image must have a point
    // sequence, even if an empty one.
    createDocPoints(out, *mark.points);
    out.endElement();
}

}  // namespace HOST
}  // namespace Corvane
