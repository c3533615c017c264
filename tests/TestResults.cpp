/*
 * Drives ResultsController, a table model that can also build its own window, through totals
 * handed to it as tab-separated text or as values, and checks what its cells, views, notes, CSV
 * and clipboard text then say. The raw model holds an optional header line, the products and a
 * last total row; the main view sits on a sorting and filtering proxy that shows the products
 * only, while the total has a view of its own. Tests that touch the window call awakeFromNib first
 * and load totals afterwards. Periods and app groups come from reader callbacks set by the test,
 * so no database is needed. Some tests change the process-wide default locale and put it back.
 */
#include "ResultsController.h"
#include "Limits.h"
#include "PeriodPicker.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWidget>
#include <QtTest>

using Rows = QList<QStringList>;

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot ending in _data is not a test: it fills the table from which the slot of the same name
// fetches one row per run, so the two names must stay in step.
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
    void sortedAndFilteredWithTheTotalKept_data();
    void sortedAndFilteredWithTheTotalKept();
    void notPricedWhenNoRowIsPriced();
    void longIdentifierElidedWithItsTooltip();
    void placeBeside_data();
    void placeBeside();
    void footerShowsTheFilteredSubtotal_data();
    void footerShowsTheFilteredSubtotal();
    void unitsBesidePieces();
    void changeText_data();
    void changeText();
    void periodShowsItsTotalsAndChanges();
    void periodThatCannotBeReadSaysWhy();
    void groupByApp_data();
    void groupByApp();
    void groupByAppInAPeriod();
    void groupByAppKeepsCsvAndTotalsFlat();
};

namespace {
// Four products: 45 rows, 122.75 in all.
TotalsTable fourProducts()
{
    // The pieces are 10 + 3 + 25 + 7 = 45 and the values 5.5 + 120.25 - 3 = 122.75. The (null) row
    // adds its 3 pieces but no money, and mixed case, numeric identifiers and a negative value
    // give sorting and filtering something to get wrong.
    TotalsTable totals;
    totals.header = {"IDENTIFIER", "TITLE", "PIECES", "TOT ($)"};
    totals.rows = {{"com.example.b", "beta Pro", "10", "5.5"},
                   {"1002", "alpha", "3", "(null)"},
                   {"999", "gamma", "25", "120.25"},
                   {"A-long", "Beta", "7", "-3"}};
    return totals;
}

// Reads the display text through whatever model is passed. Given the proxy behind the main view,
// the answer is in the order shown and without header line or total row.
QStringList column(const QAbstractItemModel* model, int column)
{
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->index(row, column).data().toString();
    return cells;
}

// Parses the decimal text directly instead of going through a double, so expected amounts such as
// 112.40 carry no binary rounding.
ExactDecimal money(const char* text)
{
    return ExactDecimal::leading(text);
}
} // namespace

// The expected rows are those of the raw model: the header line, if the text has one, is row 0 and
// the total is always last. Product cells keep their text, while the total's value is written with
// two decimals.
void TestResults::addFromString_data()
{
    QTest::addColumn<QString>("totals");
    QTest::addColumn<Rows>("rows");
    const QStringList header{QStringLiteral("IDENTIFIER"), QStringLiteral("PIECES"), QStringLiteral("TOT ($)")};

    // Even without products there is a total row, and its value is 0.00. That differs from
    // products none of which is priced, where the total is (null).
    QTest::newRow("empty text") << QString() << Rows{{QStringLiteral("TOT: "), QStringLiteral("0"), QStringLiteral("0.00")}};
    QTest::newRow("header alone") << QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n")
                                  << Rows{header, {QStringLiteral("TOT: "), QStringLiteral("0"), QStringLiteral("0.00")}};
    QTest::newRow("header and two vendors")
        << QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1002\t3\t12.5\n1001\t4\t7.25\n")
        << Rows{header,
                {QStringLiteral("1002"), QStringLiteral("3"), QStringLiteral("12.5")},
                {QStringLiteral("1001"), QStringLiteral("4"), QStringLiteral("7.25")},
                {QStringLiteral("TOT: "), QStringLiteral("7"), QStringLiteral("19.75")}};
    // A text in the pieces column counts as nothing in the pieces total, yet the value of that row
    // is still added: 2.5 + 1 gives 3.50 while the pieces stay at 2.
    QTest::newRow("pieces without a number still listed")
        << QStringLiteral("1001\tmany\t2.5\n1002\t2\t1\n")
        << Rows{{QStringLiteral("1001"), QStringLiteral("many"), QStringLiteral("2.5")},
                {QStringLiteral("1002"), QStringLiteral("2"), QStringLiteral("1")},
                {QStringLiteral("TOT: "), QStringLiteral("2"), QStringLiteral("3.50")}};
    // Three fields make a row. The lines with two and four fields drop out of the list and of both
    // sums, so the total is that of 1002 alone.
    QTest::newRow("two or four fields neither listed nor counted")
        << QStringLiteral("1001\t5\n1002\t1\t1.25\n1003\t7\t9\textra\n")
        << Rows{{QStringLiteral("1002"), QStringLiteral("1"), QStringLiteral("1.25")},
                {QStringLiteral("TOT: "), QStringLiteral("1"), QStringLiteral("1.25")}};
    // An unpriced vendor adds its pieces, 2 + 1 = 3, but leaves the money to the others, 0.70.
    QTest::newRow("a vendor priced NULL")
        << QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1009\t2\t(null)\n1001\t1\t0.7\n")
        << Rows{header,
                {QStringLiteral("1009"), QStringLiteral("2"), QStringLiteral("(null)")},
                {QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("0.7")},
                {QStringLiteral("TOT: "), QStringLiteral("3"), QStringLiteral("0.70")}};
    // With products present but no price among them, the total is (null) and not 0.00, so that
    // unknown money does not read as zero money.
    QTest::newRow("no vendor priced")
        << QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1009\t2\t(null)\n1010\t1\t(null)\n")
        << Rows{header,
                {QStringLiteral("1009"), QStringLiteral("2"), QStringLiteral("(null)")},
                {QStringLiteral("1010"), QStringLiteral("1"), QStringLiteral("(null)")},
                {QStringLiteral("TOT: "), QStringLiteral("3"), QStringLiteral("(null)")}};
    // Only the value is negative; the pieces of a refund are counted upwards like any others.
    QTest::newRow("refunds subtract")
        << QStringLiteral("1001\t3\t-0.7\n")
        << Rows{{QStringLiteral("1001"), QStringLiteral("3"), QStringLiteral("-0.7")},
                {QStringLiteral("TOT: "), QStringLiteral("3"), QStringLiteral("-0.70")}};
    // The two escaped bytes are the UTF-8 form of one accented letter, which must come through as
    // a single character.
    QTest::newRow("vendor text kept as it came")
        << QString::fromUtf8("Caf\xC3\xA9\t1\t2\n")
        << Rows{{QString::fromUtf8("Caf\xC3\xA9"), QStringLiteral("1"), QStringLiteral("2")},
                {QStringLiteral("TOT: "), QStringLiteral("1"), QStringLiteral("2.00")}};
}

