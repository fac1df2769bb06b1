#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace Corvane {
namespace HCI {
namespace Platform {

// Hands addresses and files to the desktop (browser, PDF viewer).
//
// openUrl takes addresses that come from outside the program (the update
// description, the text tables) and opens only absolute http and https
// addresses; anything else (empty, file:, javascript:, a bare path, a
// command) is refused with one log line and opens nothing. openFile opens a
// local file the program itself names.
//
// Tests: installOpener() replaces the desktop; an empty function restores it.
class Desktop {
public:
    typedef std::function<bool(const QUrl&)> Opener;

    // False when refused or when the desktop could not open it.
    static bool openUrl(const QString& address);
    static bool openFile(const QString& path);

    // True for an absolute http or https address with a host.
    static bool isWebAddress(const QString& address);

    static void installOpener(Opener opener);
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
