#pragma once

#include <memory>
#include <string>

namespace Corvane {
namespace HCI {
namespace Platform {

// What the window controller asks of the host besides the pages' queries:
// the capture mode, which follows the page shown, and the update check's
// result, which the window tick offers once. The facade by default.
//
// Tests: install() puts services of their own in place (as Desktop's opener
// is replaced), install(nullptr) puts the facade back; facade() stays at
// hand for services that pass a call on.
// Main thread only.
class HostServices {
public:
    virtual ~HostServices();

    virtual void setCaptureMode(bool on) = 0;
    // Writes the found flag and the version numbers; returns the address.
    virtual std::string getUpdateURL(bool* found, int* major, int* minor, int* update) = 0;

    static HostServices& current();
    static HostServices& facade();
    static void install(std::shared_ptr<HostServices> services);
};

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
