#pragma once

#include "CurrencyRatesModel.h"
#include "RateSources.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class MonthlyRatesModel;
struct CurrencySaveOutcome;
namespace Ui {
class ExchangeRates;
}

// The exchange-rate panel: its window, its table of currency, rate and quote URL, the rates
// read from the currency table and saved back. The controller is its table's data source: it
// is the table's model (CurrencyRatesModel holds the rows and answers the view) and adds the
// window, the actions and their calls of the core. Only the rate can be edited; an edit shows
// the message and enables Save until the next Save.
class ExchangeController : public CurrencyRatesModel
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
    // monthly_rates. Fetch ECB Rates… reads ecbRatesUrl in either mode.
    void setMonthlyPricing(const QString& base, const QUrl& ecbRatesUrl);
    bool monthlyPricing() const { return !m_base.isEmpty(); }
    MonthlyRatesModel* monthlyRates() const { return m_monthlyRates; }
    // Rereads the month rates when no edit waits for Save.
    void refreshMonthlyRates();
    // Reads a file of payment rates and stores them; an alert says why a file was refused
    // (nothing is stored then). True when stored; the line under the table then says what was
    // stored ("payments.csv: 900 rates for Jan 2023 … Dec 2024, 7 currencies stored.").
    bool importPaymentRates(const QString& path);
    // What the last importPaymentRates() stored, as the line under the table says it.
    QString paymentRatesStored() const { return m_paymentRatesStored; }
    // Downloads ecbRatesUrl with a progress dialog whose Stop ends it. By month, stores the
    // month means as 'ecb' rates; otherwise the newest day's rates crossed to US dollars into
    // the currency table for every currency the ECB publishes, shown in the panel, and the line
    // under the table says what was stored. Why nothing was stored: an alert, but for a
    // download that failed without pricing by month, which the line under the table tells.
    // True when stored; false also when stopped.
    bool fetchEcbRates();
    // Why the last fetchEcbRates() stored nothing, as told to the user; empty when it stored
    // or was stopped.
    QString ecbFetchProblem() const { return m_ecbProblem; }
    // How long a download may stay silent before it is given up, in milliseconds.
    void setDownloadSilence(int milliseconds) { m_downloadSilenceMs = milliseconds; }

    // The rate of the first row of the currency; 0 when none is listed or it has no rate.
    double floatForCurrency(const char* code) const;
    // Lists a currency; without a rate (none given, or 0) its rate cell is empty.
    void AddRow(const char* code, std::optional<double> rate, const char* url);
    // The quote URL of a currency: http://HOST/d/quotes.csv?s=<CODE>USD=X&f=sl1d1t1ba&e=.csv
    static QString quoteUrl(const QString& code);
    // The quote host: $CORVANE_QUOTE_HOST ("host" or "host:port"), else localhost:8765.
    static QString quoteHost();

public slots:
    void doubleClick2();
    // Stores every listed rate, updated or added; a currency without a rate is taken out of
    // the currency table (unpriced, not priced at 0) and the panel says so, or says that the
    // server kept its stored rate. With pricing by month, stores the edited month rates as
    // typed by hand.
    void saveCurrencyInDB();

protected:
    // Closing the panel (Escape, Ctrl+W, its close box) with typed rates not saved asks first.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The rates in the currency table changed.
    void ratesSaved();
    // A typed rate was refused, with the reason (also shown under the table).
    void rateRefused(const QString& reason);

private:
    // A double-click starts an edit on the rate; on the other cells it fetches a quote.
    void onDoubleClicked(const QModelIndex& index);
    // A typed rate refused or taken: the status line says so, the log keeps the row.
    void onTypedRateRefused(int row, const QString& problem);
    void onRateTyped(int row);
    // Shows text in the status line under the table (when the panel has one).
    void showStatus(const QString& text);
    // Tells what a Save of the currency table's rates did: an alert for rates not stored, the
    // status line for currencies left without a rate and rates the server did not take out.
    void tellSaved(const CurrencySaveOutcome& saved);
    // Rates typed and not saved: Save, Discard (the stored rates shown again) or Cancel. True
    // when the panel may close.
    bool mayCloseWithEdits();

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Ui::ExchangeRates> m_ui;
    QTableView* exchgTv = nullptr;
    QLabel* msg = nullptr;
    QPushButton* saveBtn = nullptr;
    QLabel* m_fetchStatus = nullptr;

    void reloadMonthlyRates();
    // The ECB's file, or nothing when the download was stopped or failed (then told).
    std::optional<QByteArray> downloadEcbRates();
    bool storeEcbMonthMeans(const QByteArray& bytes);
    bool storeEcbDollarRates(const QByteArray& bytes);
    // Tells the user why the ECB's rates were not stored: in an alert, or under the table.
    void tellEcbProblem(const QString& text, bool alert);
    // Stores rates read from a source, or tells why they could not be; true when stored.
    bool storeRates(const std::vector<MonthlyRate>& rates, const char* source,
                    const QString& what);
    QString m_base;
    QUrl m_ecbRatesUrl;
    QString m_ecbProblem;
    QString m_paymentRatesStored;
    int m_downloadSilenceMs;
    MonthlyRatesModel* m_monthlyRates = nullptr; // a child
};
