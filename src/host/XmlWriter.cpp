/*
 * Writes an XML document piece by piece through a buffer into the target. A start tag stays open
 * until a child or its end arrives, so attributes must directly follow their startElement, and an
 * element without children ends as an empty tag. Attribute text takes another way, through the
 * formatter straight to the target, so the buffer is emptied before such a write to keep the
 * order. Calling finish closes what is still open and sends the last bytes.
 */
#include "host/XmlWriter.h"

#include "common/util/Log.h"
#include "host/XmlText.h"

using namespace xercesc;

namespace Corvane {
namespace HOST {

namespace {

const std::size_t C_BUFFER_SIZE = 1 << 16;
const char C_DECLARATION[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>";

// Attribute values lose raw line breaks and tabs to the parser's
// normalisation; as references they survive.
const char* referenceFor(char c)
{
    switch (c) {
    case '\t':
        return "&#x9;";
    case '\n':
        return "&#xA;";
    case '\r':
        return "&#xD;";
    default:
        return nullptr;
    }
}

}  // namespace

XmlWriter::XmlWriter(XMLFormatTarget& target, bool prettyPrint)
    : m_target(target),
      m_formatter("UTF-8", &target, XMLFormatter::StdEscapes, XMLFormatter::UnRep_CharRef),
      m_prettyPrint(prettyPrint),
      m_startTagOpen(false)
{
    CORVANE_LOG(UTIL::logTRACE) << "XmlWriter::XmlWriter( xercesc::XMLFormatTarget&, bool )";
    // The sized put appends before it tests the limit, so the buffer can pass C_BUFFER_SIZE; the
    // extra 256 bytes let a short overrun fit without reallocating.
    m_buffer.reserve(C_BUFFER_SIZE + 256);
    put(C_DECLARATION, sizeof C_DECLARATION - 1);
}

void XmlWriter::startElement(const XMLCh* name)
{
    closeStartTag();
    newLine();
    put('<');
    putName(name);
    m_open.push_back(Open{name, false});
    m_startTagOpen = true;
}

void XmlWriter::attribute(const XMLCh* name, const std::string& text)
{
    put(' ');
    putName(name);
    put("=\"", 2);
    putEscaped(text);
    put('"');
}

void XmlWriter::valueElement(const XMLCh* name, const std::string& value)
{
    closeStartTag();
    newLine();
    put('<');
    putName(name);
    put('>');
    put(value);
    put("</", 2);
    putName(name);
    put('>');
}

void XmlWriter::endElement()
{
    const Open open = m_open.back();
    // Popped before newLine so that the end tag lines up with its start tag: at depth two, one
    // element remains open and both get two spaces.
    m_open.pop_back();
    if (m_startTagOpen) {
        put("/>", 2);
        m_startTagOpen = false;
        return;
    }
    newLine();
    put("</", 2);
    putName(open.name);
    put('>');
}

void XmlWriter::finish()
{
    while (!m_open.empty())
        endElement();
    put('\n');
    flush();
}

void XmlWriter::closeStartTag()
{
    if (!m_open.empty())
        m_open.back().hasChildren = true;
    if (m_startTagOpen) {
        put('>');
        m_startTagOpen = false;
    }
}

void XmlWriter::newLine()
{
    if (!m_prettyPrint)
        return;
    put('\n');
    m_buffer.append(2 * m_open.size(), ' ');
}

void XmlWriter::put(const char* bytes, std::size_t n)
{
    m_buffer.append(bytes, n);
    if (m_buffer.size() >= C_BUFFER_SIZE)
        flush();
}

void XmlWriter::put(char c)
{
    m_buffer.push_back(c);
}

void XmlWriter::putName(const XMLCh* name)
{
    // Keeps only the low byte of each character, so names must be ASCII.
    for (; *name != 0; ++name)
        m_buffer.push_back(static_cast<char>(*name));
}

void XmlWriter::putEscaped(const std::string& text)
{
    // The formatter writes to the target itself: what is buffered goes first.
    flush();
    const std::string kept = XmlText::xmlSafe(text);
    std::size_t from = 0;
    for (std::size_t i = 0; i <= kept.size(); ++i) {
        // The extra pass at kept.size() writes the run after the last reference. For a, tab, b: a
        // goes out at i = 1, then the reference, and b at i = 3.
        const char* reference = i < kept.size() ? referenceFor(kept[i]) : "";
        if (reference == nullptr)
            continue;
        if (i > from)
            m_formatter << XmlText(kept.substr(from, i - from)).get();
        // Goes around the formatter, which would escape the ampersand of the reference.
        put(reference, std::char_traits<char>::length(reference));
        flush();
        from = i + 1;
    }
}

void XmlWriter::flush()
{
    if (m_buffer.empty())
        return;
    m_target.writeChars(reinterpret_cast<const XMLByte*>(m_buffer.data()), m_buffer.size(),
                        &m_formatter);
    m_buffer.clear();
}

}  // namespace HOST
}  // namespace Corvane
