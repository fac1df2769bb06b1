#pragma once

#include <boost/chrono.hpp>
#include <boost/thread/thread.hpp>

#include <functional>

namespace Corvane {
namespace TEST {

// Waits until the condition holds or a generous bound has passed (threads
// under a sanitizer can be slow); the caller asserts the result. Nothing is
// timed: the bound only keeps a broken test from hanging.
inline bool eventually(const std::function<bool()>& condition,
                       boost::chrono::milliseconds bound = boost::chrono::seconds(20))
{
    const auto giveUp = boost::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (boost::chrono::steady_clock::now() > giveUp)
            return false;
        boost::this_thread::sleep_for(boost::chrono::milliseconds(5));
    }
    return true;
}

// Seconds on the steady clock, to check how far apart two events were.
inline double steadySeconds()
{
    using namespace boost::chrono;
    return duration_cast<duration<double>>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace TEST
}  // namespace Corvane
