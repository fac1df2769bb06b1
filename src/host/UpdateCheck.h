#pragma once

#include "common/util/Export.h"

#include <xercesc/dom/DOMDocument.hpp>

#include <cstdint>
#include <string>

namespace Corvane {
namespace HOST {

// What an update description names: a published version and where to get it.
struct UpdateInfo {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t update = 0;
    std::string path;
};

// The once-per-start look for a newer version: the update description at
// C_DESCRIPTION_PATH of the update server, whose address is a setting.
class CORVANE_EXPORT UpdateCheck {
public:
    static const char* const C_DESCRIPTION_PATH;
    // The setting: this environment variable, else the first line of
    // C_SETTING_FILE under $XDG_CONFIG_HOME (~/.config when unset).
    static const char* const C_SETTING_VARIABLE;
    static const char* const C_SETTING_FILE;

    // The update server's address ("https://host[:port]"), without a trailing
    // '/'; empty when none is set, which means no check.
    static std::string serverAddress();
    // Fetches and reads the description from the server; false when there is
    // no server, the fetch or the parse fails, or it names no update.
    static bool fetch(const std::string& server, UpdateInfo& info);
    // Below the document element exactly one "macosx", below it exactly one
    // each of "major", "minor", "update" and "filepath", all non-empty; the
    // numbers fit 32 bits and the path is an http or https address.
    static bool read(const xercesc::DOMDocument* document, UpdateInfo& info);
    // An absolute http or https address without blanks or control characters.
    static bool isWebAddress(const std::string& text);
};

}  // namespace HOST
}  // namespace Corvane
