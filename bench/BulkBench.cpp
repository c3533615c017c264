// Times the import of one report, as a Calculate run imports it, without the pricing and the
// totals that follow (bench/run-bench-bulk runs it): the settings file says which server, and
// whether rows are priced by month (the revenue sums then kept beside the rows).
//
//   bulk-bench --bulk|--transaction REPORT SQL-LOG
//
// Prints one line: the mode, the rows stored, the seconds, rows per second, and the process's
// peak memory (maximum resident set size).

#include "ImportRun.h"
#include "Prefs.h"
#include "Session.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/resource.h>

int main(int argc, char* argv[])
{
    if (argc != 4 || (std::strcmp(argv[1], "--bulk") != 0 && std::strcmp(argv[1], "--transaction") != 0)) {
        std::fprintf(stderr, "usage: bulk-bench --bulk|--transaction REPORT SQL-LOG\n");
        return 64;
    }
    const bool bulk = std::strcmp(argv[1], "--bulk") == 0;
    _TPrefs prefs{};
    Defaults(&prefs);
    ReadPrefs(&prefs);
    std::FILE* log = std::fopen(argv[3], "w");
    if (log == nullptr) {
        std::perror(argv[3]);
        return 1;
    }
    char errText[kErrorTextBuffer];
    if (!StartSession(prefs, log, errText)) {
        std::fprintf(stderr, "%s", errText);
        return 1;
    }
    ImportControl control;
    control.transactionPerReport = true;
    control.bulkInsert = bulk;
    ImportRun run(control);
    const auto start = std::chrono::steady_clock::now();
    const ImportOutcome outcome = run.importReport(argv[2]);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.finish();
    std::fclose(log);
    if (!outcome.opened || outcome.cut || outcome.rejected > 0) {
        std::fprintf(stderr, "bulk-bench: %s: %d rows stored, %d rejected%s\n", argv[2], outcome.stored,
                     outcome.rejected, outcome.cut ? ", cut short" : "");
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s\t%d\t%.3f\t%.0f\t%ld\n", bulk ? "bulk" : "transaction", outcome.stored, seconds,
                outcome.stored / seconds, usage.ru_maxrss);
    return 0;
}
