#include "ResultsController.h"

#include <QAbstractItemModelTester>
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
    void windowShowsTheRowsWithTheFirstSelected();
    void clearTableViewEmpties();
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

QTEST_MAIN(TestResults)
#include "TestResults.moc"
