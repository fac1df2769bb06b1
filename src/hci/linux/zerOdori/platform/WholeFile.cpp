/*
 * Writes one byte array through an atomic target and turns the target's exception into an errno
 * for the caller.
 */
#include "zerOdori/platform/WholeFile.h"

#include "common/util/Log.h"
#include "host/AtomicFileTarget.h"

#include <QFile>

#include <cstring>

namespace Corvane {
namespace HCI {
namespace Platform {

int WholeFile::write(const QString& path, const QByteArray& bytes)
{
    const std::string name = QFile::encodeName(path).toStdString();
    try {
        HOST::AtomicFileTarget target(name);
        target.writeChars(reinterpret_cast<const XMLByte*>(bytes.constData()),
                          static_cast<XMLSize_t>(bytes.size()), nullptr);
        // Until this call the bytes are not under the target's name. A Failure thrown here or in
        // the steps above ends in the same catch.
        target.commit();
        return 0;
    } catch (const HOST::AtomicFileTarget::Failure& failure) {
        CORVANE_LOG(UTIL::logERROR)
            << "WholeFile::write " << name << ": " << std::strerror(failure.systemError());
        return failure.systemError();
    }
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
