/*
 * Tells ThreadSanitizer how a posted call is ordered between threads; in other builds the
 * functions are empty. handOver() and takeOver() pair up through the call's address, so both must
 * get the same pointer.
 */
#include "zerOdori/platform/GuiThreadCall.h"

#if defined(__SANITIZE_THREAD__)
#define CORVANE_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
// Tested in a nested #if because a compiler without __has_feature could not parse it in the #elif.
#define CORVANE_THREAD_SANITIZER 1
#endif
#endif

#ifdef CORVANE_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>

extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace Corvane {
namespace HCI {
namespace Platform {

GuiThreadCall::QueueCopy::QueueCopy()
{
#ifdef CORVANE_THREAD_SANITIZER
    __tsan_ignore_thread_begin();
#endif
}

GuiThreadCall::QueueCopy::~QueueCopy()
{
#ifdef CORVANE_THREAD_SANITIZER
    __tsan_ignore_thread_end();
#endif
}

void GuiThreadCall::handOver([[maybe_unused]] const void* call)
{
#ifdef CORVANE_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(call));
#endif
}

void GuiThreadCall::takeOver([[maybe_unused]] const void* call)
{
#ifdef CORVANE_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(call));
#endif
}

}  // namespace Platform
}  // namespace HCI
}  // namespace Corvane
