/*
 * Copies the dongle's configuration and state reports of a pen, field by field, into newly made
 * model objects; the report is only read, and a field not set here keeps its default.
 */
#include "host/PenReports.h"

namespace Corvane {
namespace HOST {

PEL::PenConfigPtr penConfigOf(const PROTO::DonglePenConfig& report)
{
    const PEL::PenConfigPtr config = std::make_shared<PEL::PenConfig>();
    config->setColour(report.getColourId());
    config->setDevice(report.getDeviceId());
    config->setHwVersion(report.getHwVersion());
    config->setSwVersion(report.getSwVersion());
    return config;
}

PEL::PenStatePtr penStateOf(const PROTO::DonglePenState& report)
{
    const PEL::PenStatePtr state = std::make_shared<PEL::PenState>();
    state->setRSSI(report.getRSSI());
    state->setQOL(report.getQOL());
    state->setFlags(report.getFlags());
    return state;
}

}  // namespace HOST
}  // namespace Corvane
