#include "ResultsController.h"
#include "Limits.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QItemSelectionModel>
#include <QTableView>
#include <QWidget>
#include <QtTest>

using Rows = QList<QStringList>;

class TestResults : public QObject
{
    Q_OBJECT

private slots:
    void addFromString_data();
    void addFromString();
    void eachTextReplacesTheRows();
    void totalsAsValuesShownAsTheirText();
    void windowShowsTheRowsWithTheFirstSelected();
    void clearTableViewEmpties();
    void moneyText_data();
    void moneyText();
    void valuesShownAsMoneyCellsKeptAsText();
    void headerLineIsTheTableHeader();
    void titleColumnAfterTheIdentifier();
    void csv_data();
    void csv();
    void exportWritesTheChosenFile();
    void copyTakesTheSelectedRows();
    void placeBeside_data();
    void placeBeside();
};

void TestResults::addFromString_data()
{
    QTest::addColumn<QString>("totals");
    QTest::addColumn<Rows>("rows");
    const QStringList header{QStringLiteral("IDENTIFIER"), QStringLiteral("PIECES"), QStringLiteral("TOT ($)")};

    QTest::newRow("empty text") << QString() << Rows{{QStringLiteral("TOT: "), QStringLiteral("0"), QStringLiteral("0.00")}};
    QTest::newRow("header alone") << QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n")
                                  << Rows{header, {QStringLiteral("TOT: "), QStringLiteral("0"), QStringLiteral("0.00")}};
    QTest::newRow("header and two vendors")
        << QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1002\t3\t12.5\n1001\t4\t7.25\n")
        << Rows{header,
                {QStringLiteral("1002"), QStringLiteral("3"), QStringLiteral("12.5")},
                {QStringLiteral("1001"), QStringLiteral("4"), QStringLiteral("7.25")},
                {QStringLiteral("TOT: "), QStringLiteral("7"), QStringLiteral("19.75")}};
    QTest::newRow("pieces without a number still listed")
        << QStringLiteral("1001\tmany\t2.5\n1002\t2\t1\n")
        << Rows{{QStringLiteral("1001"), QStringLiteral("many"), QStringLiteral("2.5")},
                {QStringLiteral("1002"), QStringLiteral("2"), QStringLiteral("1")},
                {QStringLiteral("TOT: "), QStringLiteral("2"), QStringLiteral("3.50")}};
    QTest::newRow("two or four fields neither listed nor counted")
        << QStringLiteral("1001\t5\n1002\t1\t1.25\n1003\t7\t9\textra\n")
        << Rows{{QStringLiteral("1002"), QStringLiteral("1"), QStringLiteral("1.25")},
                {QStringLiteral("TOT: "), QStringLiteral("1"), QStringLiteral("1.25")}};
    QTest::newRow("a vendor priced NULL")
        << QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1009\t2\t(null)\n1001\t1\t0.7\n")
        << Rows{header,
                {QStringLiteral("1009"), QStringLiteral("2"), QStringLiteral("(null)")},
                {QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("0.7")},
                {QStringLiteral("TOT: "), QStringLiteral("3"), QStringLiteral("0.70")}};
    QTest::newRow("refunds subtract")
        << QStringLiteral("1001\t3\t-0.7\n")
        << Rows{{QStringLiteral("1001"), QStringLiteral("3"), QStringLiteral("-0.7")},
                {QStringLiteral("TOT: "), QStringLiteral("3"), QStringLiteral("-0.70")}};
    QTest::newRow("vendor text kept as it came")
        << QString::fromUtf8("Caf\xC3\xA9\t1\t2\n")
        << Rows{{QString::fromUtf8("Caf\xC3\xA9"), QStringLiteral("1"), QStringLiteral("2")},
                {QStringLiteral("TOT: "), QStringLiteral("1"), QStringLiteral("2.00")}};
}

void TestResults::addFromString()
{
    QFETCH(QString, totals);
    QFETCH(Rows, rows);
    ResultsController results;
    QAbstractItemModelTester tester(&results, QAbstractItemModelTester::FailureReportingMode::QtTest);
    results.AddFromString(totals);
    QCOMPARE(results.rowCount(), rows.size());
    QCOMPARE(results.columnCount(), 3);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 3; ++column)
            QCOMPARE(results.data(results.index(row, column)).toString(), rows.at(row).at(column));
    }
}

