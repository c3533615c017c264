#pragma once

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
// came, and the numbers behind them, which sorting compares.
class ResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Row
    {
        QStringList cells; // the server's texts
        // Per text column (identifier, title): the number a cell of digits holds.
        QList<std::optional<qulonglong>> wholes;
        std::optional<std::int64_t> pieces; // none when the count is no number ("many")
        std::optional<ExactDecimal> value;  // none when not priced or no number
    };

    explicit ResultsModel(QObject* parent = nullptr);

    // Replaces every row by rows (of columns cells) and the total row of pieces and value.
    void setRows(const QList<QStringList>& rows, int columns, std::int64_t pieces,
                 const ExactDecimal& value);
    void clear();

    QString cell(int row, int column) const;
    // Row 0 is the totals' header line ("IDENTIFIER PIECES TOT ($)"): a first row with neither
    // a count nor a value, of more than the total row.
    bool hasHeaderLine() const { return m_headerLine; }
    int piecesColumn() const { return m_columns - 2; }
    int valueColumn() const { return m_columns - 1; }
    bool isTotalRow(int row) const { return row == rowCount() - 1; }
    // Whether row left comes before row right by column: counts and values as numbers, what is
    // no number (not priced, "many") below every number; identifiers and titles of digits in
    // their numbers' order, before the others, which go in any case.
    bool lessThan(int left, int right, int column) const;
    // A row's cells with the value as plainMoney gives it (not in the header line).
    QStringList plainRow(int row) const;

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
    bool lessThanText(int left, int right, int column) const;

    QList<Row> m_rows;
    int m_columns = 3;
    bool m_headerLine = false;
    QCollator m_collator;
};
