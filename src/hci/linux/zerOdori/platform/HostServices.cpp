/*
 * Routes the host calls to whichever services are installed, or to an adapter that forwards them
 * to the FACADE singletons. The choice is made on each call of current(), so an install() takes
 * effect from the next one.
 */
#include "zerOdori/platform/HostServices.h"

#include "facade/Control.h"
#include "facade/Model.h"

#include <utility>

namespace Corvane {
namespace HCI {
namespace Platform {

namespace {

class FacadeServices : public HostServices {
public:
    void setCaptureMode(bool on) override
    {
        FACADE::Control::getInstance()->actionSetCaptureMode(on);
    }
    std::string getUpdateURL(bool* found, int* major, int* minor, int* update) override
    {
        return FACADE::Model::getInstance()->getUpdateURL(found, major, minor, update);
    }
};

std::shared_ptr<HostServices>& installed()
{
    static std::shared_ptr<HostServices> services;
    return services;
}

}  // namespace

HostServices::~HostServices() = default;

HostServices& HostServices::current()
{
    // The reference does not keep installed services alive: a later install() may destroy them, so
    // callers should fetch it afresh rather than store it.
    return installed() ? *installed() : facade();
}

HostServices& HostServices::facade()
{
    static FacadeServices services;
    return services;
}

void HostServices::install(std::shared_ptr<HostServices> services)
{
    installed() = std::move(services);
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
