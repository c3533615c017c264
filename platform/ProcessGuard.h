#pragma once

namespace platform {

// Keeps this process's memory (the database password, the store's key and token) out of core
// dumps and away from debuggers of the same user, as password managers do: on Linux the
// process is marked not dumpable. Call first thing in main. False when the system refused.
bool keepMemoryPrivate();

// Whether the process may be dumped now (Linux: prctl(PR_GET_DUMPABLE)); true elsewhere.
bool memoryDumpable();

} // namespace platform
