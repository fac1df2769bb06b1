/*
 * Steps one 32-bit state that begins as the seed; both reads draw from it through step(), so
 * mixing them continues a single sequence.
 */
#include "common/util/PRNG.h"

#include "common/util/Log.h"

namespace Corvane {
namespace UTIL {

namespace {
const uint32_t C_MULTIPLIER = 8253729u;
const uint32_t C_INCREMENT = 2396403u;
}  // namespace

PRNG::PRNG(uint32_t range, uint32_t seed) : m_range(range), m_seed(seed), m_state(seed)
{
    CORVANE_LOG(logCTOR) << "PRNG::PRNG( 0x" << std::hex << range << ", 0x" << seed << " )";
    CORVANE_ASSERT(m_range != 0);
}

PRNG::~PRNG()
{
    CORVANE_LOG(logCTOR) << "PRNG::~PRNG( )";
}

uint32_t PRNG::step()
{
    // Unsigned arithmetic wraps modulo 2^32. Seed 0 with range 256 gives state 2396403, so the
    // first number is 243.
    m_state = m_state * C_MULTIPLIER + C_INCREMENT;
    return m_state % m_range;
}

uint32_t PRNG::read()
{
    CORVANE_LOG(logTRACE) << "PRNG::read( )";
    const uint32_t value = step();
    CORVANE_LOG(logTRACE) << "PRNG::read( ) - returns 0x" << std::hex << value;
    return value;
}

void PRNG::read(uint8_t* buffer, uint32_t count)
{
    CORVANE_LOG(logTRACE) << "PRNG::read( uint8_t*, 0x" << std::hex << count << " )";
    // One step for each byte; a range above 256 loses the higher bits here.
    for (uint32_t i = 0; i < count; ++i)
        buffer[i] = static_cast<uint8_t>(step());
}

void PRNG::reset()
{
    CORVANE_LOG(logTRACE) << "PRNG::reset( )";
    m_state = m_seed;
}

}  // namespace UTIL
}  // namespace Corvane