// Runs on the bare model, without awakeFromNib, so parsing and totals are checked apart from any
// window.
void TestResults::addFromString()
{
    QFETCH(QString, totals);
    QFETCH(Rows, rows);
    ResultsController results;
    // Watches the model's signals and index rules while it is reloaded; in QtTest mode a broken
    // rule fails the running test.
    QAbstractItemModelTester tester(&results, QAbstractItemModelTester::FailureReportingMode::QtTest);
    results.AddFromString(totals);
    // Has to come before the cell loop: QCOMPARE leaves the function when it fails, and a
    // differing row count would otherwise make the loop compare cells that do not exist.
    QCOMPARE(results.rowCount(), rows.size());
    QCOMPARE(results.columnCount(), 3);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 3; ++column)
            QCOMPARE(results.data(results.index(row, column)).toString(), rows.at(row).at(column));
    }
}

// Loading is a replacement, not an append. Two products and their total make 3 rows, then one
// product and its total make 2, and the pieces total falls from 4 to 1.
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
    // The same totals go into one controller as rendered text and into another as values, and the
    // two are compared cell by cell.
    TotalsTable totals;
    totals.header = {"IDENTIFIER", "TITLE", "PIECES", "TOT ($)"};
    // The pieces add up to 16777221, an odd number above 2^24 that single precision cannot hold.
    // The values add up to 7.25 - 0.5 = 6.75, with the (null) row left out.
    totals.rows = {{"1001", "Tides", "4", "7.25"},
                   {"1002", "", "2", "(null)"},
                   {"com.example.tides", "Tides Pro", "16777215", "-0.5"}};
    // RenderTotals is given only the pointer and no length, so the buffer has to have the full
    // size kTotalsBuffer.
    std::vector<char> text(kTotalsBuffer);
    RenderTotals(totals, text.data());
    ResultsController fromText;
    fromText.AddFromString(QString::fromUtf8(text.data()));
    ResultsController fromValues;
    QAbstractItemModelTester tester(&fromValues);
    fromValues.AddTotals(totals);
    // Header line, three products and the total make five rows.
    QCOMPARE(fromValues.rowCount(), 5);
    QCOMPARE(fromValues.columnCount(), 4);
    // The text has no titles: every other cell is the same.
    for (int row = 0; row < fromText.rowCount(); ++row) {
        QCOMPARE(fromValues.cell(row, 0), fromText.cell(row, 0));
        // The title takes column 1 in the value form, so pieces and money sit one column further
        // right than in the text form.
        QCOMPARE(fromValues.cell(row, 2), fromText.cell(row, 1));
        QCOMPARE(fromValues.cell(row, 3), fromText.cell(row, 2));
    }
    QCOMPARE(fromValues.cell(3, 1), QStringLiteral("Tides Pro"));

    // As text, one such row would take 27 characters with its tabs and line end, so 2000 of them
    // come to 54,000, well past the text's limit. Loaded as values they give 2000 rows plus header
    // and total, 2002, and a sum of 2000 × 1.5 = 3000.00.
    totals.rows.assign(2000, {std::string(20, 'x'), "", "1", "1.5"});
    fromValues.AddTotals(totals);
    QCOMPARE(fromValues.rowCount(), 2002);
    QCOMPARE(fromValues.cell(2001, 2), QStringLiteral("2000"));
    QCOMPARE(fromValues.cell(2001, 3), QStringLiteral("3000.00"));
}

// Ties the window's parts together: the main view shows the proxy, the proxy reads the controller,
// and the total sits in a second view. Row numbers of the view and of the controller therefore
// differ and have to be mapped.
void TestResults::windowShowsTheRowsWithTheFirstSelected()
{
    ResultsController results;
    // Comes before the window and its views are asked for. Tests of the bare model leave it out.
    results.awakeFromNib();
    QWidget* window = results.window();
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), QStringLiteral("Results"));
    QVERIFY(!window->isVisible()); // shown by the first run
    QTableView* view = results.tableView();
    QVERIFY(view != nullptr);
    QCOMPARE(view->model(), results.sortedRows());
    QCOMPARE(results.sortedRows()->sourceModel(), &results);

    results.AddFromString(QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1001\t4\t7.25\n1002\t1\t1\n"));
    // The products only: the header line is the table's header, the total is under the table.
    QCOMPARE(view->model()->rowCount(), 2);
    QCOMPARE(results.totalView()->model()->rowCount(), 1);
    // Moves the selection off the first row, so that finding row 0 selected afterwards proves
    // reloadMyData put it back there.
    view->selectRow(1);
    results.reloadMyData();
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    // Row 0 of the view is row 1 of the controller, because the controller's row 0 is the header
    // line, which the proxy leaves out.
    QCOMPARE(selected.first().row(), 0);
    QCOMPARE(results.sortedRows()->mapToSource(selected.first()).row(), 1);

    // The cells cannot be edited.
    QVERIFY(!(results.flags(results.index(1, 1)) & Qt::ItemIsEditable));
}

// Loads four columns and then three into the same controller, because whatever depends on the
// value column's position has to move with it.
void TestResults::titleColumnAfterTheIdentifier()
{
    ResultsController results;
    results.awakeFromNib();
    QAbstractItemModelTester tester(&results, QAbstractItemModelTester::FailureReportingMode::QtTest);
    TotalsTable totals;
    totals.header = {"IDENTIFIER", "TITLE", "PIECES", "TOT ($)"};
    // The controller's rows are then header 0, products 1 and 2, total 3. The sums are 7 + 3 = 10
    // and 143.5857 + 1.25 = 144.8357, shown as 144.84.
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
    // itemDelegateForColumn returns null for a column without a delegate of its own, which is how
    // the test sees that the pieces are left to the view's usual drawing.
    QVERIFY(view->itemDelegateForColumn(3) != nullptr);
    QVERIFY(view->itemDelegateForColumn(2) == nullptr);
    // The tooltip keeps all the digits that the two-decimal display drops.
    QCOMPARE(results.data(results.index(1, 3), Qt::ToolTipRole).toString(), QStringLiteral("143.5857"));
    // An invalid variant means the model has no wish about alignment, and the view falls back to
    // its default.
    QVERIFY(!results.data(results.index(1, 1), Qt::TextAlignmentRole).isValid());
    // Lines end in CR LF, so splitting at the line feed leaves the carriage return at the end of
    // the piece. Piece 0 is the header, piece 1 the first product.
    QCOMPARE(results.csv().split('\n').value(1), QByteArray("com.example.tides.pro,Tides Pro,7,143.59\r"));

    // A totals text has no titles: three columns again, the money where it belongs.
    results.AddFromString(QStringLiteral("1001\t4\t7.25\n"));
    QCOMPARE(results.columnCount(), 3);
    // The money delegate has moved from column 3 to column 2, the same column that had none a
    // moment ago.
    QVERIFY(view->itemDelegateForColumn(2) != nullptr);
    // This text has no header line, so the heading is the controller's own and not the TOT ($)
    // left from the previous load.
    QCOMPARE(results.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Total ($)"));
}

// Clearing goes further than loading an empty text: the total row goes too, leaving 0 rows where
// AddFromString with an empty text leaves 1.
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

// Pairs a raw value with a locale and the text expected for it. Money is rounded to two decimals
// and grouped; text that is no number passes through, except the (null) marker, which becomes
// words.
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
    // Qt's C locale leaves out group separators by default, so the grouping seen here has to be
    // asked for by moneyText.
    QTest::newRow("C locale still groups") << QStringLiteral("1234.5") << QLocale::c()
                                           << QStringLiteral("1,234.50");
    // From the exact decimal, half away from zero: a double holds 1.005 as 1.00499999….
    QTest::newRow("half a cent up") << QStringLiteral("1.005") << us << QStringLiteral("1.01");
    // The tie moves away from zero on the negative side too: -490026.605 becomes -490,026.61 and
    // not -490,026.60.
    QTest::newRow("half a cent of a refund") << QStringLiteral("-490026.605") << us
                                             << QStringLiteral("-490,026.61");
    // A refund that rounds to nothing loses its minus sign, so no -0.00 appears.
    QTest::newRow("below half a cent") << QStringLiteral("-0.004") << us << QStringLiteral("0.00");
    // Twenty significant digits are more than a double can keep. The last three, .895, round to
    // ,90 while every digit before them must survive.
    QTest::newRow("beyond a double's digits") << QStringLiteral("12345678901234567.895") << de
                                              << QStringLiteral("12.345.678.901.234.567,90");
    QTest::newRow("priced NULL") << QStringLiteral("(null)") << us << QStringLiteral("not priced");
    // A heading is returned untouched, so the same function can be handed a header cell.
    QTest::newRow("header") << QStringLiteral("TOT ($)") << us << QStringLiteral("TOT ($)");
}

