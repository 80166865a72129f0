/*
 * Holds the process-wide clock pointer: current() returns the installed clock, or the system clock
 * while none is installed.
 */
#include "Clock.h"

#include <atomic>

namespace zelvo {

namespace {
const SystemClock systemClock;
std::atomic<const Clock*> installed{nullptr};
} // namespace

const Clock& Clock::current()
{
    const Clock* clock = installed.load(std::memory_order_acquire);
    return clock ? *clock : systemClock;
}

void Clock::install(const Clock* clock) { installed.store(clock, std::memory_order_release); }

} // namespace zelvo
