/*
 * Holds a pen's id and last event time beside three shared records that one thread may swap while
 * another reads. A getter returns a shared owner, so the record a reader got stays alive after a
 * setter stores its successor. Each pointer is atomic by itself only: reading the configuration
 * and then the state can give one from before an update and one from after it.
 */
#include "common/pel/Pen.h"

#include "common/util/Log.h"

namespace Corvane {
namespace PEL {

// The records start as default objects, not null, so they can be read before the first event. The
// setters accept null, so their callers have to keep this up.
Pen::Pen()
    : m_id(C_PENID_INVALID),
      m_lastEventTime(0),
      m_penConfig(std::make_shared<PenConfig>()),
      m_penState(std::make_shared<PenState>()),
      m_penLastMark(std::make_shared<PenLastMark>())
{
    CORVANE_LOG(UTIL::logTRACE) << "Pen::Pen( )";
}

Pen::Pen(const PenId& id)
    : m_id(id),
      m_lastEventTime(0),
      m_penConfig(std::make_shared<PenConfig>()),
      m_penState(std::make_shared<PenState>()),
      m_penLastMark(std::make_shared<PenLastMark>())
{
    CORVANE_LOG(UTIL::logTRACE) << "Pen::Pen( const Corvane::PEL::PenId& )";
}

Pen::~Pen()
{
    CORVANE_LOG(UTIL::logTRACE) << "Pen::~Pen( )";
}

// A default-built pen fails this check for good, since m_id is const and can't be given later.
const PenId& Pen::getId() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Pen::getId( )";
    // The line names the protocol's constant, which has the same value.
    CORVANE_ASSERT_AS(m_id != C_PENID_INVALID, "m_id != Corvane::PROTO::C_PENID_INVALID");
    return m_id;
}

std::time_t Pen::getLastEventTime() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Pen::getLastEventTime( )";
    return m_lastEventTime;
}

void Pen::setLastEventTime(std::time_t time)
{
    CORVANE_LOG(UTIL::logTRACE) << "Pen::setLastEventTime( 0x" << std::hex << time << " )";
    m_lastEventTime = time;
}

PenConfigPtr Pen::getPenConfig() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Pen::getPenConfig( )";
    return std::atomic_load(&m_penConfig);
}

void Pen::setPenConfig(const PenConfigPtr& config)
{
    CORVANE_LOG(UTIL::logTRACE) << "Pen::setPenConfig( const Corvane::PEL::PenConfigPtr& )";
    // Only the pointer is exchanged atomically. Fields changed through a pointer already stored
    // here get no such protection, so fill a new object first and store it last.
    std::atomic_store(&m_penConfig, config);
}

PenStatePtr Pen::getPenState() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Pen::getPenState( )";
    return std::atomic_load(&m_penState);
}

void Pen::setPenState(const PenStatePtr& state)
{
    CORVANE_LOG(UTIL::logTRACE) << "Pen::setPenState( const Corvane::PEL::PenStatePtr& )";
    std::atomic_store(&m_penState, state);
}

PenLastMarkPtr Pen::getPenLastMark() const
{
    CORVANE_LOG(UTIL::logTRACE) << "Pen::getPenLastMark( )";
    return std::atomic_load(&m_penLastMark);
}

void Pen::setPenLastMark(const PenLastMarkPtr& record)
{
    CORVANE_LOG(UTIL::logTRACE) << "Pen::setPenLastMark( const Corvane::PEL::PenLastMarkPtr& )";
    std::atomic_store(&m_penLastMark, record);
}

}  // namespace PEL
}  // namespace Corvane