// moneyText is static and is handed its locale, so neither a controller nor the default locale
// plays a part.
void TestResults::moneyText()
{
    QFETCH(QString, value);
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    QCOMPARE(ResultsController::moneyText(value, locale), shown);
}

// Keeps stored and shown value apart: the model returns the full text as it came, and rounding and
// grouping happen in the delegate at drawing time. Moving the formatting into the model would
// break both halves of this test.
void TestResults::valuesShownAsMoneyCellsKeptAsText()
{
    ResultsController results;
    results.awakeFromNib();
    results.AddFromString(QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1001\t4\t1234.279995256\n"));
    // An index of the controller, not of the proxy; row 1 is the product, since the header line is
    // row 0.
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

// A header line stays row 0 of the controller but leaves the view's rows and becomes its column
// headings. A second load without such a line must undo this, or the first product would be
// swallowed as a heading.
void TestResults::headerLineIsTheTableHeader()
{
    ResultsController results;
    results.awakeFromNib();
    QAbstractItemModelTester tester(&results, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTableView* view = results.tableView();
    results.AddFromString(QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1001\t4\t7.25\n"));
    QVERIFY(results.hasHeaderLine());
    QCOMPARE(view->model()->rowCount(), 1);
    // The first row shown maps to row 1 of the controller here, and to row 0 after the second
    // load, where no header line precedes the products.
    QCOMPARE(results.sortedRows()->mapToSource(view->model()->index(0, 0)).row(), 1);
    QVERIFY(!view->horizontalHeader()->isHidden());
    QCOMPARE(results.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("IDENTIFIER"));
    QCOMPARE(results.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("TOT ($)"));
    // The model keeps the line as its first row; the first product is the one selected.
    QCOMPARE(results.cell(0, 0), QStringLiteral("IDENTIFIER"));
    QVERIFY(view->selectionModel()->isRowSelected(0, {}));

    // A text without its header line: every product shown, the window's own column names.
    results.AddFromString(QStringLiteral("1001\tmany\t2.5\n1002\t2\t(null)\n"));
    QVERIFY(!results.hasHeaderLine());
    QCOMPARE(view->model()->rowCount(), 2);
    QCOMPARE(results.sortedRows()->mapToSource(view->model()->index(0, 0)).row(), 0);
    QCOMPARE(results.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Identifier"));
    QVERIFY(view->selectionModel()->isRowSelected(0, {}));
}

// Lines end in CR LF, money has two decimals with a point, and the total row is written last, with
// the space that ends its label.
void TestResults::csv_data()
{
    QTest::addColumn<QString>("totals");
    QTest::addColumn<QByteArray>("csv");
    QTest::newRow("header, vendors, total")
        << QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1001\t4\t7.25\n")
        << QByteArray("IDENTIFIER,PIECES,TOT ($)\r\n1001,4,7.25\r\nTOT: ,4,7.25\r\n");
    // A field holding a comma or a quote is wrapped in quotes and the quotes inside are doubled.
    // The apostrophe needs nothing.
    QTest::newRow("comma and quote are quoted")
        << QStringLiteral("Tom's, \"best\"\t1\t2\n")
        << QByteArray("\"Tom's, \"\"best\"\"\",1,2.00\r\nTOT: ,1,2.00\r\n");
    QTest::newRow("UTF-8") << QString::fromUtf8("Caf\xC3\xA9\t1\t2\n")
                           << QByteArray("Caf\xC3\xA9,1,2.00\r\nTOT: ,1,2.00\r\n");
    // Plain numbers whatever the locale: two decimals, no grouping; nothing where unpriced. The
    // total is the exact sum, 12345.625000001 (single precision made it 12345.62).
    QTest::newRow("plain numbers") << QStringLiteral("1001\t4\t12345.5\n1002\t1\t(null)\n1003\t2\t0.125000001\n")
                                   << QByteArray("1001,4,12345.50\r\n1002,1,\r\n1003,2,0.13\r\nTOT: ,7,12345.63\r\n");
}

// Sets a German default locale on purpose: its decimal comma would split one amount into two CSV
// fields if the export followed the locale.
void TestResults::csv()
{
    QFETCH(QString, totals);
    QFETCH(QByteArray, csv);
    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // set again at the end. The default belongs to the whole process, later tests included.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ResultsController results;
    results.AddFromString(totals);
    QCOMPARE(results.csv(), csv);
    QLocale::setDefault(before);
}

// Covers the export from loaded rows to bytes on disk, and the failing write, which must return
// false and fill in an error text.
void TestResults::exportWritesTheChosenFile()
{
    QTemporaryDir dir;
    ResultsController results;
    results.awakeFromNib();
    // The spy records only what is emitted after it is attached, so it has to be there before the
    // rows are loaded. One load must give exactly one signal, carrying true.
    QSignalSpy rows(&results, &ResultsController::hasRowsChanged);
    results.AddFromString(QStringLiteral("1001\t4\t7.25\n"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().first().toBool(), true);
    const QString path = dir.filePath(QStringLiteral("results.csv"));
    // The callback returns the path at once, so exportResults runs through without anyone
    // answering a dialog. It holds path by reference, which is fine while the local variable
    // lives.
    results.setExportChooser([&path](QWidget*) { return path; });
    results.exportResults();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("1001,4,7.25\r\nTOT: ,4,7.25\r\n"));
    QString error;
    // The folders in this path do not exist inside the fresh temporary directory, so the file
    // cannot be created.
    QVERIFY(!results.writeCsv(dir.filePath(QStringLiteral("no/such/folder.csv")), &error));
    QVERIFY(!error.isEmpty());
}

// Copied text has tabs between fields, a line feed after every row and money with two decimals, so
// 12.5 is copied as 12.50. Header line and total are not in it.
void TestResults::copyTakesTheSelectedRows()
{
    ResultsController results;
    results.awakeFromNib();
    results.AddFromString(QStringLiteral("IDENTIFIER\tPIECES\tTOT ($)\n1002\t3\t12.5\n1001\t4\t7.25\n"));
    QTableView* view = results.tableView();
    QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    QAbstractItemModel* shown = view->model();
    // Selects the lower row first and adds the upper one second, so that text in order of
    // selection would differ from text in order of display. ClearAndSelect drops the row selected
    // by the load, and Rows widens a single cell to its whole row.
    view->selectionModel()->select(shown->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->selectionModel()->select(shown->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(results.selectedRowsText(), QStringLiteral("1002\t3\t12.50\n1001\t4\t7.25\n"));
    results.copySelection();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1002\t3\t12.50\n1001\t4\t7.25\n"));
    // In the order shown.
    view->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(results.selectedRowsText(), QStringLiteral("1001\t4\t7.25\n1002\t3\t12.50\n"));
}

// Column -1 takes the sorting away and gives back the order of the controller's rows. Each case
// names the identifiers that must be left, top to bottom.
void TestResults::sortedAndFilteredWithTheTotalKept_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("identifiers"); // as shown, top to bottom
    QTest::newRow("as the server gave them") << -1 << Qt::AscendingOrder << QString()
                                             << QStringList{"com.example.b", "1002", "999", "A-long"};
    // As plain text 1002 would stand before 999, and in a case-sensitive order any capital would
    // stand before any small letter. Numbers are compared by size and letters without regard to
    // case.
    QTest::newRow("identifier: digits as numbers, any case")
        << 0 << Qt::AscendingOrder << QString() << QStringList{"999", "1002", "A-long", "com.example.b"};
    QTest::newRow("title, any case") << 1 << Qt::AscendingOrder << QString()
                                     << QStringList{"1002", "A-long", "com.example.b", "999"};
    // By size the order is 25, 10, 7, 3. Compared as text, 7 would come out on top.
    QTest::newRow("pieces as numbers, descending")
        << 2 << Qt::DescendingOrder << QString() << QStringList{"999", "com.example.b", "A-long", "1002"};
    // The unpriced product stands below even the refund of -3, so ascending order is (null), -3,
    // 5.5, 120.25.
    QTest::newRow("value: not priced lowest") << 3 << Qt::AscendingOrder << QString()
                                              << QStringList{"1002", "A-long", "com.example.b", "999"};
    QTest::newRow("value descending") << 3 << Qt::DescendingOrder << QString()
                                      << QStringList{"999", "com.example.b", "A-long", "1002"};
    // Matches Beta and beta Pro in the title column whatever their case; the two are then sorted
    // by value, -3 before 5.5.
    QTest::newRow("filter on the title, sorted") << 3 << Qt::AscendingOrder << QStringLiteral("BETA")
                                                 << QStringList{"A-long", "com.example.b"};
    QTest::newRow("filter on the identifier") << -1 << Qt::AscendingOrder << QStringLiteral("example")
                                              << QStringList{"com.example.b"};
    // The text occurs in the header line and in the total's label, but in no product. Neither of
    // those may turn up among the rows shown.
    QTest::newRow("filter matching nothing") << 0 << Qt::AscendingOrder << QStringLiteral("tot")
                                             << QStringList{};
}

// The total row is no product: never sorted among them, never filtered away.
void TestResults::sortedAndFilteredWithTheTotalKept()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QString, filter);
    QFETCH(QStringList, identifiers);
    ResultsController results;
    results.awakeFromNib();
    TotalsTable totals;
    totals.header = {"IDENTIFIER", "TITLE", "PIECES", "TOT ($)"};
    totals.rows = {{"com.example.b", "beta Pro", "10", "5.5"},
                   {"1002", "alpha", "3", "(null)"},
                   {"999", "gamma", "25", "120.25"},
                   {"A-long", "Beta", "7", "-3"}};
    results.AddTotals(totals);
    QTableView* view = results.tableView();
    // Sorting is set before the filter is typed, so the filter has to work on rows that are
    // already sorted and keep their order.
    view->sortByColumn(column, order);
    auto* field = results.window()->findChild<QLineEdit*>(QStringLiteral("filterLineEdit"));
    QVERIFY(field != nullptr);
    // Types into the real field instead of calling setFilterText, which also covers the connection
    // between field and proxy. An empty filter types nothing.
    QTest::keyClicks(field, filter);

    QStringList shown;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        shown << view->model()->index(row, 0).data().toString();
    QCOMPARE(shown, identifiers);
    // The header keeps its texts; the total under the table keeps every product's sums.
    QCOMPARE(view->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("TOT ($)"));
    QAbstractItemModel* total = results.totalView()->model();
    QCOMPARE(total->rowCount(), 1);
    QCOMPARE(total->index(0, 0).data().toString(), QStringLiteral("TOT: "));
    QCOMPARE(total->index(0, 2).data().toString(), QStringLiteral("45"));
    QCOMPARE(total->index(0, 3).data().toString(), QStringLiteral("122.75"));
    // Its columns stay under those of the products.
    for (int c = 0; c < 4; ++c)
        QCOMPARE(results.totalView()->columnWidth(c), view->columnWidth(c));
    // Copy gives the shown rows in their order.
    view->selectAll();
    // The text ends with a line feed, so a plain split would give an empty last entry; skipping
    // empty parts also gives an empty list when nothing is shown. The loop then cuts each line
    // down to its identifier.
    QStringList copied = results.selectedRowsText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : copied)
        line = line.section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(copied, identifiers);
}

// Follows the (null) total to the places where it surfaces: words in the footer's delegate and for
// accessibility, an empty field in the CSV.
void TestResults::notPricedWhenNoRowIsPriced()
{
    ResultsController results;
    results.awakeFromNib();
    TotalsTable totals;
    totals.header = {"IDENTIFIER", "TITLE", "PIECES", "TOT ($)"};
    totals.rows = {{"1001", "Tides", "4", "(null)"}, {"1002", "", "2", "(null)"}};
    results.AddTotals(totals);
    QTableView* footer = results.totalView();
    const QModelIndex total = footer->model()->index(0, 3);
    auto* delegate = qobject_cast<QStyledItemDelegate*>(footer->itemDelegateForIndex(total));
    QVERIFY(delegate != nullptr);
    QCOMPARE(delegate->displayText(total.data(), QLocale()), QStringLiteral("not priced"));
    QCOMPARE(total.data(Qt::AccessibleTextRole).toString(), QStringLiteral("not priced"));
    const QModelIndex product = results.tableView()->model()->index(0, 3);
    QCOMPARE(delegate->displayText(product.data(), QLocale()), QStringLiteral("not priced"));
    // Piece 3 is the total, after the header and two products. Title and value are empty, and the
    // pieces are still summed, 4 + 2 = 6.
    QCOMPARE(results.csv().split('\n').value(3), QByteArray("TOT: ,,6,\r"));

    // One product priced: the total is a number (the note under the table tells of the rest).
    totals.rows[1][3] = "0";
    results.AddTotals(totals);
    // The index is fetched anew because model indexes are not meant to be kept across a reload.
    // The delegate pointer is reused, so the delegate has to survive a second load.
    QCOMPARE(delegate->displayText(footer->model()->index(0, 3).data(), QLocale::c()), QStringLiteral("0.00"));
}

void TestResults::longIdentifierElidedWithItsTooltip()
{
    ResultsController results;
    results.awakeFromNib();
    // 222 characters in all, with the telling parts at both ends. That is why the view must elide
    // in the middle.
    const QString sku = QStringLiteral("com.example.tides.") + QString(200, QLatin1Char('x')) + QStringLiteral(".pro");
    results.AddFromString(sku + QStringLiteral("\t4\t7.25\n"));
    QTableView* view = results.tableView();
    QCOMPARE(view->textElideMode(), Qt::ElideMiddle);
    const QModelIndex identifier = view->model()->index(0, 0);
    QCOMPARE(identifier.data(Qt::ToolTipRole).toString(), sku);
    // The identifier no longer pushes the numbers out of the window.
    QVERIFY(view->columnWidth(0) < view->fontMetrics().horizontalAdvance(sku));
    // The column is held to 40 average characters at most, however long the identifier; the full
    // text stays within reach through the tooltip.
    QVERIFY(view->columnWidth(0) <= view->fontMetrics().averageCharWidth() * 40);
    // Both tables and the first line edit found in the window must have a name for assistive
    // tools.
    for (QWidget* named : {static_cast<QWidget*>(view), static_cast<QWidget*>(results.totalView()),
                           static_cast<QWidget*>(results.window()->findChild<QLineEdit*>())})
        QVERIFY(!named->accessibleName().isEmpty());
}

// The cases show the rule in order: to the right of the anchor with a gap of 8, else to its left
// with the same gap, else pushed back inside the screen. The top follows the anchor unless the
// window would hang over the bottom.
void TestResults::placeBeside_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("placed");
    const QRect screen(0, 0, 1920, 1080);
    // 100 + 600 + 8 = 708, and 708 + 400 = 1108 still fits within 1920.
    QTest::newRow("right of it") << QRect(100, 100, 600, 400) << QSize(400, 300) << screen
                                 << QRect(708, 100, 400, 300);
    // On the right it would reach 1808 + 400 = 2208, beyond 1920, so it goes left to 1000 - 8 -
    // 400 = 592.
    QTest::newRow("left when the right is short") << QRect(1000, 100, 800, 400) << QSize(400, 300)
                                                  << screen << QRect(592, 100, 400, 300);
    // The right would end at 1408 and the left would begin at -408. It is laid against the
    // screen's right edge instead, 1024 - 400 = 624, overlapping the anchor.
    QTest::newRow("neither side: kept on screen") << QRect(0, 0, 1000, 700) << QSize(400, 300)
                                                  << QRect(0, 0, 1024, 768) << QRect(624, 0, 400, 300);
    // From 900 the window would end at 1200, so its top rises to 1080 - 300 = 780.
    QTest::newRow("low anchor: moved up") << QRect(100, 900, 600, 400) << QSize(400, 300) << screen
                                          << QRect(708, 780, 400, 300);
    // A size that cannot fit is cut to the screen rectangle, whose own top of 24 is respected.
    QTest::newRow("larger than the screen") << QRect(0, 0, 200, 200) << QSize(3000, 2000)
                                            << QRect(0, 24, 1024, 744) << QRect(0, 24, 1024, 744);
    // The screen starts at x = 1920, so its right edge is 3200 and not 1280. The window at 2608
    // ends at 3008 and fits; comparing with the width alone would wrongly move it.
    QTest::newRow("second screen") << QRect(2000, 100, 600, 400) << QSize(400, 300)
                                   << QRect(1920, 0, 1280, 1024) << QRect(2608, 100, 400, 300);
}

// placeBeside works on plain rectangles, so no window has to be shown and no real screen matters.
void TestResults::placeBeside()
{
    QFETCH(QRect, anchor);
    QFETCH(QSize, size);
    QFETCH(QRect, screen);
    QFETCH(QRect, placed);
    QCOMPARE(ResultsController::placeBeside(anchor, size, screen), placed);
}

// The filter beta leaves 5.5 and -3, a subtotal of 2.50 beside the unchanged 122.75. With no
// priced row shown, or no row at all, the subtotal reads as not priced.
void TestResults::footerShowsTheFilteredSubtotal_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("footer"); // empty: hidden
    QTest::newRow("no filter: the total row says it all") << "en_US" << QString() << QString();
    QTest::newRow("two of four") << "en_US" << "beta" << "2 of 4 products: 2.50 · all: 122.75";
    QTest::newRow("German numbers") << "de_DE" << "beta" << "2 of 4 products: 2,50 · all: 122,75";
    QTest::newRow("none priced among those shown") << "en_US" << "alpha"
                                                   << "1 of 4 products: not priced · all: 122.75";
    QTest::newRow("nothing shown") << "en_US" << "zzz" << "0 of 4 products: not priced · all: 122.75";
}

void TestResults::footerShowsTheFilteredSubtotal()
{
    QFETCH(QString, locale);
    QFETCH(QString, filter);
    QFETCH(QString, footer);
    // The locale has to be in force while the filter is applied, as the label's text is made then.
    // It goes back to C before the first check, because a failing check leaves the function at
    // once.
    QLocale::setDefault(QLocale(locale));
    ResultsController results;
    results.awakeFromNib();
    results.AddTotals(fourProducts());
    results.setFilterText(filter);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(results.footerLabel()->text(), footer);
    // isVisibleTo asks whether the label would show if the window did. The window is never shown
    // here, so isVisible would be false in every case.
    QCOMPARE(results.footerLabel()->isVisibleTo(results.window()), !footer.isEmpty());
    // The total row stays the total of every product.
    QCOMPARE(results.totalView()->model()->index(0, 3).data().toString(), QStringLiteral("122.75"));
    // A new run keeps the filter and says the subtotal of the new rows.
    if (!filter.isEmpty()) {
        TotalsTable more = fourProducts();
        // Raising 5.5 to 10.5 lifts the sum of all products by 5 to 127.75. That figure is in the
        // footer whatever the filter matches, and it has a point even in the German case, since
        // the default locale is C by now.
        more.rows[0][3] = "10.5";
        results.AddTotals(more);
        QVERIFY(results.footerText().contains(QStringLiteral("127.75")));
    }
}

// A load with units puts a UNITS column before PIECES in the views, moving pieces to column 3 and
// value to 4. Export, copy and cell() keep the four columns, so column numbers mean different
// things on the two sides.
void TestResults::unitsBesidePieces()
{
    ResultsController results;
    QAbstractItemModelTester tester(&results);
    results.awakeFromNib();
    // A zero and a negative count are included: the total is 12 + 0 + 31 - 2 = 41.
    const ProductUnits units{{"com.example.b", 12}, {"1002", 0}, {"999", 31}, {"A-long", -2}};
    results.AddTotals(fourProducts(), units);
    QTableView* view = results.tableView();
    QAbstractItemModel* shown = view->model();
    QCOMPARE(shown->columnCount(), 5);
    QCOMPARE(shown->headerData(2, Qt::Horizontal).toString(), QStringLiteral("UNITS"));
    QCOMPARE(shown->headerData(3, Qt::Horizontal).toString(), QStringLiteral("PIECES"));
    QCOMPARE(shown->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("report rows"));
    // No sorting has been asked for yet, so the rows stand in the order of fourProducts.
    QCOMPARE(column(shown, 2), (QStringList{"12", "0", "31", "-2"}));
    QCOMPARE(column(shown, 3), (QStringList{"10", "3", "25", "7"}));
    // The total row counts every unit under its column; the value stays under its own.
    QAbstractItemModel* total = results.totalView()->model();
    QCOMPARE(total->index(0, 2).data().toString(), QStringLiteral("41"));
    QCOMPARE(total->index(0, 3).data().toString(), QStringLiteral("45"));
    QCOMPARE(total->index(0, 4).data().toString(), QStringLiteral("122.75"));
    // The money delegate must follow the value to column 4 and leave column 2, now the units,
    // without one.
    auto* delegate = qobject_cast<QStyledItemDelegate*>(view->itemDelegateForColumn(4));
    QVERIFY(delegate != nullptr);
    QVERIFY(view->itemDelegateForColumn(2) == nullptr);
    // Units sort as numbers.
    view->sortByColumn(2, Qt::DescendingOrder);
    QCOMPARE(column(shown, 0), (QStringList{"999", "com.example.b", "1002", "A-long"}));
    // Copy and CSV keep the columns they have always had.
    QCOMPARE(results.csv().split('\n').value(0), QByteArray("IDENTIFIER,TITLE,PIECES,TOT ($)\r"));
    // Column 2 of cell() is still the pieces, 10, while column 2 of the view's model holds the
    // units, 12.
    QCOMPARE(results.cell(1, 2), QStringLiteral("10"));
    view->selectRow(0);
    QCOMPARE(results.selectedRowsText(), QStringLiteral("999\tgamma\t25\t120.25\n"));
    // Totals without units have no such column.
    results.AddTotals(fourProducts());
    // The same proxy is asked again: a load without units must take the column out, not leave it
    // empty.
    QCOMPARE(shown->columnCount(), 4);
}

// Changes are rounded to one decimal, signed when positive, and follow the locale's decimal mark
// and grouping.
void TestResults::changeText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("change"); // NaN: none
    QTest::addColumn<QString>("text");
    QTest::newRow("up") << "en_US" << 12.44 << "+12.4 %";
    QTest::newRow("down, German") << "de_DE" << -3.06 << "-3,1 %";
    QTest::newRow("French") << "fr_FR" << 12.4 << "+12,4 %";
    QTest::newRow("Japanese") << "ja_JP" << 12.4 << "+12.4 %";
    QTest::newRow("thousands") << "en_US" << 1250.0 << "+1,250.0 %";
    // The sign is decided after rounding: -0.04 becomes 0.0 and shows neither minus nor plus.
    QTest::newRow("rounds to nothing") << "en_US" << -0.04 << "0.0 %";
    QTest::newRow("no base") << "en_US" << qQNaN() << "\u2014";
}

