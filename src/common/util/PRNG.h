#pragma once

#include "common/util/Export.h"

#include <cstdint>

namespace Corvane {
namespace UTIL {

// A linear congruential generator of numbers below a range; reset() replays
// the sequence of the seed.
class CORVANE_EXPORT PRNG {
public:
    // range must be at least 1.
    PRNG(uint32_t range, uint32_t seed);
    virtual ~PRNG();

    virtual uint32_t read();
    virtual void reset();
    void read(uint8_t* buffer, uint32_t count);

private:
    uint32_t step();

    uint32_t m_range;
    uint32_t m_seed;
    uint32_t m_state;
};

}  // namespace UTIL
}  // namespace Corvane
