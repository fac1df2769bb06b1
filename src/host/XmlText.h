#pragma once

#include "common/util/Export.h"

#include <xercesc/util/XercesDefs.hpp>

#include <string>

namespace Corvane {
namespace HOST {

// Text between the document model (UTF-8 strings) and the XML library's
// 16-bit characters, the same conversion both ways so that what we write
// reads back exactly. Needs the XML library initialised for non-ASCII text.
class CORVANE_EXPORT XmlText {
public:
    // The library's characters of a UTF-8 text. Bytes that are not valid
    // UTF-8 and characters that XML 1.0 cannot hold (most control
    // characters) are dropped: such a character typed into a metadata field
    // would otherwise make every later save and snapshot fail.
    explicit XmlText(const std::string& utf8);
    const XMLCh* get() const { return m_text.c_str(); }
    operator const XMLCh*() const { return m_text.c_str(); }

    // UTF-8 text of the library's characters; "" for null.
    static std::string narrow(const XMLCh* text);
    // The UTF-8 text as the constructor keeps it: the dropped bytes gone.
    static std::string xmlSafe(const std::string& utf8);

private:
    std::basic_string<XMLCh> m_text;
};

}  // namespace HOST
}  // namespace Corvane
