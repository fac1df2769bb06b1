/*
 * Keeps four unsigned link values of a pen and passes them through unchanged, neither checking nor
 * interpreting them. There is no lock, so another thread could see an object half changed between
 * two setter calls; building a new object and then publishing it avoids that.
 */
#include "common/pel/PenState.h"

#include "common/util/Log.h"

namespace Corvane {
namespace PEL {

// A test of any single flag bit on a default object finds it set. The setters accept these same
// values, so the fields alone don't tell a default object from a filled one.
PenState::PenState() : m_rssi(0xFF), m_qol(0xFF), m_flags(0xFFFFFFFF), m_discReason(0xFF)
{
    CORVANE_LOG(UTIL::logTRACE) << "Corvane::PEL::PenState::PenState( )";
}

// Wider arguments are cut to 8 bits on the way in: an rssi of 0x1FF arrives as 0xFF, the same as
// the default.
PenState::PenState(uint8_t rssi, uint8_t qol, uint32_t flags, uint8_t discReason)
    : m_rssi(rssi), m_qol(qol), m_flags(flags), m_discReason(discReason)
{
    CORVANE_LOG(UTIL::logTRACE)
        << "Corvane::PEL::PenState::PenState( uint8_t, uint8_t, uint32_t, uint8_t )";
}

PenState::PenState(const PenState& other)
    : m_rssi(other.m_rssi),
      m_qol(other.m_qol),
      m_flags(other.m_flags),
      m_discReason(other.m_discReason)
{
    CORVANE_LOG(UTIL::logTRACE) << "Corvane::PEL::PenState::PenState( const PenState& )";
}

PenState& PenState::operator=(const PenState& other)
{
    CORVANE_LOG(UTIL::logTRACE) << "Corvane::PEL::PenState::operator=( const PenState& )";
    m_rssi = other.m_rssi;
    m_qol = other.m_qol;
    m_flags = other.m_flags;
    m_discReason = other.m_discReason;
    return *this;
}

PenState::~PenState()
{
    CORVANE_LOG(UTIL::logTRACE) << "Corvane::PEL::PenState::~PenState( )";
}

void PenState::setRSSI(uint8_t rssi)
{
    CORVANE_LOG(UTIL::logTRACE) << "Corvane::PEL::PenState::setRSSI( uint8_t )";
    m_rssi = rssi;
}

// Convert the result to a wider integer before streaming it, or 65 prints as "A".
uint8_t PenState::getRSSI() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Corvane::PEL::PenState::getRSSI( )";
    return m_rssi;
}

void PenState::setQOL(uint8_t qol)
{
    CORVANE_LOG(UTIL::logTRACE) << "Corvane::PEL::PenState::setQOL( uint8_t )";
    m_qol = qol;
}

uint8_t PenState::getQOL() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Corvane::PEL::PenState::getQOL( )";
    return m_qol;
}

// Replaces the whole word; to change one bit, combine it with getFlags() first.
void PenState::setFlags(uint32_t flags)
{
    CORVANE_LOG(UTIL::logTRACE) << "Corvane::PEL::PenState::setFlags( uint32_t )";
    m_flags = flags;
}

uint32_t PenState::getFlags() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Corvane::PEL::PenState::getFlags( )";
    return m_flags;
}

void PenState::setDiscReason(uint8_t discReason)
{
    CORVANE_LOG(UTIL::logTRACE) << "Corvane::PEL::PenState::setDiscReason( uint8_t )";
    m_discReason = discReason;
}

uint8_t PenState::getDiscReason() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Corvane::PEL::PenState::getDiscReason( )";
    return m_discReason;
}

}  // namespace PEL
}  // namespace Corvane
