// Times the Revenue window on the revenue rows already in the database (bench/run-revenue-bench
// fills them): opening it (read, tables, charts, first paint) and refreshing it as Calculate and
// Save do, and apart from that the read alone and a redraw for another product.
//
//   revenue-bench [--rounds N] [--screenshot FILE]
//
// Connects as root to localhost (MYSQL_UNIX_PORT) and keeps the tables as they are. Runs under
// any Qt platform; the script uses offscreen.

#include "MonthlyTable.h"
#include "Prefs.h"
#include "RevenueController.h"
#include "SQLFunctions.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double milliseconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// What a user waits for: the events handled and the chart shown painted.
void paint(RevenueController& revenue)
{
    QCoreApplication::processEvents();
    if (QChartView* view = revenue.currentChartView())
        (void)view->grab();
}

void printTimes(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-44s min %7.1f ms  median %7.1f ms  max %7.1f ms  (%zu rounds)\n", what, times.front(),
                times[times.size() / 2], times.back(), times.size());
}

} // namespace

int main(int argc, char* argv[])
{
    int rounds = 5;
    const char* screenshot = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: revenue-bench [--rounds N] [--screenshot FILE]\n");
            return 64;
        }
    }

    QApplication application(argc, argv);
    _TPrefs prefs{};
    Defaults(&prefs);
    char errText[kErrorTextBuffer] = "";
    if (Connect(&prefs, nullptr, errText) == 0) {
        std::fprintf(stderr, "cannot connect: %s\n", errText);
        return 1;
    }

    RevenueController revenue;
    revenue.setUpWindow();
    revenue.window()->resize(900, 620);

    QElapsedTimer clock;
    clock.start();
    revenue.showWindow();
    paint(revenue);
    const double open = milliseconds(clock);

    std::vector<double> refreshes;
    std::vector<double> reads;
    std::vector<double> redraws;
    auto* product = revenue.window()->findChild<QComboBox*>(QStringLiteral("productComboBox"));
    for (int round = 0; round < rounds; ++round) {
        clock.restart();
        revenue.refresh();
        paint(revenue);
        refreshes.push_back(milliseconds(clock));

        RevenueCube cube;
        clock.restart();
        ReadRevenueCube(&cube);
        reads.push_back(milliseconds(clock));

        // Another product and back: drawn from what was read, no statement.
        clock.restart();
        product->setCurrentIndex(1 + round % std::max(1, product->count() - 1));
        paint(revenue);
        product->setCurrentIndex(0);
        paint(revenue);
        redraws.push_back(milliseconds(clock) / 2);
    }

    RevenueCube cube;
    ReadRevenueCube(&cube);
    long long rows = 0;
    for (const RevenueCell& cell : cube.cells)
        rows += cell.rows;
    std::printf("revenue rows: %lld; groups read: %zu (%zu products, %zu countries, %zu months with rows)\n",
                rows, cube.cells.size(), cube.products.size(), cube.countries.size(), MonthsWithRows(cube).size());
    std::printf("%-44s %7.1f ms\n", "open (read, tables, charts, first paint)", open);
    printTimes("refresh (as after Calculate or Save)", refreshes);
    printTimes("the grouped read alone (one statement)", reads);
    printTimes("another product (no statement)", redraws);

    if (screenshot != nullptr && !revenue.window()->grab().save(QString::fromLocal8Bit(screenshot))) {
        std::fprintf(stderr, "cannot write %s\n", screenshot);
        return 1;
    }
    CloseConnection();
    return 0;
}
