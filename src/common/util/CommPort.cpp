/*
 * Gives the port interface a logging constructor and destructor; neither opens or closes anything.
 */
#include "common/util/CommPort.h"

#include "common/util/Log.h"

namespace Corvane {
namespace UTIL {

CommPort::CommPort()
{
    CORVANE_LOG(logCTOR) << "CommPort::CommPort( )";
}

CommPort::~CommPort()
{
    CORVANE_LOG(logCTOR) << "CommPort::~CommPort( )";
}

}  // namespace UTIL
}  // namespace Corvane
