#pragma once

#include "common/util/Export.h"

#include <cstddef>

namespace Corvane {
namespace HOST {

// Follows the start tags of an XML text through its bytes, chunk by chunk as
// they are read, and tells when one holds more than C_MAX_ATTRIBUTES
// attributes. The XML library compares each attribute of a start tag with
// every one before it, and only after the whole tag has been read: a tag of
// 200,000 attributes would hold it for minutes. Counted here, the read can end
// at the first attribute too many, before the library has seen the tag.
//
// An attribute is a "=" within a start tag outside its quoted values; text,
// end tags, comments, CDATA sections and processing instructions hold none,
// whatever they contain. The bytes are taken as the writer writes them (UTF-8
// or any encoding that keeps ASCII as it is). Text that is not well formed is
// counted somehow; the library refuses it anyway.
class CORVANE_EXPORT AttributeBound {
public:
    // No element of a session file has more than a few.
    static constexpr std::size_t C_MAX_ATTRIBUTES = 64;

    AttributeBound();

    // The next bytes of the text. False from the chunk that holds the first
    // attribute too many on, for every later chunk too.
    bool feed(const unsigned char* bytes, std::size_t size);

private:
    enum State { TEXT, LESS_THAN, TAG, QUOTED, BANG, BANG_DASH, COMMENT, CDATA, INSTRUCTION };

    // Follows the bytes one state at a time; false once the bound is exceeded.
    bool lex(const unsigned char* from, const unsigned char* to);
    // True unless within a comment, a CDATA section or an instruction, where
    // a "<" starts no markup.
    bool atMarkup() const;
    // Each takes the bytes from i on in its state and returns where it stopped.
    std::size_t text(const unsigned char* bytes, std::size_t i, std::size_t size);
    std::size_t tag(const unsigned char* bytes, std::size_t i, std::size_t size);
    std::size_t quoted(const unsigned char* bytes, std::size_t i, std::size_t size);
    void other(unsigned char c);

    State m_state;
    unsigned char m_quote;  // what ends the quoted value
    // In a start tag its attributes so far; in a comment, a CDATA section or
    // an instruction, how many of its closing characters came last.
    std::size_t m_count;
    bool m_exceeded;
};

}  // namespace HOST
}  // namespace Corvane
