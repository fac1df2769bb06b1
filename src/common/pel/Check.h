#pragma once

#include "common/util/Log.h"

// A broken invariant reported under a check text of its own choosing: for
// checks made on a copy (an atomically loaded pointer) or against a constant
// of the same value defined elsewhere, so the line still names the field.
#define CORVANE_ASSERT_AS(condition, text)                                  \
    do {                                                                    \
        if (!(condition)) {                                                 \
            ::Corvane::UTIL::logFailedCheck(text, __FILE__, __LINE__);      \
            ::Corvane::UTIL::assertionStop(text, __FILE__, __LINE__);       \
        }                                                                   \
    } while (false)
