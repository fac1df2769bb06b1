#pragma once

#include <boost/thread/mutex.hpp>

#include <memory>

namespace Corvane {
namespace HOST {

// Drops a manager's one instance under the mutex that guards it. The
// instance is destroyed after the mutex is released: its destructor may ask
// for managers, this one included.
template <typename Manager>
void releaseSingleton(std::shared_ptr<Manager>& instance, boost::mutex& mutex)
{
    std::shared_ptr<Manager> released;
    boost::mutex::scoped_lock lock(mutex);
    released.swap(instance);
    lock.unlock();
}

}  // namespace HOST
}  // namespace Corvane
