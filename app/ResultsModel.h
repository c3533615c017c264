#pragma once

#include "AppGroups.h"
#include "ExactDecimal.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QList>
#include <QLocale>
#include <QStringList>

#include <cstdint>
#include <optional>

// The results list: a row per line of the totals (their header line first, when there is one)
// and the total row last. Each row keeps the server's texts, shown, copied and exported as they
// came, and the numbers behind them, which sorting compares. Beside the texts a row may have
// its units (shown before PIECES) and, for a period, its changes (shown after the value); Copy
// and CSV give the texts' columns only.
class ResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // What a row has beyond the server's texts.
    struct Figures
    {
        std::optional<long long> units;    // net units sold
        std::optional<double> previous;    // change in percent against the period before
        std::optional<double> yearBefore;  // against the same months a year before
        // The values the changes compare with, which an app's subtotal sums.
        std::optional<ExactDecimal> previousValue;
        std::optional<ExactDecimal> yearBeforeValue;
    };
    // What a row is in a list grouped by app.
    enum class Line {
        product,  // a product of no app with in-app purchases, the header line, the total row
        app,      // an app with its in-app purchases beneath
        inApp,    // a product sold in the app above it
        subtotal, // the app and its in-app purchases
    };
    struct Row
    {
        QStringList cells; // the server's texts
        // Per text column (identifier, title): the number a cell of digits holds.
        QList<std::optional<qulonglong>> wholes;
        std::optional<std::int64_t> pieces; // none when the count is no number ("many")
        std::optional<ExactDecimal> value;  // none when not priced or no number
        Figures figures;
        Line line = Line::product;
        int group = -1;     // grouped: the row of the group's app (or of the product itself)
        int flat = -1;      // the row's place in the table as given; -1 for one grouping added
    };
    // What the list shows: rows of columns texts (the header line first, when there is one),
    // each with its figures (figures may be shorter than rows), and the total row's.
    struct Table
    {
        QList<QStringList> rows;
        QList<Figures> figures;
        int columns = 3;
        bool units = false;   // a Units column before PIECES
        bool changes = false; // the two change columns after the value
        std::int64_t pieces = 0;
        ExactDecimal value;
        Figures total;
        QString previousTip;   // the change columns' header tooltips
        QString yearBeforeTip;
    };

    // True for the identifier of what stands indented beneath an app (its in-app purchases,
    // their subtotal).
    static constexpr int kIndentRole = Qt::UserRole + 1;

    explicit ResultsModel(QObject* parent = nullptr);

    // With groups, each app is followed by what is sold in it and their subtotal; the header
    // line and the total row stay where they are, and the total is the table's.
    void setTable(const Table& table, const AppGroups* groups = nullptr);
    // Replaces every row by rows (of columns cells) and the total row of pieces and value.
    void setRows(const QList<QStringList>& rows, int columns, std::int64_t pieces,
                 const ExactDecimal& value);
    void clear();

    // A server's text by the texts' own columns (identifier, [title,] pieces, value).
    QString cell(int row, int column) const;
    // Row 0 is the totals' header line ("IDENTIFIER PIECES TOT ($)"): a first row with neither
    // a count nor a value, of more than the total row.
    bool hasHeaderLine() const { return m_headerLine; }
    // The identifier and title: the columns before the numbers, shown and in the texts alike.
    int textColumns() const { return m_columns - 2; }
    // The columns as shown; -1 for one not shown.
    int unitsColumn() const { return m_units ? textColumns() : -1; }
    int piecesColumn() const { return textColumns() + (m_units ? 1 : 0); }
    int valueColumn() const { return piecesColumn() + 1; }
    int previousColumn() const { return m_changes ? valueColumn() + 1 : -1; }
    int yearBeforeColumn() const { return m_changes ? valueColumn() + 2 : -1; }
    bool isTotalRow(int row) const { return row == rowCount() - 1; }
    const Row& row(int row) const { return m_rows.at(row); }
    // Whether the rows are grouped by app (and some app has in-app purchases among them).
    bool grouped() const { return m_grouped; }
    // A row of the table as given (a product, not an app or a subtotal grouping added).
    bool isProduct(int row) const;
    int productCount() const;
    // The subtotal row of the group whose app is at row; -1 when it has none.
    int subtotalOf(int group) const;
    // The rows as given, in their order: the header line, the products, the total row.
    QList<int> flatRows() const;
    // Whether row left comes before row right by column: counts and values as numbers, what is
    // no number (not priced, "many") below every number; identifiers and titles of digits in
    // their numbers' order, before the others, which go in any case.
    bool lessThan(int left, int right, int column) const;
    // A row's cells with the value as plainMoney gives it (not in the header line).
    QStringList plainRow(int row) const;
    // A change as the window shows it: "+12.4 %", "-3.0 %" with the locale's signs and decimal
    // point; "—" when there is no base to compare with.
    static QString changeText(const std::optional<double>& change, const QLocale& locale = QLocale());

    // A dollar value as the window shows it: two decimals, the locale's thousands separators;
    // "not priced" for "(null)"; other text that is not a number as it is.
    static QString moneyText(const QString& value, const QLocale& locale = QLocale());
    // A value as Copy and CSV give it: two decimals, C locale, no grouping; empty when not
    // priced; other text as it is.
    static QString plainMoney(const QString& value);
    // The totals' own header words in the user's language.
    static QString shownHeader(const QString& word);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Row typedRow(const QStringList& cells) const;
    void groupRows(const AppGroups& groups);
    // The subtotal of summed (an app and what is sold in it), named by app.
    Row subtotalRow(const QList<Row>& summed, const Row& app) const;
    bool lessThanText(int left, int right, int column) const;
    QVariant display(int row, int column) const;

    QList<Row> m_rows;
    int m_columns = 3;
    bool m_units = false;
    bool m_changes = false;
    QString m_previousTip;
    QString m_yearBeforeTip;
    bool m_headerLine = false;
    bool m_grouped = false;
    QCollator m_collator;
};
