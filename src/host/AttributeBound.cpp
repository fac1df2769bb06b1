#include "host/AttributeBound.h"

#include <cstring>

namespace Corvane {
namespace HOST {

AttributeBound::AttributeBound() : m_state(TEXT), m_quote(0), m_count(0), m_exceeded(false) {}

namespace {

const unsigned char* find(const unsigned char* from, const unsigned char* to, unsigned char c)
{
    return static_cast<const unsigned char*>(
        std::memchr(from, c, static_cast<std::size_t>(to - from)));
}

std::size_t countOf(const unsigned char* from, const unsigned char* to, unsigned char c,
                    std::size_t enough)
{
    std::size_t n = 0;
    for (const unsigned char* p = find(from, to, c); p != nullptr && n < enough;
         p = find(p + 1, to, c))
        ++n;
    return n;
}

}  // namespace

bool AttributeBound::feed(const unsigned char* bytes, std::size_t size)
{
    const unsigned char* end = bytes + size;
    const unsigned char* first = find(bytes, end, '<');
    if (first == nullptr)
        return lex(bytes, end);
    if (!lex(bytes, first))
        return false;
    // From the first "<" to the last the chunk holds whole tags and the text
    // between them, most of its bytes. When nothing there can hide a "<" (a
    // comment, a CDATA section, an instruction) and those tags hold no more
    // "=" together than one tag may, none of them exceeds the bound: only the
    // last "<" on is followed byte by byte.
    const unsigned char* last = static_cast<const unsigned char*>(
        ::memrchr(first, '<', static_cast<std::size_t>(end - first)));
    if (atMarkup() && !find(first, last, '!') && !find(first, last, '?') &&
        countOf(first, last, '=', C_MAX_ATTRIBUTES + 1) <= C_MAX_ATTRIBUTES) {
        m_state = TEXT;
        return lex(last, end);
    }
    return lex(first, end);
}

bool AttributeBound::atMarkup() const
{
    return m_state != COMMENT && m_state != CDATA && m_state != INSTRUCTION;
}

bool AttributeBound::lex(const unsigned char* from, const unsigned char* to)
{
    const std::size_t size = static_cast<std::size_t>(to - from);
    std::size_t i = 0;
    while (!m_exceeded && i < size) {
        // Text, tags and values run on their own, not through here per byte.
        switch (m_state) {
        case TEXT:
            i = text(from, i, size);
            break;
        case TAG:
            i = tag(from, i, size);
            break;
        case QUOTED:
            i = quoted(from, i, size);
            break;
        default:
            other(from[i++]);
            break;
        }
    }
    return !m_exceeded;
}

std::size_t AttributeBound::text(const unsigned char* bytes, std::size_t i, std::size_t size)
{
    const void* found = std::memchr(bytes + i, '<', size - i);
    if (found == nullptr)
        return size;
    m_state = LESS_THAN;
    return static_cast<std::size_t>(static_cast<const unsigned char*>(found) - bytes) + 1;
}

std::size_t AttributeBound::tag(const unsigned char* bytes, std::size_t i, std::size_t size)
{
    for (; i < size; ++i) {
        switch (bytes[i]) {
        case '=':
            if (++m_count > C_MAX_ATTRIBUTES) {
                m_exceeded = true;
                return size;
            }
            break;
        case '"':
        case '\'':
            m_quote = bytes[i];
            m_state = QUOTED;
            return i + 1;
        case '>':
            m_state = TEXT;
            return i + 1;
        case '<':  // not well formed; the library refuses it
            m_state = LESS_THAN;
            return i + 1;
        default:
            break;
        }
    }
    return size;
}

std::size_t AttributeBound::quoted(const unsigned char* bytes, std::size_t i, std::size_t size)
{
    const void* found = std::memchr(bytes + i, m_quote, size - i);
    if (found == nullptr)
        return size;
    m_state = TAG;
    return static_cast<std::size_t>(static_cast<const unsigned char*>(found) - bytes) + 1;
}

// What follows a "<", and the rare markup that holds no attributes: comments
// end at "-->", CDATA sections at "]]>", processing instructions at "?>".
// m_count counts the dashes, brackets or question marks seen last.
void AttributeBound::other(unsigned char c)
{
    switch (m_state) {
    case LESS_THAN:
        m_count = 0;
        m_state = c == '!' ? BANG : c == '?' ? INSTRUCTION : c == '/' ? TEXT : TAG;
        if (m_state == TAG && c == '>')  // "<>": not well formed
            m_state = TEXT;
        break;
    case BANG:
        m_state = c == '-' ? BANG_DASH : c == '[' ? CDATA : TEXT;
        break;
    case BANG_DASH:
        m_state = c == '-' ? COMMENT : TEXT;
        break;
    case COMMENT:
    case CDATA:
    case INSTRUCTION: {
        const unsigned char closing = m_state == COMMENT ? '-' : m_state == CDATA ? ']' : '?';
        const std::size_t needed = m_state == INSTRUCTION ? 1 : 2;
        if (c == '>' && m_count >= needed)
            m_state = TEXT;
        m_count = c == closing ? m_count + 1 : 0;
        break;
    }
    default:
        break;
    }
}

}  // namespace HOST
}  // namespace Corvane
