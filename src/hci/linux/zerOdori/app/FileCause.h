#pragma once

#include "host/FileResult.h"

#include <QString>

namespace Corvane {
namespace HCI {

// Why a file command failed, as a sentence for the user: the system's own
// words where the system refused, else what the program knows of the cause.
// Main thread only (the texts).
class FileCause {
public:
    // The system's words for an errno ("No space left on device").
    static QString systemText(int error);
    // The sentence that quotes the system's or a library's words, a full
    // stop they end in dropped ("The system said: ...").
    static QString systemSaid(QString words);
    static QString of(const HOST::FileResult& result);
};

}  // namespace HCI
}  // namespace Corvane
