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
// Opens path with the given open flags (O_CLOEXEC added) and keeps it only
// when it is a regular file: the descriptor, or -1 with errno set. Neither
// the open nor later reads and writes wait, whatever the path names (a FIFO
// would block either until someone opened its other end). Logs nothing, so
// the log itself can use it.
CORVANE_EXPORT int openRegularFile(const std::string& path, int flags, unsigned mode = 0);

// The resource-folder rule applied to a program folder: the last "MacOS" in it
// becomes "Resources". Exposed for testing.
CORVANE_EXPORT std::string resourceDirOf(const std::string& programDir);

}  // namespace UTIL
}  // namespace Corvane
