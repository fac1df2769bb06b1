#pragma once

#include "common/util/Export.h"

#include <xercesc/framework/XMLFormatter.hpp>

#include <string>
#include <vector>

namespace Corvane {
namespace HOST {

// Writes an XML document element by element straight into a format target,
// as UTF-8, optionally indented. A whole session is millions of elements;
// written this way it never stands in memory as a tree.
//
// Names and values given as plain ASCII (element names, numbers, true and
// false) go out as they are; text (ids, metadata) is escaped by the XML
// library's formatter, with line breaks and tabs as character references so
// that they read back unchanged.
class CORVANE_EXPORT XmlWriter {
public:
    XmlWriter(xercesc::XMLFormatTarget& target, bool prettyPrint);
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void startElement(const XMLCh* name);
    // Only right after startElement, before any child.
    void attribute(const XMLCh* name, const std::string& text);
    // A child element holding nothing but the ASCII value.
    void valueElement(const XMLCh* name, const std::string& value);
    void endElement();
    // Closes what is open and hands the last bytes to the target.
    void finish();

private:
    void closeStartTag();
    void newLine();
    void put(const char* bytes, std::size_t n);
    void put(const std::string& bytes) { put(bytes.data(), bytes.size()); }
    void put(char c);
    void putName(const XMLCh* name);
    void putEscaped(const std::string& text);
    void flush();

    struct Open {
        const XMLCh* name;
        bool hasChildren;
    };

    xercesc::XMLFormatTarget& m_target;
    xercesc::XMLFormatter m_formatter;
    const bool m_prettyPrint;
    std::vector<Open> m_open;
    bool m_startTagOpen;
    std::string m_buffer;
};

}  // namespace HOST
}  // namespace Corvane
