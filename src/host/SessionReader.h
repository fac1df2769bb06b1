#pragma once

#include "common/pel/Folder.h"
#include "common/pel/Pen.h"
#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "common/util/Export.h"
#include "host/SessionLimits.h"

#include <xercesc/sax/HandlerBase.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Corvane {
namespace HOST {

// Reads a session file document into a new session as the parser streams it.
// Strict where the document model needs it: children that must occur exactly
// once, a stroke with at least one point, ids and keys that are set, a pen
// id that is not the invalid one, a sheet id that the paper table knows; the
// first broken rule refuses the whole document. Lenient about everything
// else: the name of the document element, the order of children, elements,
// attributes and text it does not look for, and how numbers are written.
// Only direct children are seen where each element is looked for.
//
// A hostile file must not cost far more than a real one: the first broken
// rule stops the parse there, and so do a document nested deeper than
// C_MAX_DEPTH elements (the format needs 7), a number longer than
// C_MAX_NUMBER_LENGTH characters (the longest the format holds has 20
// digits) and a metadata key or content beyond C_MAX_METADATA_TEXT bytes.
class CORVANE_EXPORT SessionReader : public xercesc::HandlerBase {
public:
    static constexpr std::size_t C_MAX_DEPTH = 64;
    static constexpr std::size_t C_MAX_NUMBER_LENGTH = 64;
    static constexpr std::size_t C_MAX_METADATA_TEXT = SessionLimits::C_MAX_METADATA_TEXT;

    // A new session named name, or empty after one error line: the document
    // did not parse (the check "doc != 0") or broke the format.
    static PEL::SessionPtr readSource(const std::string& name, xercesc::InputSource& source);

    void startElement(const XMLCh* const name, xercesc::AttributeList& attrs) override;
    void endElement(const XMLCh* const name) override;
    void characters(const XMLCh* const chars, const XMLSize_t length) override;

private:
    enum Kind {
        SESSION,
        METADATA,
        PEN,
        PEN_CONFIG,
        VERSION,
        PEN_STATE,
        PEN_LAST_MARK,
        POINT,
        FOLDER,
        WORKSHEET,
        MARK,
        POINTS,
        VALUE,
        IGNORED
    };

    // A child that must occur exactly once: how often it came, its text.
    struct Slot {
        int count = 0;
        std::u16string text;
        void reset()
        {
            count = 0;
            text.clear();
        }
    };

    // Thrown by refuse() to end the parse at once.
    struct Refused {};

    explicit SessionReader(const std::string& name);
    // What parse answers, or true when a refusal ended it: the document was
    // well formed as far as it was read.
    bool readUntilRefused(const std::function<bool()>& parse);
    PEL::SessionPtr finish(bool parsed) const;

    Kind childKind(Kind parent, const XMLCh* name);
    void start(Kind kind, xercesc::AttributeList& attrs);
    void end(Kind kind);
    void startSession(xercesc::AttributeList& attrs);
    void startMetadata(xercesc::AttributeList& attrs);
    void startPen(xercesc::AttributeList& attrs);
    void endPen();
    void endPenConfig();
    void endVersion();
    void endPenState();
    void endPenLastMark();
    void endPoint();
    void startFolder(xercesc::AttributeList& attrs);
    void startWorksheet(xercesc::AttributeList& attrs);
    void startMark(xercesc::AttributeList& attrs);
    void endMark();

    // False, after noting the refusal, unless the slot was filled once.
    bool once(const Slot& slot, const XMLCh* name, const char* step);
    bool onceCount(int count, const XMLCh* name, const char* step);
    [[noreturn]] void refuse(const char* step, const std::string& why);
    std::string number(xercesc::AttributeList& attrs, const XMLCh* name);
    std::string metadataText(xercesc::AttributeList& attrs, const XMLCh* name);
    static std::string numberTooLong();
    static std::string metadataTooBig(const XMLCh* name);
    PEL::MetadataPtr metadataOf(Kind owner) const;

    PEL::SessionPtr m_session;
    std::string m_refusal;  // the error line's text once the document is refused
    std::vector<Kind> m_stack;
    Slot* m_value;  // the value element being read, if any

    // What is being read: never more than one element of each kind is open.
    struct {
        PEL::PenPtr pen;
        PEL::PenId id;
        int configs, states, lastMarks;
    } m_pen;
    struct {
        Slot colour, device;
        int versions;
        Slot hardware, software;
        PEL::PenConfigPtr config;
    } m_config;
    struct {
        Slot rssi, qol, flags;
    } m_state;
    struct {
        Slot up;
        int points;
        PEL::Point p;
    } m_lastMark;
    struct {
        Slot x, y;
    } m_point;
    PEL::FolderPtr m_folder;
    PEL::WorksheetPtr m_worksheet;
    PEL::MarkSeqPtr m_marks;
    struct {
        PEL::PenId penId;
        Slot colour;
        int pointLists;
        PEL::PointSeq points;
    } m_mark;
};

}  // namespace HOST
}  // namespace Corvane
