/*
 * Checks an address or a path, turns it into a QUrl and hands it to open(), which calls the
 * installed opener or, when that is empty, the desktop services. Both public open calls end there,
 * so a replaced opener sees the URL that the desktop would have got.
 */
#include "zerOdori/platform/Desktop.h"

#include "common/util/Log.h"

#include <QDesktopServices>

#include <utility>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

Desktop::Opener& installed()
{
    static Desktop::Opener opener;
    return opener;
}

bool open(const QUrl& url)
{
    return installed() ? installed()(url) : QDesktopServices::openUrl(url);
}

}  // namespace

bool Desktop::isWebAddress(const QString& address)
{
    // Strict parsing rejects malformed text instead of correcting it. A bare "host/page" parses as
    // a relative path without a scheme, so it is refused below.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

bool Desktop::openUrl(const QString& address)
{
    if (!isWebAddress(address)) {
        if (!address.isEmpty()) {
            CORVANE_LOG(UTIL::logERROR) << "Desktop::openUrl refused a non-web address";
        }
        return false;
    }
    return open(QUrl(address.trimmed(), QUrl::StrictMode));
}

bool Desktop::openFile(const QString& path)
{
    if (path.isEmpty()) {
        return false;
    }
    return open(QUrl::fromLocalFile(path));
}

void Desktop::installOpener(Opener opener)
{
    installed() = std::move(opener);
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
