#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <optional>

// The exchange panel's table: a row per listed currency with its code, its rate in US dollars
// per unit and its quote URL. A row keeps its rate as a number and the text its cell shows
// (the rate written with six decimals, a fetched quote, or the text typed); only the rate
// can be edited, and a typed rate must read as one in the user's locale.
class CurrencyRatesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // A row's cells; each column shows the cell of its own index.
    enum Column : int { kCode = 0, kRate = 1, kUrl = 2, kColumns = 3 };

    explicit CurrencyRatesModel(QObject* parent = nullptr);

    // Lists a currency; without a rate (none given, or 0) its rate cell is empty. A missing
    // code or URL shows as "(null)".
    void appendRate(const char* code, std::optional<double> rate, const char* url);
    void clearRates();
    bool listsCurrency(const QString& code) const;
    // The rate of the first row of the currency; 0 when none is listed or it has no rate.
    double rateOf(const QString& code) const;
    // Every row's currency code, in order.
    QStringList codes() const;
    // Why the first rate the currency table cannot hold cannot be saved ("EUR 1e-300: …");
    // empty when every rate can be.
    QString unstorableRate() const;
    // The rate cell takes a fetched quote; the rate is the number it starts with.
    void setQuotedRate(int row, const QString& text);
    // Every row of the currency shows rate as stored in the currency table; false when none
    // lists it.
    bool setStoredRate(const QString& code, double rate);

    // The text a cell shows: the code, the rate (as read, typed or fetched) or the quote URL.
    QString cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes a rate typed in the user's locale, or an emptied cell as no rate; refuses anything
    // else (false, typedRateRefused).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A typed rate was refused: the row and why.
    void typedRateRefused(int row, const QString& problem);
    // A typed rate (or an emptied cell) was taken.
    void rateTyped(int row);

private:
    struct Rate
    {
        QString code;
        std::optional<double> value; // none: no rate
        QString text;                // what the rate cell shows
        QString url;
    };

    // The rate cell takes text typed in the user's locale and the rate it reads as.
    void setTypedRate(int row, const QString& text, std::optional<double> value);

    QList<Rate> exchangesArr;
};
