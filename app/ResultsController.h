#pragma once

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
    // The same from the totals as values: the header row, a row per product, the total row.
    void AddTotals(const TotalsTable& totals);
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
    QString cell(int row, int column) const { return resultsArr->cell(row, column); }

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

public slots:
    void exportResults(); // File > Export Results…
    void copySelection(); // Edit > Copy

signals:
    void hasRowsChanged(bool hasRows);
    void hasSelectionChanged(bool hasSelection);

private:
    class SortedRows;

    // Replaces every row by rows (of columns cells) and the total row of pieces and value, then
    // refreshes.
    void showRows(const QList<QStringList>& rows, int columns, std::int64_t pieces,
                  const ExactDecimal& value);
    int piecesColumn() const { return resultsArr->piecesColumn(); }
    int valueColumn() const { return resultsArr->valueColumn(); }
    // The value column shows money, wherever it is.
    void placeMoneyDelegate();
    // Identifier and title start at most kTextColumnChars wide; the total follows the widths.
    void sizeColumns();
    // Every row as Copy and CSV give it.
    std::vector<std::vector<std::string>> plainRows() const;
    // The window's parts, made once.
    void setUpTables();
    void setUpFilter();

    ResultsModel* resultsArr;       // the results list, a child
    SortedRows* m_sorted = nullptr; // a child
    QStyledItemDelegate* m_moneyDelegate = nullptr;
    QString m_note;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Ui::ResultsWindow> m_ui;
    ExportChooser m_exportChooser;
};
