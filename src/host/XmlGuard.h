#pragma once

#include "common/util/Log.h"
#include "host/XmlText.h"

#include <xercesc/util/XMLException.hpp>

namespace Corvane {
namespace HOST {

// What becomes of an exception other than the XML library's once its line
// is logged: the callers differ, and each keeps its own rule.
enum class OtherExceptions { SWALLOWED, RETHROWN };

// Runs body and hands back what it returns. An XML exception ends it with the
// one line "<function> - XML exception: <message>", any other exception with
// "<function> - unexpected exception" (logged at the caller's file and line),
// and the result is then failed; only an other exception that is RETHROWN
// goes on up.
template <typename Result, typename Body>
Result guardXml(const char* function, const char* file, int line, OtherExceptions others,
                const Result& failed, const Body& body)
{
    try {
        return body();
    } catch (const xercesc::XMLException& e) {
        CORVANE_LOG_AT(UTIL::logERROR, file, line)
            << function << " - XML exception: " << XmlText::narrow(e.getMessage());
    } catch (...) {
        CORVANE_LOG_AT(UTIL::logERROR, file, line) << function << " - unexpected exception";
        if (others == OtherExceptions::RETHROWN)
            throw;
    }
    return failed;
}

}  // namespace HOST
}  // namespace Corvane
