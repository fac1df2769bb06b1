#pragma once

#include "common/util/Export.h"

#include <xercesc/sax/InputSource.hpp>

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace Corvane {
namespace HOST {

// A local file read by the exact bytes of its name. The XML library takes
// names as text and would drop or change bytes that are not UTF-8 (an old
// archive's Latin-1 names), opening another file or none at all.
//
// The parser holds a whole attribute or text in memory, several times over,
// before anyone can look at it, and compares every attribute of a start tag
// with each one before it. No session file has more than C_MAX_TEXT_RUN bytes
// between two "<" (the longest stretch is a metadata note's start tag, whose
// text is bounded well below), nor an element with more attributes than
// AttributeBound allows, so the bytes end, after one warning line, where a
// stretch grows beyond the one or a start tag beyond the other: such a
// document does not parse, and costs little to refuse.
//
// Tests: systemCalls() holds the read the source makes; a test replaces it to
// make a file slow or failing, and restoreSystemCalls() puts it back.
class CORVANE_EXPORT FileInputSource : public xercesc::InputSource {
public:
    static constexpr std::size_t C_MAX_TEXT_RUN = 8u << 20;

    struct SystemCalls {
        ssize_t (*read)(int fd, void* bytes, size_t count);
    };
    static SystemCalls& systemCalls();
    static void restoreSystemCalls();

    explicit FileInputSource(const std::string& path);

    // The open file, or null when it cannot be opened or is not a regular
    // file: the library then reports that the document could not be read. A
    // failed read ends the bytes there, and a document cut short does not
    // parse.
    xercesc::BinInputStream* makeStream() const override;

private:
    std::string m_path;
};

}  // namespace HOST
}  // namespace Corvane