void TestResults::eachTextReplacesTheRows()
{
    ResultsController results;
    QAbstractItemModelTester tester(&results, QAbstractItemModelTester::FailureReportingMode::QtTest);
    results.AddFromString(QStringLiteral("1001\t2\t3\n1002\t2\t3\n"));
    QCOMPARE(results.rowCount(), 3);
    results.AddFromString(QStringLiteral("1003\t1\t1\n"));
    QCOMPARE(results.rowCount(), 2);
    QCOMPARE(results.cell(0, 0), QStringLiteral("1003"));
    QCOMPARE(results.cell(1, 1), QStringLiteral("1"));
}

// The totals read as values show what their text shows, and past the text's 16 KB every row
// is still there.
void TestResults::totalsAsValuesShownAsTheirText()
{
    TotalsTable totals;
    totals.header = {"IDENTIFIER", "TITLE", "PIECES", "TOT ($)"};
    totals.rows = {{"1001", "Tides", "4", "7.25"},
                   {"1002", "", "2", "(null)"},
                   {"com.example.tides", "Tides Pro", "16777215", "-0.5"}};
    std::vector<char> text(kTotalsBuffer);
    RenderTotals(totals, text.data());
    ResultsController fromText;
    fromText.AddFromString(QString::fromUtf8(text.data()));
    ResultsController fromValues;
    QAbstractItemModelTester tester(&fromValues);
    fromValues.AddTotals(totals);
    QCOMPARE(fromValues.rowCount(), 5);
    QCOMPARE(fromValues.columnCount(), 4);
    // The text has no titles: every other cell is the same.
    for (int row = 0; row < fromText.rowCount(); ++row) {
        QCOMPARE(fromValues.cell(row, 0), fromText.cell(row, 0));
        QCOMPARE(fromValues.cell(row, 2), fromText.cell(row, 1));
        QCOMPARE(fromValues.cell(row, 3), fromText.cell(row, 2));
    }
    QCOMPARE(fromValues.cell(3, 1), QStringLiteral("Tides Pro"));

    totals.rows.assign(2000, {std::string(20, 'x'), "", "1", "1.5"});
    fromValues.AddTotals(totals);
    QCOMPARE(fromValues.rowCount(), 2002);
    QCOMPARE(fromValues.cell(2001, 2), QStringLiteral("2000"));
    QCOMPARE(fromValues.cell(2001, 3), QStringLiteral("3000.00"));
}

void TestResults::windowShowsTheRowsWithTheFirstSelected()
{
    ResultsController results;
    results.awakeFromNib();
    QWidget* window = results.window();
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), QStringLiteral("Results"));
    QVERIFY(!window->isVisible()); // shown by the first run
    QTableView* view = results.tableView();
    QVERIFY(view != nullptr);
    QCOMPARE(view->model(), &results);

    results.AddFromString(QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1001\t4\t7.25\n"));
    QCOMPARE(view->model()->rowCount(), 3);
    view->selectRow(2);
    results.reloadMyData();
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), 0);

    // The cells cannot be edited.
    QVERIFY(!(results.flags(results.index(1, 1)) & Qt::ItemIsEditable));
}

