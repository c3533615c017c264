/*
 * One process-wide atomic flag holds the stop request: signal handlers may set it, and running
 * code polls it.
 */
#include "ImportStop.h"

#include <atomic>

namespace {
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from signal handlers");
} // namespace

void RequestStop()
{
    stopRequested.store(true);
}

bool StopRequested()
{
    return stopRequested.load();
}

void ClearStopRequest()
{
    stopRequested.store(false);
}
