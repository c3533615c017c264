#pragma once

#include "DailySales.h"

#include <QAbstractTableModel>

#include <vector>

// The Estimates vs. Paid table: for each fiscal month that has both, a row per proceeds
// currency (the daily estimates summed, what the financial reports paid, both in the base
// currency, and the difference), then the month's total in the base currency.
class EstimatesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int { kMonth, kCurrency, kEstimated, kPaid, kEstimatedBase, kPaidBase, kDifference, kColumns };

    explicit EstimatesModel(QObject* parent = nullptr);

    void setEstimates(EstimatesBesidePaid estimates);
    const EstimatesBesidePaid& estimates() const { return m_estimates; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // A line of the view: a currency of a month, or the month's total.
    struct Line
    {
        std::size_t month = 0;
        int currency = -1; // index into the month's currencies; -1 for its total
    };
    const EstimateLine& estimateLine(const Line& line) const;
    QString cell(const Line& line, int column) const;

    EstimatesBesidePaid m_estimates;
    std::vector<Line> m_lines;
};
