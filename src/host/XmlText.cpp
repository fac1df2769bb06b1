/*
 * Turns UTF-8 into the library's 16-bit text and back. The constructor and xmlSafe pass plain
 * ASCII through untouched; other text is first filtered sequence by sequence, so the transcoder is
 * handed only well-formed UTF-8 of XML characters. The way back copies ASCII too and transcodes
 * only when it meets a wider character.
 */
#include "host/XmlText.h"

#include <xercesc/util/TransService.hpp>

#include <cstdint>

namespace Corvane {
namespace HOST {

namespace {

bool isXmlChar(uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Length of the well-formed UTF-8 sequence at text[i] holding an XML
// character, or 0 when the bytes there are to be dropped (one at a time).
std::size_t xmlSequenceAt(const std::string& text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t n;
    uint32_t c;
    uint32_t minimum;
    if (lead < 0x80) {
        return isXmlChar(lead) ? 1 : 0;
    } else if ((lead & 0xE0) == 0xC0) {
        n = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is dropped, and no byte past the end is read.
    if (i + n > text.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80. ED A0 80 passes the
    // minimum but gives 0xD800, a surrogate, which isXmlChar refuses.
    return (c >= minimum && isXmlChar(c)) ? n : 0;
}

bool isPlainAscii(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0x80 || !isXmlChar(c))
            return false;
    return true;
}

}  // namespace

std::string XmlText::xmlSafe(const std::string& utf8)
{
    if (isPlainAscii(utf8))
        return utf8;
    std::string kept;
    kept.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = xmlSequenceAt(utf8, i);
        if (n == 0) {
            // Stepping a single byte keeps what follows a broken lead: in E2 41 only E2 goes and
            // the letter A stays.
            ++i;
            continue;
        }
        kept.append(utf8, i, n);
        i += n;
    }
    return kept;
}

XmlText::XmlText(const std::string& utf8)
{
    // Numbers, ids and keys are ASCII: widening them needs no transcoder.
    if (isPlainAscii(utf8)) {
        m_text.assign(utf8.begin(), utf8.end());
        return;
    }
    const std::string kept = xmlSafe(utf8);
    xercesc::TranscodeFromStr wide(reinterpret_cast<const XMLByte*>(kept.data()), kept.size(),
                                   "UTF-8");
    m_text.assign(wide.str(), wide.length());
}

std::string XmlText::narrow(const XMLCh* text)
{
    if (text == nullptr)
        return std::string();
    std::string out;
    const XMLCh* p = text;
    for (; *p != 0 && *p < 0x80; ++p)
        out.push_back(static_cast<char>(*p));
    if (*p == 0)
        return out;
    // Transcodes from the start of text, not from p, so the ASCII prefix gathered in out is
    // discarded.
    xercesc::TranscodeToStr bytes(text, "UTF-8");
    return std::string(reinterpret_cast<const char*>(bytes.str()), bytes.length());
}

}  // namespace HOST
}  // namespace Corvane
