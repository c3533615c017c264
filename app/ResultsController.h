#pragma once

#include "AppGroups.h"
#include "PeriodTotals.h"
#include "ProductUnits.h"
#include "ResultsModel.h"
#include "Totals.h"

#include <QIdentityProxyModel>
#include <QStyledItemDelegate>
#include <QLocale>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PeriodPicker;
class QLabel;
class QSortFilterProxyModel;
class QTableView;
class QWidget;
namespace Ui {
class ResultsWindow;
}

// The results window: one row per line of the totals text and the total row last. The window
// shows the product rows sorted and filtered, and the total row under them. The controller is
// the data source of its tables: it passes on the rows of its results list.
class ResultsController : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit ResultsController(QObject* parent = nullptr);
    ~ResultsController() override;

    // Sets up the window (at start, with the main window); its table shows this model. With an
    // owner the window belongs to it: it stays above the owner and is no task of its own.
    void awakeFromNib(QWidget* owner = nullptr);
    // Replaces every row by those of the totals text and the total row, then refreshes.
    void AddFromString(const QString& totals);
    // The same from the totals as values: the header row, a row per product, the total row;
    // with units, a Units column before PIECES. In a period's view the period is read again.
    void AddTotals(const TotalsTable& totals, const std::optional<ProductUnits>& units = std::nullopt);
    // Selects the first row, when there is one.
    void reloadMyData();
    void ClearTableView();
    // The line under the table (rows left out of the totals); empty hides it.
    void setNote(const QString& note);
    QString note() const { return m_note; }
    QWidget* window() const { return m_window.get(); }
    // The product rows, through sortedRows().
    QTableView* tableView() const;
    // The total row alone, under the product rows.
    QTableView* totalView() const;
    // The product rows as shown: sorted by the chosen column, filtered, without the header line
    // and the total row.
    QSortFilterProxyModel* sortedRows() const;
    // Shows only the products whose identifier or title holds text (any case); empty shows all.
    void setFilterText(const QString& text);
    // Under the total row while a filter is set: "3 of 45 products: 104.22 · all: 572.59".
    QString footerText() const;
    QLabel* footerLabel() const;
    // A server's text by the totals' own columns (identifier, [title,] pieces, value).
    QString cell(int row, int column) const { return resultsArr->cell(row, column); }
    const ResultsModel* results() const { return resultsArr; }

    // The period shown: All (every month, the totals of the run), or a period's totals with
    // their changes, asked of reader (the owner of the database).
    using PeriodReader = std::function<Result<PeriodTotals>(const Period& period)>;
    void setPeriodReader(PeriodReader reader) { m_periodReader = std::move(reader); }
    PeriodPicker* periodPicker() const;
    // Group by App: each app's row with what is sold in it beneath and their subtotal, the
    // apps and products as reader says (the owner of the database). Off until the user ticks
    // it; with rememberOrder(), kept from one start to the next.
    using GroupsReader = std::function<Result<AppGroups>()>;
    void setGroupsReader(GroupsReader reader) { m_groupsReader = std::move(reader); }
    bool groupByApp() const { return m_groupByApp; }
    void setGroupByApp(bool grouped);
    // Chooses period in the picker and shows it.
    void setPeriod(const Period& period);
    // Reads the chosen period again (after a run or a change of rates); All shows the run's totals.
    void showPeriod();
    // The order chosen by a column's header is kept through every new set of rows (a run,
    // Recalculate, another period); with this, also from one start to the next.
    void rememberOrder();

    // Row 0 is the totals text's header line ("IDENTIFIER PIECES TOT ($)", with the totals as
    // values "IDENTIFIER TITLE PIECES TOT ($)"): the window shows it as the table's header
    // instead of as a row.
    bool hasHeaderLine() const;
    // Shows the window; a hidden one first moves beside anchor (right, else left), on screen.
    void showBeside(QWidget* anchor);
    // Where a window of size frames beside anchor: to its right, else its left, always inside
    // available.
    static QRect placeBeside(const QRect& anchor, const QSize& size, const QRect& available);
    // A dollar value as the window shows it: two decimals, the locale's thousands separators;
    // "not priced" for a sum of rows none of which has a rate ("(null)"). Other text that is not
    // a number is shown as it is.
    static QString moneyText(const QString& value, const QLocale& locale = QLocale())
    {
        return ResultsModel::moneyText(value, locale);
    }
    // A value as Copy and CSV give it: two decimals, C locale, no grouping ("12.50"); empty
    // when not priced; other text as it is.
    static QString plainMoney(const QString& value) { return ResultsModel::plainMoney(value); }

    // Every row as CSV (RFC 4180: quoted where needed, CRLF line ends), UTF-8, values as
    // plainMoney gives them.
    QByteArray csv() const;
    // False with the reason in error when the file could not be written whole.
    bool writeCsv(const QString& path, QString* error = nullptr) const;
    // The selected rows in the order shown, cells separated by tabs, one line each, values as
    // plainMoney gives them.
    QString selectedRowsText() const;

    // Asks for the export file; empty when cancelled. Tests set their own; nullptr restores
    // the file dialog.
    using ExportChooser = std::function<QString(QWidget* parent)>;
    void setExportChooser(ExportChooser chooser) { m_exportChooser = std::move(chooser); }

    static QString shownHeader(const QString& word) { return ResultsModel::shownHeader(word); }
    // A change as the window shows it: "+12.4 %", "—" when there is no base.
    static QString changeText(const std::optional<double>& change, const QLocale& locale = QLocale())
    {
        return ResultsModel::changeText(change, locale);
    }