void TestResults::titleColumnAfterTheIdentifier()
{
    ResultsController results;
    results.awakeFromNib();
    QAbstractItemModelTester tester(&results, QAbstractItemModelTester::FailureReportingMode::QtTest);
    TotalsTable totals;
    totals.header = {"IDENTIFIER", "TITLE", "PIECES", "TOT ($)"};
    totals.rows = {{"com.example.tides.pro", "Tides Pro", "7", "143.5857"}, {"0", "", "3", "1.25"}};
    results.AddTotals(totals);

    QCOMPARE(results.columnCount(), 4);
    QVERIFY(results.hasHeaderLine());
    QCOMPARE(results.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("TITLE"));
    QCOMPARE(results.data(results.index(1, 1)).toString(), QStringLiteral("Tides Pro"));
    QCOMPARE(results.data(results.index(2, 1)).toString(), QString());
    // The total row keeps its sums under their columns.
    QCOMPARE(results.data(results.index(3, 0)).toString(), QStringLiteral("TOT: "));
    QCOMPARE(results.data(results.index(3, 2)).toString(), QStringLiteral("10"));
    QCOMPARE(results.data(results.index(3, 3)).toString(), QStringLiteral("144.84"));
    // Money is shown in the value column, and only there; the title reads from the left.
    QTableView* view = results.tableView();
    QVERIFY(view->itemDelegateForColumn(3) != nullptr);
    QVERIFY(view->itemDelegateForColumn(2) == nullptr);
    QCOMPARE(results.data(results.index(1, 3), Qt::ToolTipRole).toString(), QStringLiteral("143.5857"));
    QVERIFY(!results.data(results.index(1, 1), Qt::TextAlignmentRole).isValid());
    QCOMPARE(results.csv().split('\n').value(1), QByteArray("com.example.tides.pro,Tides Pro,7,143.5857\r"));

    // A totals text has no titles: three columns again, the money where it belongs.
    results.AddFromString(QStringLiteral("1001\t4\t7.25\n"));
    QCOMPARE(results.columnCount(), 3);
    QVERIFY(view->itemDelegateForColumn(2) != nullptr);
    QCOMPARE(results.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Total ($)"));
}

void TestResults::clearTableViewEmpties()
{
    ResultsController results;
    results.awakeFromNib();
    QAbstractItemModelTester tester(&results, QAbstractItemModelTester::FailureReportingMode::QtTest);
    results.AddFromString(QStringLiteral("1001\t4\t7.25\n"));
    results.ClearTableView();
    QCOMPARE(results.rowCount(), 0);
    QVERIFY(results.tableView()->selectionModel()->selectedRows().isEmpty());
}

void TestResults::moneyText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("two decimals") << QStringLiteral("28.15") << us << QStringLiteral("28.15");
    QTest::newRow("rounded") << QStringLiteral("31.279995256142616") << us << QStringLiteral("31.28");
    QTest::newRow("padded") << QStringLiteral("12.5") << us << QStringLiteral("12.50");
    QTest::newRow("thousands") << QStringLiteral("1234567.891") << us << QStringLiteral("1,234,567.89");
    QTest::newRow("refund") << QStringLiteral("-1234.5") << us << QStringLiteral("-1,234.50");
    QTest::newRow("German") << QStringLiteral("1234567.891") << de << QStringLiteral("1.234.567,89");
    QTest::newRow("C locale still groups") << QStringLiteral("1234.5") << QLocale::c()
                                           << QStringLiteral("1,234.50");
    QTest::newRow("priced NULL") << QStringLiteral("(null)") << us << QStringLiteral("(null)");
    QTest::newRow("header") << QStringLiteral("TOT ($)") << us << QStringLiteral("TOT ($)");
}

void TestResults::moneyText()
{
    QFETCH(QString, value);
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    QCOMPARE(ResultsController::moneyText(value, locale), shown);
}

