#pragma once

#include <QString>

#include <string>

namespace Corvane {
namespace HCI {

// Between the facade's C++ strings (sheet ids) and the widgets' QString.
// Both directions use UTF-8, so every id round-trips; ids of printed and
// virtual sheets are plain ASCII ("A 1", "V 2") and read the same either way.
std::string convertManagedStringToCharPtr(const QString& text);
// A null pointer gives an empty string.
QString convertUnmanagedStringToManagedString(const char* text);
QString convertUnmanagedStringToManagedString(const std::string& text);

}  // namespace HCI
}  // namespace Corvane
