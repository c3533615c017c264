#pragma once

#include "RateBook.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

// The month rates as a table: a row per month, a column per currency, each cell the month's
// own rate in the base currency (empty when the month has none). Cells can be edited; the
// edited ones are kept apart until they are stored as typed by hand.
class MonthlyRatesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit MonthlyRatesModel(QObject* parent = nullptr);

    // Lists every month and currency of the stored rates and of the revenue sums (the base is
    // no column: its rate is 1). Edits not stored are dropped.
    void setRates(const RateBook& book, const QStringList& months, const QStringList& currencies);
    // The edited cells as rates, in month and currency order.
    std::vector<MonthlyRate> editedRates() const;
    bool hasEdits() const { return !m_edits.empty(); }
    // The stored rate of a cell and its source ("ecb", "payment", "manual"); rate 0 for none.
    RateBook::Choice storedRate(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes a rate in the user's locale; refuses (false) what is not a positive finite number.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A typed rate was refused: the text, the cell's currency and month, and why.
    void rateRefused(const QString& text, const QString& currency, const QString& month,
                     const QString& problem);
    void edited();

private:
    RateBook m_book;
    QStringList m_months;
    QStringList m_currencies;
    std::map<std::pair<int, int>, double> m_edits; // (row, column) → rate typed
};