void TestResults::changeText()
{
    QFETCH(QString, locale);
    QFETCH(double, change);
    QFETCH(QString, text);
    // The test table has a column of plain doubles, so NaN carries the missing value up to this
    // point, where it becomes an empty optional.
    const std::optional<double> shown = qIsNaN(change) ? std::nullopt : std::optional<double>(change);
    QCOMPARE(ResultsController::changeText(shown, QLocale(locale)), text);
}

namespace {
// Two products in 2024-01..2024-03, one of them new since the quarter before.
PeriodTotals quarter()
{
    // The months are written as year times 100 plus month, and both ends of a range belong to it.
    PeriodTotals totals;
    totals.period = {PeriodKind::Range, 202401, 202403};
    totals.previous = {PeriodKind::Range, 202310, 202312};
    totals.yearBefore = {PeriodKind::Range, 202301, 202303};
    totals.currency = "USD";
    // The first count is shown under PIECES and the second under UNITS, the reverse of the
    // columns' order. The amounts are those of the period, the previous period and the year
    // before.
    PeriodProductTotals tides{"1001", "Tides", 12, 15, money("112.40"), money("100"), money("80")};
    PeriodProductTotals moon{"com.example.moon", "Moon", 3, 2, money("7.5"), std::nullopt, std::nullopt};
    totals.products = {tides, moon};
    // The total is stated, not computed, so it has to agree with the two products: 12 + 3 = 15, 15
    // + 2 = 17 and 112.40 + 7.5 = 119.90. Moon has no earlier amounts, so 100 and 80 are those of
    // Tides alone.
    totals.total = {"", "", 15, 17, money("119.90"), money("100"), money("80")};
    return totals;
}
} // namespace

