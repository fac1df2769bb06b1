/*
 * Converts between QString and UTF-8 C++ strings.
 */
#include "zerOdori/widgets/TextConversions.h"

namespace Corvane {
namespace HCI {

std::string convertManagedStringToCharPtr(const QString& text)
{
    return text.toUtf8().toStdString();
}

QString convertUnmanagedStringToManagedString(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

QString convertUnmanagedStringToManagedString(const std::string& text)
{
    // The explicit length keeps embedded null characters, at which the pointer overload would
    // stop.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace HCI
}  // namespace Corvane
