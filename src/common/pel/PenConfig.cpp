/*
 * Holds four numbers that describe a pen and can print them to a stream in hexadecimal. The
 * setters and getters pass values through without checks or locking, so a thread that changes an
 * object others can reach needs its own protection.
 */
#include "common/pel/PenConfig.h"

#include "common/util/Log.h"

#include <ostream>

namespace Corvane {
namespace PEL {

// For the versions, 0xFFFF lies outside what the four-argument constructor can store, so an object
// built there is never mistaken for one with unset versions.
PenConfig::PenConfig()
    : m_colourId(0xFFFF), m_deviceId(0xFFFF), m_hwVersion(0xFFFF), m_swVersion(0xFFFF)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenConfig::PenConfig( )";
}

// The versions come in as 8 bits and are widened without sign: 0xFF is stored as 0x00FF, not as
// 0xFFFF.
PenConfig::PenConfig(const ColourId& colour, const DeviceId& device, uint8_t hwVersion,
                     uint8_t swVersion)
    : m_colourId(colour), m_deviceId(device), m_hwVersion(hwVersion), m_swVersion(swVersion)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenConfig::PenConfig( const Corvane::PEL::ColourId&, "
                                   "const Corvane::PEL::DeviceId&, uint8_t, uint8_t )";
}

PenConfig::PenConfig(const PenConfig& other)
    : m_colourId(other.m_colourId),
      m_deviceId(other.m_deviceId),
      m_hwVersion(other.m_hwVersion),
      m_swVersion(other.m_swVersion)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenConfig::PenConfig( const PenConfig& )";
}

// Copies field by field, like the copy constructor; a new field has to be added to both or it is
// silently left out of copies.
PenConfig& PenConfig::operator=(const PenConfig& other)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenConfig::operator=( const PenConfig& )";
    m_colourId = other.m_colourId;
    m_deviceId = other.m_deviceId;
    m_hwVersion = other.m_hwVersion;
    m_swVersion = other.m_swVersion;
    return *this;
}

PenConfig::~PenConfig()
{
    CORVANE_LOG(UTIL::logTRACE) << "PenConfig::~PenConfig( )";
}

void PenConfig::setColour(const ColourId& colour)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenConfig::setColour( const Corvane::PEL::ColourId& )";
    m_colourId = colour;
}

ColourId PenConfig::getColour() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PenConfig::getColour( )";
    return m_colourId;
}

void PenConfig::setDevice(const DeviceId& device)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenConfig::setDevice( const Corvane::PEL::DeviceId& )";
    m_deviceId = device;
}

DeviceId PenConfig::getDevice() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PenConfig::getDevice( )";
    return m_deviceId;
}

// Takes all 16 bits, unlike the constructor: 0x0102 is kept whole here but would reach the
// constructor as 0x02.
void PenConfig::setHwVersion(uint16_t version)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenConfig::setHwVersion( uint16_t )";
    m_hwVersion = version;
}

uint16_t PenConfig::getHwVersion() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PenConfig::getHwVersion( )";
    return m_hwVersion;
}

void PenConfig::setSwVersion(uint16_t version)
{
    CORVANE_LOG(UTIL::logTRACE) << "PenConfig::setSwVersion( uint16_t )";
    m_swVersion = version;
}

uint16_t PenConfig::getSwVersion() const
{
    CORVANE_LOG(UTIL::logTRACE) << "PenConfig::getSwVersion( )";
    return m_swVersion;
}

// The version getters return uint16_t, which a stream prints as a number; a uint8_t would come out
// as a character. A caller that prints 10 afterwards gets "a" until it sets std::dec.
std::ostream& operator<<(std::ostream& out, const PenConfig& config)
{
    return out << "Corvane::PEL::PenConfig" << std::hex << "( 0x" << config.getColour() << ", 0x"
               << config.getDevice() << ", 0x" << config.getHwVersion() << ", 0x"
               << config.getSwVersion() << " )";
}

}  // namespace PEL
}  // namespace Corvane
