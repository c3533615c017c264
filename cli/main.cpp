#include "ProcessGuard.h"
#include "RevenueImport.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    // The database password, the store's key and its token pass through this process.
    platform::keepMemoryPrivate();
    // Test seam: CORVANE_TEST_SAY_DUMPABLE set, the process says whether it may be dumped.
    if (std::getenv("CORVANE_TEST_SAY_DUMPABLE") != nullptr)
        std::fprintf(stderr, "dumpable: %d\n", platform::memoryDumpable() ? 1 : 0);
    return cli::runRevenueImport(argc, argv);
}