public slots:
    void exportResults(); // File > Export Results…
    void copySelection(); // Edit > Copy

signals:
    void hasRowsChanged(bool hasRows);
    void hasSelectionChanged(bool hasSelection);

private:
    class SortedRows;

    // Replaces every row by those of table, then refreshes, keeping the chosen order.
    void showTable(const ResultsModel::Table& table);
    // The period's totals as the list shows them.
    ResultsModel::Table periodTable(const PeriodTotals& totals) const;
    int piecesColumn() const { return resultsArr->piecesColumn(); }
    int valueColumn() const { return resultsArr->valueColumn(); }
    // The value column shows money, wherever it is.
    void placeMoneyDelegate();
    // The numbers as wide as they need, the title taking the rest; the total follows the widths.
    void sizeColumns();
    // The identifier as wide as its texts, yet never pushing the numbers out of the view.
    void fitIdentifierColumn();
    void updateFooter();
    // The chosen order's column by what it holds ("value"), so that it survives other columns.
    QString columnKey(int column) const;
    int columnOfKey(const QString& key) const;
    void applyOrder();
    // Shows note under the table: the run's, or the period's.
    void showNote(const QString& note);
    // Every row as Copy and CSV give it.
    std::vector<std::vector<std::string>> plainRows() const;
    // The window's parts, made once.
    void setUpTables();
    void setUpFilter();

    class ViewportWatch;

    ResultsModel* resultsArr;       // the results list, a child
    SortedRows* m_sorted = nullptr; // a child
    ResultsModel::Table m_allTable; // the run's totals, shown for All
    PeriodReader m_periodReader;
    GroupsReader m_groupsReader;
    bool m_groupByApp = false;
    QString m_groupsProblem; // why the rows are not grouped, when they could not be
    QString m_runNote;
    int m_identifierWidth = 0; // the identifiers' own width
    QString m_sortKey;         // empty: the server's order
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_applyingOrder = false;
    bool m_remembersOrder = false;
    QStyledItemDelegate* m_moneyDelegate = nullptr;
    QStyledItemDelegate* m_indentDelegate = nullptr;
    QString m_note;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Ui::ResultsWindow> m_ui;
    ExportChooser m_exportChooser;
};
