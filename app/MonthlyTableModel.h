#pragma once

#include "MonthlyTable.h"

#include <QAbstractTableModel>
#include <QStringList>

// The month × product table as the Revenue window's Table tab shows it: a row per month and a
// column per product, then a Total column and a Total row. Amounts are shown in the user's
// locale to two decimals; the product headers carry the whole label as a tooltip.
class MonthlyTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit MonthlyTableModel(QObject* parent = nullptr);

    // labels: one per product of table, in its order.
    void setTable(const MonthlyTable& table, const QStringList& labels);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    double amount(int row, int column) const;

    MonthlyTable m_table;
    QStringList m_labels;
};