// Goes from the run's totals to a period and back, and checks that sort order and filter carry
// over, that a new run reads the period again and that the run's note returns.
void TestResults::periodShowsItsTotalsAndChanges()
{
    ResultsController results;
    QAbstractItemModelTester tester(&results);
    results.awakeFromNib();
    QList<Period> asked;
    // Records each question and gives the same quarter whatever is asked, so the length of asked
    // is the number of reads.
    results.setPeriodReader([&asked](const Period& period) -> Result<PeriodTotals> {
        asked << period;
        return quarter();
    });
    // Units passed as an empty map still give a UNITS column, which is why the run's totals have
    // five columns at the end of this test.
    results.AddTotals(fourProducts(), ProductUnits{});
    results.setNote(QStringLiteral("Not in the totals: 2 rows in CHF (no exchange rate)"));
    QTableView* view = results.tableView();
    view->sortByColumn(4, Qt::DescendingOrder);
    QCOMPARE(asked.size(), 0); // All is the run's totals

    const Period period{PeriodKind::Range, 202401, 202403};
    results.setPeriod(period);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.value(0).from, 202401);
    QCOMPARE(asked.value(0).to, 202403);
    QCOMPARE(results.periodPicker()->period().kind, PeriodKind::Range);
    QAbstractItemModel* shown = view->model();
    // The five columns of totals with units, and two more for the changes.
    QCOMPARE(shown->columnCount(), 7);
    QCOMPARE(shown->headerData(5, Qt::Horizontal).toString(), QStringLiteral("vs Prev."));
    QCOMPARE(shown->headerData(6, Qt::Horizontal).toString(), QStringLiteral("YoY"));
    QVERIFY(!shown->headerData(5, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
    // Still by value, highest first.
    QCOMPARE(column(shown, 0), (QStringList{"1001", "com.example.moon"}));
    QCOMPARE(column(shown, 2), (QStringList{"15", "2"}));
    QCOMPARE(column(shown, 3), (QStringList{"12", "3"}));
    const QString noBase = QStringLiteral("\u2014");
    // The expected text is built with the same PercentChange and changeText, so this checks that
    // the right pair of amounts reaches the right column: 112.40 against 100 is a rise of 12.4 %.
    // Moon has no base and gets the dash.
    QCOMPARE(column(shown, 5),
             (QStringList{ResultsController::changeText(PercentChange(money("112.40"), money("100"))), noBase}));
    QCOMPARE(column(shown, 6),
             (QStringList{ResultsController::changeText(PercentChange(money("112.40"), money("80"))), noBase}));
    QAbstractItemModel* total = results.totalView()->model();
    QCOMPARE(total->index(0, 2).data().toString(), QStringLiteral("17"));
    QCOMPARE(total->index(0, 3).data().toString(), QStringLiteral("15"));
    QCOMPARE(total->index(0, 4).data().toString(), QStringLiteral("119.90"));
    // The total's changes come from the total's own amounts, 119.90 against 100 and then 80; the
    // products' percentages are not added up.
    QCOMPARE(total->index(0, 5).data().toString(),
             ResultsController::changeText(PercentChange(money("119.90"), money("100"))));
    QCOMPARE(total->index(0, 6).data().toString(),
             ResultsController::changeText(PercentChange(money("119.90"), money("80"))));
    QCOMPARE(results.note(), QString()); // the run's note is about the run's totals

    // Filter and subtotal work the same.
    results.setFilterText(QStringLiteral("moon"));
    QCOMPARE(column(shown, 0), QStringList{"com.example.moon"});
    QCOMPARE(results.footerText(), QStringLiteral("1 of 2 products: 7.50 · all: 119.90"));
    results.setFilterText(QString());

    // A new run reads the period again; All shows the run's totals with their note.
    results.AddTotals(fourProducts(), ProductUnits{});
    QCOMPARE(asked.size(), 2);
    QCOMPARE(shown->columnCount(), 7);
    // A default-constructed Period stands for all, which needs no further read and drops the two
    // change columns.
    results.setPeriod(Period{});
    QCOMPARE(shown->columnCount(), 5);
    // The sorting by value set before the period was chosen is still in force: 120.25, 5.5, -3,
    // then the unpriced product.
    QCOMPARE(column(shown, 0), (QStringList{"999", "com.example.b", "A-long", "1002"}));
    QCOMPARE(results.note(), QStringLiteral("Not in the totals: 2 rows in CHF (no exchange rate)"));
}

// When the reader returns an Error, the table is left empty although the run's totals are loaded.
// Leaving those rows up would pass them off as the period's.
void TestResults::periodThatCannotBeReadSaysWhy()
{
    ResultsController results;
    results.awakeFromNib();
    results.setPeriodReader([](const Period&) -> Result<PeriodTotals> {
        return Error{2006, "MySQL server has gone away"};
    });
    results.AddTotals(fourProducts());
    results.setPeriod(Period{PeriodKind::Range, 202401, 202401});
    QCOMPARE(results.tableView()->model()->rowCount(), 0);
    QVERIFY2(results.note().endsWith(QStringLiteral("MySQL server has gone away")), qPrintable(results.note()));
    auto* label = results.window()->findChild<QLabel*>(QStringLiteral("noteLabel"));
    // The window is not shown, so the label's visibility is asked relative to it.
    QVERIFY(label != nullptr && label->isVisibleTo(results.window()));
}


namespace {
// Two apps: Weather with two in-app purchases (one not priced), Moon whose in-app purchase is
// all there is of it; and a product of no app. 20 rows, 35.60 in all.
TotalsTable appProducts()
{
    // The pieces are 4 + 10 + 3 + 2 + 1 = 20 and the values 8 + 20.5 + 2.10 + 5 = 35.60. One
    // purchase stands before its app and one well after it, so grouping has to gather rows that
    // are apart.
    TotalsTable totals;
    totals.header = {"IDENTIFIER", "TITLE", "PIECES", "TOT ($)"};
    totals.rows = {{"weather.pro", "Weather Pro", "4", "8.00"},
                   {"1001", "Tides", "10", "20.5"},
                   {"com.ex.weather", "Weather", "3", "2.10"},
                   {"moon.plus", "Moon Plus", "2", "5"},
                   {"weather.maps", "Maps", "1", "(null)"}};
    return totals;
}

AppGroups appGroups()
{
    AppGroups groups;
    // Maps a purchase to its app. com.ex.moon appears here and among the titles but has no row in
    // appProducts, so its heading line must be made from this data alone; 1001 is in neither and
    // stays on its own.
    groups.parentOf = {{"weather.pro", "com.ex.weather"},
                       {"weather.maps", "com.ex.weather"},
                       {"moon.plus", "com.ex.moon"}};
    groups.titles = {{"com.ex.weather", "Weather"}, {"com.ex.moon", "Moon"}};
    return groups;
}

// The first column as shown, what stands indented beneath an app marked "> ".
QStringList shownLines(const QAbstractItemModel* model)
{
    // The indent is a role of the cell and not part of its text, so the mark added here makes it
    // comparable in a plain list of strings.
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, 0);
        lines << (cell.data(ResultsModel::kIndentRole).toBool() ? QStringLiteral("> ") : QString())
                + cell.data().toString();
    }
    return lines;
}
} // namespace

