/*
 * Picks one text by the cause in a file result; only a system error goes through systemText() and
 * then systemSaid(), which quotes the words inside a text.
 */
#include "zerOdori/app/FileCause.h"

#include "zerOdori/metadata/TextByteLimit.h"
#include "zerOdori/platform/Texts.h"

#include <cstring>

namespace Corvane {
namespace HCI {

using Platform::Texts;

QString FileCause::systemText(int error)
{
    char buffer[256];
    // The GNU strerror_r returns the message's address, which need not be in buffer; fromLocal8Bit
    // copies it before buffer goes.
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

QString FileCause::systemSaid(QString words)
{
    // Strips a whole run of stops: "failed..." becomes "failed"; empty words end the loop at once.
    while (words.endsWith('.')) {
        words.chop(1);
    }
    return Texts::text("96023").arg(words);
}

QString FileCause::of(const HOST::FileResult& result)
{
    switch (result.cause) {
    case HOST::FileResult::SYSTEM_ERROR:
        return systemSaid(systemText(result.systemError));
    case HOST::FileResult::NOT_A_SESSION:
        return Texts::text("96020");
    case HOST::FileResult::NOTHING_TO_EXPORT:
        return Texts::text("96021");
    case HOST::FileResult::TEXT_TOO_LONG:
        return Texts::text("96022").arg(TextByteLimit::shown(TextByteLimit::C_MAX_BYTES));
    case HOST::FileResult::UNKNOWN_TYPE:
        return Texts::text("96025");
    case HOST::FileResult::LIBRARY_ERROR:
    case HOST::FileResult::SUCCEEDED:
        break;
    }
    // Also reached by a value that no case names.
    return Texts::text("96024");
}

}  // namespace HCI
}  // namespace Corvane
