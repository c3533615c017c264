// Times pricing by month on whatever revenues table the server holds (bench/run-monthly-bench
// fills it): a Calculate of a small report, the results alone, the Revenue window's data, and
// loading an ECB history. Each step runs R times; the median and the slowest are printed.
//
//   monthly-bench REPORT ECB-CSV [ROUNDS]

#include "ImportRun.h"
#include "MonthlyMoney.h"
#include "MonthlyRates.h"
#include "MonthlyTable.h"
#include "Prefs.h"
#include "RateSources.h"
#include "RevenueSums.h"
#include "Session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Runs the step the given number of times and prints its figures on one line. The first round that
// answers false ends the measurement with "failed", and the times gathered so far are dropped.
// rounds must be at least 1, since the median and the maximum are read from a vector that would
// otherwise be empty; main sees to that.
void measure(const char* name, int rounds, const std::function<bool()>& step)
{
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        if (!step()) {
            std::printf("%-34s failed\n", name);
            return;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    // The vector is sorted, so the middle element is the median and the last the slowest: of 5
    // rounds index 2, the third; of 4 rounds also index 2, the upper of the two middle ones, with
    // no averaging.
    std::printf("%-34s median %8.1f ms   max %8.1f ms\n", name, ms[ms.size() / 2], ms.back());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: monthly-bench REPORT ECB-CSV [ROUNDS]\n");
        return 64;
    }
    const std::string report = argv[1];
    // atoi gives 0 for text that is no number, which max raises to one round.
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    std::ifstream ecbFile(argv[2], std::ios::binary);
    std::stringstream ecb;
    // The file is read into memory once, so the last step times parsing and storing but no disk
    // reads.
    ecb << ecbFile.rdbuf();
    const std::string ecbText = ecb.str();

    _TPrefs prefs{};
    Defaults(&prefs);
    ReadPrefs(&prefs);
    // These follow ReadPrefs so that the settings file cannot undo them: the run needs the rows
    // already in the tables, and pricing by month.
    prefs.bCreateRevenuesTable = 0;
    prefs.bCreateCurrencyTable = 0;
    prefs.bPriceByMonth = 1;
    std::FILE* log = std::fopen("/dev/null", "w");
    char errText[kErrorTextBuffer];
    const auto prepare = Clock::now();
    if (!StartSession(prefs, log, errText)) {
        std::fprintf(stderr, "%s", errText);
        return 1;
    }
    std::printf("%-34s %8.1f ms (once: the sums built from every row)\n", "start in monthly mode",
                std::chrono::duration<double, std::milli>(Clock::now() - prepare).count());

    measure("Calculate of the report", rounds, [&] {
        ImportRun run;
        const ImportOutcome outcome = run.importReport(report);
        const RunEnd end = FinishRun(&prefs);
        return outcome.opened && !outcome.cut && !end.totals.rows.empty();
    });
    measure("results (totals priced by month)", rounds, [&] {
        return !FinishRun(&prefs).totals.rows.empty();
    });
    measure("Revenue window's data", rounds, [&] {
        // The book and the sums are local to the round, so every round pays for both reads and not
        // just the first.
        RateBook book(prefs.baseCurrency);
        std::vector<RevenueSum> sums;
        if (!ReadRateBook(&book) || !ReadRevenueSums(&sums))
            return false;
        const RevenueCube cube = CubeFromSums(sums, book);
        const RevenueFilter filter = DefaultRevenueFilter(cube);
        const MonthlyTable table = BuildMonthlyTable(cube, filter);
        const auto countries = BuildCountryTable(cube, filter);
        const CurrencyTable currencies = BuildCurrencyTable(sums, book);
        return !table.empty() && !countries.empty() && !currencies.rows.empty();
    });
    measure("loading the ECB history", rounds, [&] {
        std::vector<DailyRate> days;
        RateProblem problem;
        if (!ParseEcbRates(ecbText, &days, &problem))
            return false;
        return StoreMonthlyRates(MonthlyMeans(days, prefs.baseCurrency), "ecb") == 1;
    });
    // The log was handed to the session, so it is closed after the connection.
    CloseConnection();
    std::fclose(log);
    return 0;
}