// The expected lines fix the rule for groups: the app's row comes first and the subtotal last in
// either sort direction, and only the purchases between them change places.
void TestResults::groupByApp_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("lines"); // as shown, top to bottom
    QTest::addColumn<QString>("footer");
    const QStringList weather{"com.ex.weather", "> weather.pro", "> weather.maps", "> Subtotal"};
    const QStringList moon{"com.ex.moon", "> moon.plus", "> Subtotal"};
    // The first row, weather.pro, belongs to Weather, so that group takes the first place, and
    // 1001 and Moon follow as they come. Within the group the purchases keep their order too.
    QTest::newRow("where each group first comes") << -1 << Qt::AscendingOrder << QString()
                                                 << weather + QStringList{"1001"} + moon << QString();
    // Weather counts with its subtotal, 8 + 2.10 = 10.10, and not with its own 2.10, which would
    // put it below Moon's 5.00. Tides leads with 20.5.
    QTest::newRow("value descending: apps by their subtotal")
        << 3 << Qt::DescendingOrder << QString() << QStringList{"1001"} + weather + moon << QString();
    // The unpriced weather.maps is lowest and comes before weather.pro, while heading and subtotal
    // do not turn round with the order.
    QTest::newRow("value ascending: the app first, its subtotal last")
        << 3 << Qt::AscendingOrder << QString()
        << moon + QStringList{"com.ex.weather", "> weather.maps", "> weather.pro", "> Subtotal", "1001"} << QString();
    QTest::newRow("identifier")
        << 0 << Qt::AscendingOrder << QString()
        << QStringList{"1001"} + moon + QStringList{"com.ex.weather", "> weather.maps", "> weather.pro", "> Subtotal"}
        << QString();
    // The app's line is shown only to head the match. It is counted neither in the 1 of 5 nor in
    // the 8.00, and no subtotal line appears.
    QTest::newRow("an in-app purchase found beneath its app")
        << 3 << Qt::DescendingOrder << QStringLiteral("pro") << QStringList{"com.ex.weather", "> weather.pro"}
        << QStringLiteral("1 of 5 products: 8.00 · all: 35.60");
    // A match on the app itself brings in its purchases, though their identifiers do not contain
    // the text: three products, 8 + 2.10 = 10.10, the unpriced one included in the count.
    QTest::newRow("an app found with all it sells")
        << 3 << Qt::DescendingOrder << QStringLiteral("com.ex.WEATHER") << weather
        << QStringLiteral("3 of 5 products: 10.10 · all: 35.60");
    // Moon's heading has no product row behind it, so only moon.plus counts, 1 of 5.
    QTest::newRow("an app without rows of its own is no product")
        << -1 << Qt::AscendingOrder << QStringLiteral("moon") << moon
        << QStringLiteral("1 of 5 products: 5.00 · all: 35.60");
}

