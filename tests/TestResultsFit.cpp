/*
 * Builds a results window from forty made-up products and checks that its total row fits a very
 * small Japanese screen. The default locale and translations are set once for the process, then
 * one test body runs for each data row: with or without a period, a filter and grouping. Helper
 * tables feed the controller directly or through reader callbacks, and the checks start only after
 * the window is exposed, since they measure real geometry.
 */
#include "PeriodTotals.h"
#include "ResultsController.h"
#include "Translations.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

// The results window on a 1024×768 screen at scale 2 (512×384 to lay out) in Japanese, the
// language whose texts ran widest: every number of the total row on screen.
class TestResultsFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void totalRowOnScreen_data();
    void totalRowOnScreen();
};

namespace {
// Forty products with long identifiers and titles, some six-figure sums.
TotalsTable fortyProducts(ProductUnits* units)
{
    TotalsTable totals;
    totals.header = {"IDENTIFIER", "TITLE", "PIECES", "TOT ($)"};
    for (int i = 0; i < 40; ++i) {
        const std::string id = "com.example.tides.subscription.yearly." + std::to_string(i);
        // The sums run from 123456.25 to 162456.25, and the non-ASCII title makes the text column
        // wide as well.
        totals.rows.push_back({id, "Tides Pro — Gezeiten und Mondphasen für Segler " + std::to_string(i),
                               std::to_string(1000 + 37 * i), std::to_string(123456 + i * 1000) + ".25"});
        (*units)[id] = 10000 + 41 * i;
    }
    return totals;
}

PeriodTotals periodOf(const TotalsTable& table)
{
    PeriodTotals totals;
    // The same range the test passes to setPeriod; the other two are the three months just before
    // it and the same months a year earlier.
    totals.period = {PeriodKind::Range, 202401, 202403};
    totals.previous = {PeriodKind::Range, 202310, 202312};
    totals.yearBefore = {PeriodKind::Range, 202301, 202303};
    totals.currency = "USD";
    for (const auto& row : table.rows) {
        // Column 3 of the row is the sum as text, so the period's products carry the same amounts
        // as the run's table.
        totals.products.push_back({row[0], row[1], 1234, 12345, ExactDecimal::leading(row[3]),
                                   ExactDecimal::leading("1000.5"), std::nullopt});
    }
    // These match the forty rows: 40 × 1234 = 49360, 40 × 12345 = 493600, and the sums add up to
    // 5718250.00.
    totals.total = {"", "", 49360, 493600, ExactDecimal::leading("5718250.00"),
                    ExactDecimal::leading("4000000.00"), ExactDecimal::leading("5000000.00")};
    return totals;
}
} // namespace

void TestResultsFit::initTestCase()
{
    QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
    // A failure here keeps the data rows from running, so the widths are never measured against
    // untranslated texts.
    QCOMPARE(installTranslations(QLocale(QStringLiteral("ja_JP"))), QStringLiteral("ja"));
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(512, 384));
}

void TestResultsFit::cleanupTestCase()
{
    installTranslations(QLocale::c());
    QLocale::setDefault(QLocale::c());
}

void TestResultsFit::totalRowOnScreen_data()
{
    QTest::addColumn<bool>("period");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("grouped");
    QTest::newRow("the run's totals") << false << QString() << false;
    // Eleven of the forty identifiers contain this text: the one ending in .1 and those from .10
    // to .19.
    QTest::newRow("filtered") << false << QStringLiteral("yearly.1") << false;
    QTest::newRow("a period with its changes") << true << QString() << false;
    QTest::newRow("a period grouped by app") << true << QString() << true;
}

void TestResultsFit::totalRowOnScreen()
{
    QFETCH(bool, period);
    QFETCH(QString, filter);
    QFETCH(bool, grouped);
    ResultsController results;
    results.awakeFromNib();
    ProductUnits units;
    const TotalsTable totals = fortyProducts(&units);
    // Every fourth product an app, the three after it sold in it.
    results.setGroupsReader([&totals]() -> Result<AppGroups> {
        AppGroups groups;
        for (std::size_t i = 0; i < totals.rows.size(); ++i) {
            if (i % 4 != 0)
                groups.parentOf[totals.rows[i][0]] = totals.rows[i - i % 4][0];
        }
        return groups;
    });
    results.setGroupByApp(grouped);
    // The argument is ignored: whatever period is asked for, the same totals come back.
    results.setPeriodReader([&totals](const Period&) -> Result<PeriodTotals> { return periodOf(totals); });
    results.AddTotals(totals, units);
    if (period)
        results.setPeriod(Period{PeriodKind::Range, 202401, 202403});
    results.setFilterText(filter);
    results.showBeside(nullptr);
    QWidget* window = results.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QRect available = window->screen()->availableGeometry();
    // The frame counts too, so a title bar or border past the screen's edge fails; the message
    // gives the frame's size.
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1x%2").arg(window->frameGeometry().width()).arg(window->frameGeometry().height())));
    QTableView* total = results.totalView();
    QVERIFY(total->isVisible());
    QVERIFY(window->rect().contains(QRect(total->mapTo(window, QPoint()), total->size())));
    const QRect viewport = total->viewport()->rect();
    QAbstractItemModel* model = total->model();
    // Every number of the total row: whole, inside the view, with its text.
    for (int column = 2; column < model->columnCount(); ++column) {
        const QModelIndex cell = model->index(0, column);
        const QRect rect = total->visualRect(cell);
        // A hidden column has a null rectangle, which is never contained, so it fails here too.
        QVERIFY2(viewport.contains(rect), qPrintable(QStringLiteral("column %1 at %2..%3 of %4")
                                                         .arg(column).arg(rect.left()).arg(rect.right()).arg(viewport.width())));
        // The number as shown, whole: not elided.
        auto* delegate = qobject_cast<QStyledItemDelegate*>(total->itemDelegateForIndex(cell));
        QVERIFY(delegate != nullptr);
        // The delegate's text is measured rather than the raw data, because formatting for the
        // default locale can make it longer.
        const QString shown = delegate->displayText(cell.data(), QLocale());
        QVERIFY(!shown.isEmpty());
        QFont bold = total->font();
        bold.setBold(true);
        // Bold usually runs wider than the view's plain font; the strict comparison leaves at
        // least one pixel spare.
        QVERIFY2(QFontMetrics(bold).horizontalAdvance(shown) < rect.width(), qPrintable(shown));
    }
    // The products' numbers line up above the total's.
    QTableView* view = results.tableView();
    for (int column = 0; column < model->columnCount(); ++column)
        QCOMPARE(total->columnWidth(column), view->columnWidth(column));
    // Equal widths alone are not enough: with different scroll offsets the columns would still be
    // shifted.
    QCOMPARE(total->horizontalScrollBar()->value(), view->horizontalScrollBar()->value());
}

// On a 1024 × 768 screen at scale 2: see the test's entry in CMakeLists.txt.
QTEST_MAIN(TestResultsFit)
#include "TestResultsFit.moc"
