#pragma once

#include "MonthlyMoney.h"

#include <QAbstractTableModel>

#include <vector>

// The By Currency table: for each month, a row per currency (units, the amount in that
// currency, the rate used and its source, the amount in the base), then the month's total in
// the base.
class CurrencyTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int { kMonth, kCurrency, kUnits, kAmount, kRate, kSource, kAmountBase, kColumns };

    explicit CurrencyTableModel(QObject* parent = nullptr);

    void setTable(CurrencyTable table);
    const CurrencyTable& table() const { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // A line of the view: a row of the table, or the total of a month.
    struct Line
    {
        int row = -1;   // index into m_table.rows; -1 for a month's total
        int month = 0;  // index into m_table.months
    };
    QString cell(const Line& line, int column) const;

    CurrencyTable m_table;
    std::vector<Line> m_lines;
};
