// Times the daily sales reads on the Sales and Trends rows already in the database
// (bench/run-bench-daily fills them): the kept sums built over every day, then the Daily
// window's reads for the last 7, 30, 90 and 365 days, the line at the top, the estimates beside
// what was paid, one day's sums brought up to date as the import of a daily report does, and
// the import of a whole daily report of 4,600 rows (written to a temporary folder).
//
//   daily-bench [--rounds N] [--last YYYY-MM-DD]
//
// Connects as root to localhost (MYSQL_UNIX_PORT).

#include "Connection.h"
#include "DailySales.h"
#include "Days.h"
#include "ImportRun.h"
#include "MonthlyRates.h"
#include "Prefs.h"
#include "Rates.h"
#include "Schema.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A daily report of the store's layout: 50 products in 92 countries, 4,600 rows.
std::string WriteDailyReport(const std::string& folder, const std::string& day)
{
    const std::string path = folder + "/S_D_80012345_" + day.substr(0, 4) + day.substr(5, 2)
        + day.substr(8, 2) + ".txt";
    std::ofstream out(path, std::ios::binary);
    const std::string date = day.substr(5, 2) + "/" + day.substr(8, 2) + "/" + day.substr(0, 4);
    out << "Provider\tProvider Country\tSKU\tDeveloper\tTitle\tVersion\tProduct Type Identifier\t"
           "Units\tDeveloper Proceeds\tBegin Date\tEnd Date\tCustomer Currency\tCountry Code\t"
           "Currency of Proceeds\tApple Identifier\tCustomer Price\tPromo Code\tParent Identifier\t"
           "Subscription\tPeriod\tCategory\tCMB\tDevice\tSupported Platforms\tProceeds Reason\t"
           "Preserved Pricing\tClient\tOrder Type\n";
    static const char* const kTypes[] = {"1F", "IA1", "IAY", "7F", "3F"};
    for (int product = 0; product < 50; ++product) {
        for (int country = 0; country < 92; ++country) {
            const bool inApp = product % 5 == 1 || product % 5 == 2;
            const std::string parent = inApp ? "bench.product" + std::to_string(product - product % 5) : "";
            char line[512];
            std::snprintf(line, sizeof line,
                          "APPLE\tUS\tbench.product%d\tBench Ltd\tProduct %d\t1.0\t%s\t%d\t%d.%02d\t%s\t%s\t"
                          "EUR\t%c%c\tEUR\t%d\t1.99\t\t%s\t\t\tUtilities\t\tiPhone\tiOS\t\t\t\t\n",
                          product, product, kTypes[product % 5], 1 + (product + country) % 7,
                          product % 9, country % 100, date.c_str(), date.c_str(), 'A' + country / 26,
                          'A' + country % 26, 100000 + product,
                          parent.c_str());
            out << line;
        }
    }
    return out ? path : std::string();
}

double millisecondsOf(const std::function<bool()>& work, bool* ok)
{
    const auto start = std::chrono::steady_clock::now();
    *ok = work() && *ok;
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void printTimes(const std::string& what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-40s min %8.1f ms  median %8.1f ms  max %8.1f ms  (%zu rounds)\n", what.c_str(),
                times.front(), times[times.size() / 2], times.back(), times.size());
}

std::vector<double> timed(int rounds, const std::function<bool()>& work, bool* ok)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round)
        times.push_back(millisecondsOf(work, ok));
    return times;
}

} // namespace

int main(int argc, char* argv[])
{
    int rounds = 5;
    std::string last = "2024-12-31";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--last") == 0 && i + 1 < argc && IsDay(argv[i + 1])) {
            last = argv[++i];
        } else {
            std::fprintf(stderr, "usage: daily-bench [--rounds N] [--last YYYY-MM-DD]\n");
            return 64;
        }
    }
    _TPrefs prefs{};
    Defaults(&prefs);
    char errText[kErrorTextBuffer] = "";
    if (Connect(&prefs, nullptr, errText) == 0) {
        std::fprintf(stderr, "cannot connect: %s\n", errText);
        return 1;
    }
    Database& database = ProcessDatabase();
    bool ok = true;
    // Rates for the currencies that have them: the table's, and month rates into euros.
    if (CountTableRows("currencies") == 0)
        ok = FillCurrencyTable() == 1;
    ok = ok && CreateMonthlyRatesTable() == 1
        && StoreMonthlyRates({{"2020-01", "USD", 0.91}, {"2020-01", "GBP", 1.17},
                              {"2020-01", "JPY", 0.0064}, {"2020-01", "AUD", 0.61},
                              {"2020-01", "CAD", 0.68}, {"2024-01", "USD", 0.92}},
                             "manual") == 1;
    const auto inTransaction = [&database](const std::string& first, const std::string& through) {
        return database.run("START TRANSACTION").ok() && RefreshDailySums(database, first, through).ok()
            && database.run("COMMIT").ok();
    };

    const std::string first = AddDays(last, -1095);
    // A month at a time, as imports bring them; one statement over years would outlast the
    // connection's time-out.
    const double build = millisecondsOf([&] {
        bool built = true;
        for (std::string from = first; built && from <= last;) {
            std::string to = AddDays(from.substr(0, 8) + "28", 4).substr(0, 8) + "01";
            to = std::min(AddDays(to, -1), last);
            built = inTransaction(from, to);
            from = AddDays(to, 1);
        }
        return built;
    }, &ok);
    std::printf("%-40s %8.1f ms\n", ("kept sums built, " + first + ".." + last).c_str(), build);

    for (const int days : {7, 30, 90, 365}) {
        const DayRange range{AddDays(last, 1 - days), last};
        // A range ending mid-month as well: whole months read from the months' sums, the rest by day.
        const DayRange midMonth{AddDays(last, -15 - days), AddDays(last, -16)};
        DailySales shown;
        printTimes("ReadDailySales, last " + std::to_string(days) + " days",
                   timed(rounds, [&] {
                       Result<DailySales> sales = ReadDailySales(database, range, true, "EUR");
                       if (sales)
                           shown = *sales;
                       return sales.ok();
                   }, &ok));
        printTimes("ReadDailySales, " + std::to_string(days) + " days ending mid-month",
                   timed(rounds, [&] { return ReadDailySales(database, midMonth, false, "USD").ok(); }, &ok));
        std::printf("    %zu apps and products, %zu countries, %lld units\n", shown.apps.size(),
                    shown.countries.size(), shown.total.units);
    }
    printTimes("ReadDailyHeadline",
               timed(rounds, [&] { return ReadDailyHeadline(database, last, true, "EUR").ok(); }, &ok));
    printTimes("ReadEstimatesBesidePaid",
               timed(rounds, [&] { return ReadEstimatesBesidePaid(database, true, "EUR").ok(); }, &ok));
    printTimes("RefreshDailySums, one day (an import's part)",
               timed(rounds, [&] { return inTransaction(AddDays(last, -40), AddDays(last, -40)); }, &ok));
    // Last, since it adds a day's report of its own: the import of one daily report, each round
    // replacing the one before, through the import both fronts use.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("daily-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string report = WriteDailyReport(folder.string(), AddDays(last, -40));
    printTimes("import of one daily report, 4,600 rows",
               timed(rounds, [&] {
                   ImportRun run;
                   const ImportOutcome outcome = run.importReport(report);
                   run.finish();
                   return outcome.stored == 4600 && outcome.rejected == 0;
               }, &ok));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    CloseConnection();
    if (!ok) {
        std::fprintf(stderr, "a read failed\n");
        return 1;
    }
    return 0;
}
