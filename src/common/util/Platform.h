#pragma once

#include "common/util/Export.h"

#include <string>

namespace Corvane {
namespace UTIL {

// TMPDIR with "/" appended; "./" after an error line when unset.
CORVANE_EXPORT std::string getTmpDir();
// HOME with "/" appended; "./" after an error line when unset.
CORVANE_EXPORT std::string getPersonalDir();
// The folder of the running program's resources, without a trailing "/".
CORVANE_EXPORT std::string getResDir();
// True when the file-status query on path succeeds.
CORVANE_EXPORT bool pathExists(const std::string& path);

// The resource-folder rule applied to a program folder: the last "MacOS" in it
// becomes "Resources". Exposed for testing.
CORVANE_EXPORT std::string resourceDirOf(const std::string& programDir);

}  // namespace UTIL
}  // namespace Corvane