void TestResults::valuesShownAsMoneyCellsKeptAsText()
{
    ResultsController results;
    results.awakeFromNib();
    results.AddFromString(QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1001\t4\t1234.279995256\n"));
    const QModelIndex value = results.index(1, 2);
    QCOMPARE(results.data(value).toString(), QStringLiteral("1234.279995256"));
    QCOMPARE(results.data(value, Qt::ToolTipRole).toString(), QStringLiteral("1234.279995256"));
    QCOMPARE(results.data(value, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // The view draws the value through a delegate that shows money; the count is left alone.
    auto* delegate = qobject_cast<QStyledItemDelegate*>(results.tableView()->itemDelegateForIndex(value));
    QVERIFY(delegate != nullptr);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QCOMPARE(delegate->displayText(results.data(value), us), QStringLiteral("1,234.28"));
    QVERIFY(results.tableView()->itemDelegateForIndex(results.index(1, 1)) != delegate);
}

void TestResults::headerLineIsTheTableHeader()
{
    ResultsController results;
    results.awakeFromNib();
    QAbstractItemModelTester tester(&results, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTableView* view = results.tableView();
    results.AddFromString(QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1001\t4\t7.25\n"));
    QVERIFY(results.hasHeaderLine());
    QVERIFY(view->isRowHidden(0));
    QVERIFY(!view->isRowHidden(1));
    QVERIFY(!view->horizontalHeader()->isHidden());
    QCOMPARE(results.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("IDENTIFIER"));
    QCOMPARE(results.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("TOT ($)"));
    // The model keeps the line as its first row, and that row is the one selected.
    QCOMPARE(results.cell(0, 0), QStringLiteral("IDENTIFIER"));
    QVERIFY(view->selectionModel()->isRowSelected(0, {}));

    // A text without its header line: every row shown, the window's own column names.
    results.AddFromString(QStringLiteral("1001\tmany\t2.5\n1002\t2\t(null)\n"));
    QVERIFY(!results.hasHeaderLine());
    QVERIFY(!view->isRowHidden(0));
    QCOMPARE(results.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Identifier"));
    QVERIFY(view->selectionModel()->isRowSelected(0, {}));
}

void TestResults::csv_data()
{
    QTest::addColumn<QString>("totals");
    QTest::addColumn<QByteArray>("csv");
    QTest::newRow("header, vendors, total")
        << QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1001\t4\t7.25\n")
        << QByteArray("IDENTIFIER,PIECES,TOT ($)\r\n1001,4,7.25\r\nTOT: ,4,7.25\r\n");
    QTest::newRow("comma and quote are quoted")
        << QStringLiteral("Tom's, \"best\"\t1\t2\n")
        << QByteArray("\"Tom's, \"\"best\"\"\",1,2\r\nTOT: ,1,2.00\r\n");
    QTest::newRow("UTF-8") << QString::fromUtf8("Caf\xC3\xA9\t1\t2\n")
                           << QByteArray("Caf\xC3\xA9,1,2\r\nTOT: ,1,2.00\r\n");
}

void TestResults::csv()
{
    QFETCH(QString, totals);
    QFETCH(QByteArray, csv);
    ResultsController results;
    results.AddFromString(totals);
    QCOMPARE(results.csv(), csv);
}

void TestResults::exportWritesTheChosenFile()
{
    QTemporaryDir dir;
    ResultsController results;
    results.awakeFromNib();
    QSignalSpy rows(&results, &ResultsController::hasRowsChanged);
    results.AddFromString(QStringLiteral("1001\t4\t7.25\n"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().first().toBool(), true);
    const QString path = dir.filePath(QStringLiteral("results.csv"));
    results.setExportChooser([&path](QWidget*) { return path; });
    results.exportResults();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("1001,4,7.25\r\nTOT: ,4,7.25\r\n"));
    QString error;
    QVERIFY(!results.writeCsv(dir.filePath(QStringLiteral("no/such/folder.csv")), &error));
    QVERIFY(!error.isEmpty());
}

void TestResults::copyTakesTheSelectedRows()
{
    ResultsController results;
    results.awakeFromNib();
    results.AddFromString(QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1002\t3\t12.5\n1001\t4\t7.25\n"));
    QTableView* view = results.tableView();
    QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    view->selectionModel()->select(results.index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->selectionModel()->select(results.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(results.selectedRowsText(), QStringLiteral("1002\t3\t12.5\n1001\t4\t7.25\n"));
    results.copySelection();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1002\t3\t12.5\n1001\t4\t7.25\n"));
}

void TestResults::placeBeside_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("placed");
    const QRect screen(0, 0, 1920, 1080);
    QTest::newRow("right of it") << QRect(100, 100, 600, 400) << QSize(400, 300) << screen
                                 << QRect(708, 100, 400, 300);
    QTest::newRow("left when the right is short") << QRect(1000, 100, 800, 400) << QSize(400, 300)
                                                  << screen << QRect(592, 100, 400, 300);
    QTest::newRow("neither side: kept on screen") << QRect(0, 0, 1000, 700) << QSize(400, 300)
                                                  << QRect(0, 0, 1024, 768) << QRect(624, 0, 400, 300);
    QTest::newRow("low anchor: moved up") << QRect(100, 900, 600, 400) << QSize(400, 300) << screen
                                          << QRect(708, 780, 400, 300);
    QTest::newRow("larger than the screen") << QRect(0, 0, 200, 200) << QSize(3000, 2000)
                                            << QRect(0, 24, 1024, 744) << QRect(0, 24, 1024, 744);
    QTest::newRow("second screen") << QRect(2000, 100, 600, 400) << QSize(400, 300)
                                   << QRect(1920, 0, 1280, 1024) << QRect(2608, 100, 400, 300);
}

void TestResults::placeBeside()
{
    QFETCH(QRect, anchor);
    QFETCH(QSize, size);
    QFETCH(QRect, screen);
    QFETCH(QRect, placed);
    QCOMPARE(ResultsController::placeBeside(anchor, size, screen), placed);
}

QTEST_MAIN(TestResults)
#include "TestResults.moc"
