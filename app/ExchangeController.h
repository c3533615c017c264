#pragma once

#include "RateSources.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class MonthlyRatesModel;
namespace Ui {
class ExchangeRates;
}

// The exchange-rate panel: its window, its table of currency, rate and quote URL (the
// controller is the table's model), the rates read from the currency table and saved back.
// Only the rate can be edited; an edit shows the message and enables Save until the next Save.
class ExchangeController : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ExchangeController(QObject* parent = nullptr);
    ~ExchangeController() override;

    // Builds the panel as a window of owner (above it, going with it) and connects it.
    void awakeFromNib(QWidget* owner);
    // Connects the panel's controls once the panel is set up. fetchStatus, when given, tells
    // what a quote fetch is doing and why one brought nothing.
    void awakeFromNib(QTableView* table, QLabel* message, QPushButton* saveButton,
                      QLabel* fetchStatus = nullptr);
    // The panel built by awakeFromNib(owner); null before.
    QWidget* window() const { return m_window.get(); }
    void setVisibleBtnsAndMsg(bool visible);

    // Lists AUD, CAD, EUR, JPY and GBP with their rates in the currency table, then the others.
    void FillExchangeTableview();
    // Lists, after the five, every other currency in the database not listed yet.
    void addOtherCurrencyRows();
    // After connecting again: the rows are read afresh from the database now reached.
    void reloadFromDatabase();

    // Pricing by month in base (empty: off): the panel then shows the month rates of
    // monthly_rates, and Fetch ECB Rates… reads ecbRatesUrl.
    void setMonthlyPricing(const QString& base, const QUrl& ecbRatesUrl);
    bool monthlyPricing() const { return !m_base.isEmpty(); }
    MonthlyRatesModel* monthlyRates() const { return m_monthlyRates; }
    // Rereads the month rates when no edit waits for Save.
    void refreshMonthlyRates();
    // Reads a file of payment rates and stores them; an alert says why a file was refused
    // (nothing is stored then). True when stored.
    bool importPaymentRates(const QString& path);
    // Downloads ecbRatesUrl with a progress dialog and stores the month means as 'ecb' rates;
    // an alert says why nothing was stored. True when stored.
    bool fetchEcbRates();
    // How long a download may stay silent before it is given up, in milliseconds.
    void setDownloadSilence(int milliseconds) { m_downloadSilenceMs = milliseconds; }

    // The rate of the first row of the currency; 0 when none is listed or it has no rate.
    double floatForCurrency(const char* code) const;
    // Why the first rate the currency table cannot hold cannot be saved ("EUR 1e-300: …");
    // empty when every rate can be.
    QString unstorableRate() const;
    // Lists a currency; without a rate (none given, or 0) its rate cell is empty.
    void AddRow(const char* code, std::optional<double> rate, const char* url);
    // The quote URL of a currency: http://HOST/d/quotes.csv?s=<CODE>USD=X&f=sl1d1t1ba&e=.csv
    static QString quoteUrl(const QString& code);
    // The quote host: $CORVANE_QUOTE_HOST ("host" or "host:port"), else localhost:8765.
    static QString quoteHost();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The text a cell shows: the code, the rate (as read, typed or fetched) or the quote URL.
    QString cell(int row, int column) const;

public slots:
    void doubleClick2();
    // Stores every listed rate, updated or added; a currency without a rate is taken out of
    // the currency table (unpriced, not priced at 0) and the panel says so. With pricing by
    // month, stores the edited month rates as typed by hand.
    void saveCurrencyInDB();

signals:
    // The rates in the currency table changed.
    void ratesSaved();
    // A typed rate was refused, with the reason (also shown under the table).
    void rateRefused(const QString& reason);

private:
    struct Rate
    {
        QString code;
        std::optional<double> value; // none: no rate
        QString text;                // what the rate cell shows
        QString url;
    };

    // A double-click starts an edit on the rate; on the other cells it fetches a quote.
    void onDoubleClicked(const QModelIndex& index);
    // The rate cell takes a fetched quote; the rate is the number it starts with.
    void setRateText(int row, const QString& text);
    // The rate cell takes text typed in the user's locale and the rate it reads as.
    void setTypedRate(int row, const QString& text, std::optional<double> value);

    QList<Rate> exchangesArr;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Ui::ExchangeRates> m_ui;
    QTableView* exchgTv = nullptr;
    QLabel* msg = nullptr;
    QPushButton* saveBtn = nullptr;
    QLabel* m_fetchStatus = nullptr;

    void reloadMonthlyRates();
    // Stores rates read from a source, or tells why they could not be; true when stored.
    bool storeRates(const std::vector<MonthlyRate>& rates, const char* source,
                    const QString& what);
    QString m_base;
    QUrl m_ecbRatesUrl;
    int m_downloadSilenceMs;
    MonthlyRatesModel* m_monthlyRates = nullptr; // a child
};
