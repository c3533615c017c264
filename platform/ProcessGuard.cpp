#include "ProcessGuard.h"

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace platform {

bool keepMemoryPrivate()
{
#if defined(__linux__)
    return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
#else
    // macOS writes no core files unless asked for (ulimit -c), and its keychain keeps the
    // password; there is no per-process switch to set.
    return true;
#endif
}

bool memoryDumpable()
{
#if defined(__linux__)
    return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0;
#else
    return true;
#endif
}

} // namespace platform
