#pragma once

#include "common/util/Export.h"

#include <xercesc/sax/InputSource.hpp>

#include <string>

namespace Corvane {
namespace HOST {

// A local file read by the exact bytes of its name. The XML library takes
// names as text and would drop or change bytes that are not UTF-8 (an old
// archive's Latin-1 names), opening another file or none at all.
class CORVANE_EXPORT FileInputSource : public xercesc::InputSource {
public:
    explicit FileInputSource(const std::string& path);

    // The open file, or null when it cannot be opened: the library then
    // reports that the document could not be read. A failed read ends the
    // bytes there, and a document cut short does not parse.
    xercesc::BinInputStream* makeStream() const override;

private:
    std::string m_path;
};

}  // namespace HOST
}  // namespace Corvane