// Each app heads what is sold in it and their subtotal, whatever the order and the filter.
void TestResults::groupByApp()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QString, filter);
    QFETCH(QStringList, lines);
    QFETCH(QString, footer);
    ResultsController results;
    QAbstractItemModelTester tester(&results);
    results.awakeFromNib();
    int reads = 0;
    // Counts its calls, which shows that the groups are not read before grouping is switched on,
    // and that one click reads them once.
    results.setGroupsReader([&reads]() -> Result<AppGroups> {
        ++reads;
        return appGroups();
    });
    results.AddTotals(appProducts());
    QCOMPARE(reads, 0); // off unless the user ticks it
    QTableView* view = results.tableView();
    QCOMPARE(view->model()->rowCount(), 5);
    auto* box = results.window()->findChild<QCheckBox*>(QStringLiteral("groupByAppCheckBox"));
    QVERIFY(box != nullptr && !box->isChecked());
    // Clicks the real check box instead of calling setGroupByApp, so its connection to the
    // controller is covered as well.
    box->click();
    QVERIFY(results.groupByApp());
    QCOMPARE(reads, 1);
    view->sortByColumn(column, order);
    results.setFilterText(filter);

    QAbstractItemModel* shown = view->model();
    QCOMPARE(shownLines(shown), lines);
    if (filter.isEmpty()) {
        // The subtotals: the app's row and its in-app purchases; an app without rows of its
        // own shows none.
        QStringList values;
        QStringList pieces;
        for (int row = 0; row < shown->rowCount(); ++row) {
            if (shownLines(shown).value(row) == QStringLiteral("> Subtotal")) {
                // Named by its app's title.
                QVERIFY(shown->index(row, 1).data().toString() == QStringLiteral("Weather")
                        || shown->index(row, 1).data().toString() == QStringLiteral("Moon"));
                values << shown->index(row, 3).data().toString();
                pieces << shown->index(row, 2).data().toString();
                QCOMPARE(shown->index(row, 0).data(Qt::FontRole).value<QFont>().bold(), true);
            }
        }
        // The order of the groups depends on the case being run, so the subtotals are compared as
        // sorted text; that is why 10.10 stands before 5.00.
        values.sort();
        pieces.sort();
        QCOMPARE(values, (QStringList{"10.10", "5.00"}));
        // Moon has the 2 pieces of its purchase, Weather 4 + 3 + 1 = 8, the piece of the unpriced
        // Maps included.
        QCOMPARE(pieces, (QStringList{"2", "8"}));
        // The position in the expected list is also the row in the view, as the two were compared
        // above.
        const int moonRow = int(lines.indexOf(QStringLiteral("com.ex.moon")));
        QCOMPARE(shown->index(moonRow, 1).data().toString(), QStringLiteral("Moon"));
        QCOMPARE(shown->index(moonRow, 2).data().toString(), QStringLiteral("0"));
    }
    QCOMPARE(results.footerText(), footer);
    // The total stays that of every product.
    QAbstractItemModel* total = results.totalView()->model();
    // Headings and subtotals must not be summed again: the total stays at 20 pieces and 35.60,
    // grouped or filtered.
    QCOMPARE(total->index(0, 2).data().toString(), QStringLiteral("20"));
    QCOMPARE(total->index(0, 3).data().toString(), QStringLiteral("35.60"));

    // Unticked, the products stand as they came.
    box->click();
    QCOMPARE(shown->rowCount(), filter.isEmpty() ? 5 : shown->rowCount());
    QVERIFY(!shownLines(shown).join(QString()).contains(QStringLiteral(">")));
}

// Combines both readers: the subtotal line of an app has to add up units, pieces, value and the
// amounts of both earlier periods before any change can be worked out.
void TestResults::groupByAppInAPeriod()
{
    ResultsController results;
    QAbstractItemModelTester tester(&results);
    results.awakeFromNib();
    results.setGroupsReader([]() -> Result<AppGroups> { return appGroups(); });
    results.setPeriodReader([](const Period& period) -> Result<PeriodTotals> {
        PeriodTotals totals;
        totals.period = period;
        totals.previous = {PeriodKind::Range, 202312, 202312};
        totals.yearBefore = {PeriodKind::Range, 202301, 202301};
        totals.currency = "USD";
        // The period's rows come in another order than the run's. Previous amounts are 10 + 1 + 5
        // = 16 and the year before has only Weather's 2, in agreement with the total below.
        totals.products = {{"1001", "Tides", 10, 12, money("20.5"), money("10"), std::nullopt},
                           {"com.ex.weather", "Weather", 3, 3, money("2.10"), money("1"), money("2")},
                           {"moon.plus", "Moon Plus", 2, 2, money("5"), std::nullopt, std::nullopt},
                           {"weather.maps", "Maps", 1, 1, std::nullopt, std::nullopt, std::nullopt},
                           {"weather.pro", "Weather Pro", 4, 4, money("8"), money("5"), std::nullopt}};
        totals.total = {"", "", 20, 22, money("35.60"), money("16"), money("2")};
        return totals;
    });
    results.AddTotals(appProducts(), ProductUnits{});
    // Grouping is switched on before the period is chosen, so it has to carry over to rows that
    // arrive later from the other reader.
    results.setGroupByApp(true);
    results.setPeriod(Period{PeriodKind::Range, 202401, 202401});
    QTableView* view = results.tableView();
    view->sortByColumn(4, Qt::DescendingOrder);
    QAbstractItemModel* shown = view->model();
    QCOMPARE(shownLines(shown), (QStringList{"1001", "com.ex.weather", "> weather.pro", "> weather.maps",
                                             "> Subtotal", "com.ex.moon", "> moon.plus", "> Subtotal"}));
    // Weather's subtotal: units, rows, value and both changes of the app and its purchases.
    QCOMPARE(shown->index(4, 1).data().toString(), QStringLiteral("Weather"));
    // Units and pieces are both 3 + 1 + 4 = 8 for the app and its two purchases.
    QCOMPARE(shown->index(4, 2).data().toString(), QStringLiteral("8"));
    QCOMPARE(shown->index(4, 3).data().toString(), QStringLiteral("8"));
    QCOMPARE(shown->index(4, 4).data().toString(), QStringLiteral("10.10"));
    // The percentage is taken from summed amounts, 10.10 against 1 + 5 = 6, and not from the
    // lines' own percentages. Maps has no amounts and adds nothing.
    QCOMPARE(shown->index(4, 5).data().toString(),
             ResultsController::changeText(PercentChange(money("10.10"), money("6"))));
    // Only the app itself has an amount for the year before, so the base is 2, while the value is
    // still that of the whole group.
    QCOMPARE(shown->index(4, 6).data().toString(),
             ResultsController::changeText(PercentChange(money("10.10"), money("2"))));
    // Moon has no rows and nothing to compare with.
    QCOMPARE(shown->index(7, 4).data().toString(), QStringLiteral("5.00"));
    QCOMPARE(shown->index(7, 5).data().toString(), QStringLiteral("\u2014"));
    // vs Prev. sorts the apps by their subtotal's change too: Weather +68 %, Tides +105 %.
    view->sortByColumn(5, Qt::DescendingOrder);
    QCOMPARE(shownLines(shown).mid(0, 2), (QStringList{"1001", "com.ex.weather"}));
    QAbstractItemModel* total = results.totalView()->model();
    QCOMPARE(total->index(0, 4).data().toString(), QStringLiteral("35.60"));
    QCOMPARE(total->index(0, 2).data().toString(), QStringLiteral("22"));
}

// Export and Copy of everything stay the rows as they came; a reader that fails leaves them
// ungrouped and says why.
void TestResults::groupByAppKeepsCsvAndTotalsFlat()
{
    ResultsController results;
    results.awakeFromNib();
    results.AddTotals(appProducts());
    // Taken before grouping is switched on, as the measure for the export afterwards.
    const QByteArray flat = results.csv();
    bool fails = false;
    // Looks at fails on every call, so the same reader can be made to fail and recover later in
    // the test.
    results.setGroupsReader([&fails]() -> Result<AppGroups> {
        if (fails)
            return Error{2006, "MySQL server has gone away"};
        return appGroups();
    });
    results.setGroupByApp(true);
    // Five products, one heading for Moon, which has no row of its own, and two subtotals make
    // eight. Weather's heading is its own product row.
    QCOMPARE(results.tableView()->model()->rowCount(), 8);
    QCOMPARE(results.csv(), flat);
    QVERIFY(!flat.contains("Subtotal"));
    QCOMPARE(results.note(), QString());

    fails = true;
    // A new load reads the groups again while grouping is on, and this time the read fails: the
    // products remain, ungrouped, and the note carries the reader's message.
    results.AddTotals(appProducts());
    QCOMPARE(results.tableView()->model()->rowCount(), 5);
    QVERIFY2(results.note().endsWith(QStringLiteral("MySQL server has gone away")), qPrintable(results.note()));
    fails = false;
    // Switching grouping off and on again makes the controller ask the reader once more; the
    // successful read then clears the note.
    results.setGroupByApp(false);
    results.setGroupByApp(true);
    QCOMPARE(results.note(), QString());
}

// Builds the application object that widgets and clipboard need before the tests run. The moc
// include below it is needed because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(TestResults)
#include "TestResults.moc"
