/*
 * Runs the exchange-rate panel: it builds the window, fills the table, and moves rates between
 * what the user types, the quote service, the ECB's file, payment-rate files and the database. The
 * controller is itself the table's model for the plain currency table; once a base currency is
 * set, a month-by-month model takes its place, and most actions branch on monthlyPricing(). The
 * enabled state of the Save button is the shared mark of unsaved typing, read by the shortcut and
 * by the question on closing. Typing and quotes change only the panel until a Save, while an ECB
 * fetch or a payment import is stored at once. Stores that change rates end in ratesSaved, and
 * results and problems go to the status line or an alert. The controls must be connected by
 * awakeFromNib before pricing by month is switched on.
 */
#include "ExchangeController.h"

#include "Alerts.h"
#include "CloseShortcut.h"
#include "MonthlyRates.h"
#include "MonthlyRatesModel.h"
#include "Prefs.h"
#include "RateActions.h"
#include "RateSourceText.h"
#include "RatesSummary.h"
#include "SystemLog.h"
#include "UrlFetch.h"
#include "ui_ExchangeRates.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QUrl>

#include <algorithm>
#include <climits>

namespace {

// A quote reply holds the rate at characters 11 to 16.
constexpr qsizetype kRateStart = 11;
// Together with kRateStart this asks for a reply of at least 17 characters. In a reply that begins
// "EURUSD=X",1.0842 the quoted name takes 0 to 9, the comma 10 and the rate 11 to 16.
constexpr qsizetype kRateLength = 6;

// The view opens an editor only once it has decided that an edit starts: that is the moment
// the panel turns to "edited", also when the edit is then abandoned.
class RateEditDelegate : public QStyledItemDelegate
{
public:
    RateEditDelegate(ExchangeController* controller, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_controller(controller)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // Cells that cannot be edited must not mark the panel as edited, or closing it would ask
        // about rates nobody typed.
        if (index.flags().testFlag(Qt::ItemIsEditable))
            m_controller->setVisibleBtnsAndMsg(true);
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

private:
    ExchangeController* m_controller;
};

bool isAscii(const QByteArray& bytes)
{
    // The cast matters where char is signed: a byte of 128 or more would be negative there and
    // pass the comparison.
    return std::all_of(bytes.cbegin(), bytes.cend(),
                       [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// "payments.csv: 900 rates for Jan 2023 … Dec 2024, 7 currencies stored."
QString storedRatesText(const QString& file, const RatesSummary& summary)
{
    // The default locale groups the digits, so 1200 rates read "1,200 rates" in US English.
    const QLocale locale;
    const QString rates = summary.rates == 1
        ? ExchangeController::tr("1 rate")
        : ExchangeController::tr("%1 rates").arg(locale.toString(qulonglong(summary.rates)));
    // Rates that all fall in one month name it once instead of showing a range from a month to
    // itself.
    const QString months = summary.firstMonth == summary.lastMonth
        ? localMonthText(summary.firstMonth)
        : ExchangeController::tr("%1 \u2026 %2").arg(localMonthText(summary.firstMonth),
                                                      localMonthText(summary.lastMonth));
    const QString currencies = summary.currencies == 1
        ? ExchangeController::tr("1 currency")
        : ExchangeController::tr("%1 currencies").arg(locale.toString(qulonglong(summary.currencies)));
    //: %1 the file, %2 "900 rates", %3 the months ("Jan 2023 … Dec 2024"), %4 "7 currencies".
    return ExchangeController::tr("%1: %2 for %3, %4 stored.").arg(file, rates, months, currencies);
}

} // namespace

ExchangeController::ExchangeController(QObject* parent)
    : CurrencyRatesModel(parent)
    , m_ecbRatesUrl(QString::fromLatin1(kDefaultEcbRatesUrl))
    , m_downloadSilenceMs(platform::kDownloadSilenceMs)
{
    // The base class raises these signals for rows typed into the table; the controller listens to
    // itself, so the status line and the log follow the typing.
    connect(this, &CurrencyRatesModel::typedRateRefused, this, &ExchangeController::onTypedRateRefused);
    connect(this, &CurrencyRatesModel::rateTyped, this, &ExchangeController::onRateTyped);
}

// Defined here, where ui_ExchangeRates.h is included: the header only declares Ui::ExchangeRates,
// and the unique_ptr needs the complete type to delete it.
ExchangeController::~ExchangeController() = default;

void ExchangeController::awakeFromNib(QWidget* owner)
{
    // A second call keeps the panel already built; building again would replace the widgets that
    // the raw control pointers refer to.
    if (m_window)
        return;
    // Qt::Window makes the widget a window of its own although it has a parent; without the flag
    // it would be drawn inside owner.
    m_window = std::make_unique<QWidget>(owner, Qt::Window);
    m_ui = std::make_unique<Ui::ExchangeRates>();
    m_ui->setupUi(m_window.get());
    addCloseShortcut(m_window.get());
    // The other overload does the wiring that needs only the controls, so a table and labels made
    // elsewhere can use it without this window.
    awakeFromNib(m_ui->exchangeTableView, m_ui->messageLabel, m_ui->saveButton, m_ui->fetchStatusLabel);
    connect(m_ui->saveButton, &QPushButton::clicked, this, &ExchangeController::saveCurrencyInDB);
    // Save by keyboard: Ctrl+S anywhere in the panel, and Tab leaves the table for the buttons.
    auto* save = new QAction(m_window.get());
    save->setObjectName(QStringLiteral("saveRatesAction"));
    save->setShortcuts(QKeySequence::Save);
    save->setShortcutContext(Qt::WindowShortcut);
    connect(save, &QAction::triggered, this, [this] {
        // The action itself stays enabled, so the shortcut has to look at the button: with no
        // unsaved rates, Ctrl+S does nothing.
        if (saveBtn != nullptr && saveBtn->isEnabled())
            saveCurrencyInDB();
    });
    // A shortcut works only once its action belongs to a widget; the window makes it reach every
    // control in the panel.
    m_window->addAction(save);
    m_ui->exchangeTableView->setTabKeyNavigation(false);
    // The filter lets eventFilter see the window's close event before the window does.
    m_window->installEventFilter(this);
    connect(m_ui->fetchEcbButton, &QPushButton::clicked, this, &ExchangeController::fetchEcbRates);
    m_ui->fetchEcbButton->setToolTip(
        tr("Stores the ECB's newest reference rates in US dollars for every currency it publishes"));
}

// Takes the controls as plain pointers without owning them. Each may be null, and later code
// checks before it uses one. The call ends with the panel unedited: message hidden, Save disabled.
void ExchangeController::awakeFromNib(QTableView* table, QLabel* message, QPushButton* saveButton,
                                      QLabel* fetchStatus)
{
    m_fetchStatus = fetchStatus;
    exchgTv = table;
    msg = message;
    saveBtn = saveButton;
    if (msg != nullptr) {
        // Showing and hiding the message must not make the panel's layout jump.
        QSizePolicy policy = msg->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        msg->setSizePolicy(policy);
    }
    if (exchgTv != nullptr) {
        // The model goes in before the header is set up, because a section must exist before it
        // can get a resize mode of its own.
        exchgTv->setModel(this);
        exchgTv->setAccessibleName(tr("Exchange rates"));
        exchgTv->setAccessibleDescription(
            tr("Each currency's rate in US dollars per unit, in your locale's numbers, and its quote URL"));
        // A view does not take ownership of its delegate; the table as parent deletes it.
        exchgTv->setItemDelegate(new RateEditDelegate(this, exchgTv));
        exchgTv->horizontalHeader()->setSectionResizeMode(kCode, QHeaderView::ResizeToContents);
        exchgTv->horizontalHeader()->setSectionResizeMode(kRate, QHeaderView::ResizeToContents);
        connect(exchgTv, &QAbstractItemView::doubleClicked, this,
                &ExchangeController::onDoubleClicked);
    }
    setVisibleBtnsAndMsg(false);
}

// Holds back the window's close event while typed rates wait for an answer. Ignoring the event
// keeps the window open, and returning true keeps the window's own handler from accepting it after
// all.
bool ExchangeController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get() && event->type() == QEvent::Close && !mayCloseWithEdits()) {
        event->ignore();
        return true;
    }
    return CurrencyRatesModel::eventFilter(watched, event);
}

bool ExchangeController::mayCloseWithEdits()
{
    // Save is enabled exactly while edits wait, so a disabled button means there is nothing to
    // lose. A panel without the button cannot save and closes without asking.
    if (saveBtn == nullptr || !saveBtn->isEnabled())
        return true;
    // The answer is the button's index in the list: 0 Save, 1 Discard. Every other value, Cancel's
    // 2 among them, falls through to the end and keeps the panel open.
    const int choice = platform::runChoice(
        tr("Save the rates you typed?"),
        tr("The panel holds rates that are not saved. Discard shows the stored rates again."),
        {tr("Save"), tr("Discard"), tr("Cancel")}, 0);
    if (choice == 0) {
        saveCurrencyInDB();
        // A rate refused keeps Save enabled: the panel stays open to mend it.
        return !saveBtn->isEnabled();
    }
    if (choice == 1) {
        // Discarding takes back the edited state and then reads the stored rates again, so the
        // typed ones are gone when the panel is next shown.
        setVisibleBtnsAndMsg(false);
        if (monthlyPricing())
            reloadMonthlyRates();
        else
            reloadFromDatabase();
        return true;
    }
    return false;
}

// Switches the message and the Save button together, so that what the user reads agrees with the
// state that Ctrl+S and mayCloseWithEdits test.
void ExchangeController::setVisibleBtnsAndMsg(bool visible)
{
    if (msg != nullptr)
        msg->setVisible(visible);
    if (saveBtn != nullptr)
        saveBtn->setEnabled(visible);
}

double ExchangeController::floatForCurrency(const char* code) const
{
    // A null code gets the same 0 as a currency without a rate, so callers must read 0 as "no
    // rate" and not as a price.
    if (code == nullptr)
        return 0.0;
    return rateOf(QLatin1String(code));
}

void ExchangeController::AddRow(const char* code, std::optional<double> rate, const char* url)
{
    appendRate(code, rate, url);
}

// Adds rows without clearing those already there; reloadFromDatabase clears first so that the five
// fixed currencies are not listed twice. With pricing by month the month model is reloaded
// instead.
void ExchangeController::FillExchangeTableview()
{
    if (monthlyPricing()) {
        reloadMonthlyRates();
        return;
    }
    double rates[5] = {};
    // The currency table's rate, or 0 when it has none.
    getCurrenciesfromDB(&rates[0], &rates[1], &rates[2], &rates[3], &rates[4]);
    // The order must match the order of the arguments above, since rates[i] belongs to codes[i]:
    // the third slot, for example, holds EUR.
    const char* const codes[5] = {"AUD", "CAD", "EUR", "JPY", "GBP"};
    for (int i = 0; i < 5; ++i) {
        // The named array keeps the characters alive while AddRow uses the pointer to them.
        const QByteArray url = quoteUrl(QLatin1String(codes[i])).toLatin1();
        AddRow(codes[i], rates[i], url.constData());
    }
    // Runs last because it skips currencies already listed, which by now include the five.
    addOtherCurrencyRows();
}

void ExchangeController::reloadFromDatabase()
{
    clearRates();
    FillExchangeTableview();
}

void ExchangeController::addOtherCurrencyRows()
{
    // Month rates have a column per currency, so there are no rows to add; a reread picks up new
    // currencies, unless edits wait.
    if (monthlyPricing()) {
        refreshMonthlyRates();
        return;
    }
    std::vector<CurrencyRate> others;
    getOtherCurrenciesfromDB(&others);
    for (const CurrencyRate& other : others) {
        const QString code = QString::fromLatin1(other.code);
        // A currency without a stored rate is still listed, but with no value, so its cell is
        // empty and a rate can be typed.
        if (!listsCurrency(code))
            AddRow(other.code.c_str(), other.stored ? std::optional<double>(other.rate) : std::nullopt,
                   quoteUrl(code).toLatin1().constData());
    }
}

// Saves in one of two ways. By month, only the edited rates go out, marked "manual"; otherwise
// every listed currency is written, edited or not.
void ExchangeController::saveCurrencyInDB()
{
    if (monthlyPricing()) {
        // On a refusal the edits and the enabled Save button stay as they are, so the user can try
        // again without typing anew.
        if (storeRates(m_monthlyRates->editedRates(), "manual", tr("The rates typed"))) {
            setVisibleBtnsAndMsg(false);
            reloadMonthlyRates();
            emit ratesSaved();
        }
        return;
    }
    // Checked before anything is written: one rate that cannot be stored holds back the whole
    // Save, and the panel stays edited.
    if (const QString problem = unstorableRate(); !problem.isEmpty()) {
        platform::runAlert(tr("Rates not saved"), problem, tr("OK"));
        return;
    }
    // Every listed currency at its first row's rate; one without a rate is not stored as 0.
    std::vector<CurrencyRate> listed;
    for (const QString& code : codes()) {
        const QByteArray latin = code.toLatin1();
        // floatForCurrency gives 0 for a currency without a rate. The entry is still passed on,
        // since SaveCurrencyRates reports such currencies as unpriced.
        listed.push_back({latin.toStdString(), floatForCurrency(latin.constData()), false});
    }
    tellSaved(SaveCurrencyRates(listed));
    setVisibleBtnsAndMsg(false);
    emit ratesSaved();
}

void ExchangeController::tellSaved(const CurrencySaveOutcome& saved)
{
    // Joins the codes the way the locale writes a list; in US English three codes read "AUD, CAD,
    // and EUR".
    const auto list = [](const std::vector<std::string>& currencies) {
        QStringList names;
        for (const std::string& code : currencies)
            names << QString::fromStdString(code);
        return QLocale().createSeparatedList(names);
    };
    if (!saved.refused.empty()) {
        platform::runAlert(tr("Rates not stored"),
                           tr("The rates of %1 could not be stored: the server refused them.")
                               .arg(list(saved.refused)),
                           tr("OK"));
    }
    QStringList status;
    if (!saved.unpriced.empty())
        status << tr("No rate for %1: their revenue stays unpriced until one is saved.").arg(list(saved.unpriced));
    if (!saved.notTakenOut.empty())
        status << tr("No rate for %1, but the server did not take the stored one out: it still prices their revenue.")
                      .arg(list(saved.notTakenOut));
    // With nothing to report the joined text is empty, which clears whatever the line said before
    // the Save.
    showStatus(status.join(QLatin1Char(' ')));
}

void ExchangeController::showStatus(const QString& text)
{
    if (m_fetchStatus != nullptr)
        m_fetchStatus->setText(text);
}

// The environment is read at each call. A variable that is unset or holds only spaces gives the
// default host.
QString ExchangeController::quoteHost()
{
    const QString host = qEnvironmentVariable("CORVANE_QUOTE_HOST").trimmed();
    return host.isEmpty() ? QStringLiteral("localhost:8765") : host;
}

QString ExchangeController::quoteUrl(const QString& code)
{
    // Both places are filled in one call, so a percent sign with a digit in the host is not taken
    // for a place to fill. The code EUR gives s=EURUSD=X.
    return QStringLiteral("http://%1/d/quotes.csv?s=%2USD=X&f=sl1d1t1ba&e=.csv").arg(quoteHost(), code);
}

void ExchangeController::onTypedRateRefused(int row, const QString& problem)
{
    const QString reason = tr("%1 not taken: %2").arg(cell(row, kCode), problem);
    showStatus(reason);
    emit rateRefused(reason);
}

void ExchangeController::onRateTyped(int row)
{
    // A rate that was taken makes an earlier refusal on the line out of date.
    if (m_fetchStatus != nullptr)
        m_fetchStatus->clear();
    platform::systemLog(QStringLiteral("(%1, %2, %3)").arg(cell(row, kCode), cell(row, kRate), cell(row, kUrl)));
}

void ExchangeController::onDoubleClicked(const QModelIndex& index)
{
    // An editable cell is left to the view, which opens its editor on the same double-click;
    // fetching a quote as well would compete with the typing.
    if (index.isValid() && !flags(index).testFlag(Qt::ItemIsEditable))
        doubleClick2();
}

// Fetches a quote for the first selected row and puts it in that row's rate. The fetch blocks
// until there is an answer or a failure, and each failure is told on the status line while the row
// keeps its rate.
void ExchangeController::doubleClick2()
{
    // The value -1 stands for no selection; it is logged like that and then stopped by the range
    // check below.
    int row = -1;
    int column = -1;
    if (exchgTv != nullptr && exchgTv->selectionModel() != nullptr) {
        // selectedRows lists only rows selected in full, so a table that selects single cells
        // would leave row at -1.
        const QModelIndexList rows = exchgTv->selectionModel()->selectedRows();
        if (!rows.isEmpty())
            row = rows.first().row();
        column = exchgTv->currentIndex().column();
    }
    platform::systemLog(QStringLiteral("doubleClick2 %1 %2").arg(row).arg(column));
    if (row < 0 || row >= rowCount())
        return;

    const QString code = cell(row, kCode);
    const auto say = [this](const QString& text) {
        if (m_fetchStatus != nullptr) {
            m_fetchStatus->setText(text);
            m_fetchStatus->repaint(); // the fetch's loop takes no input, but the label must show
        }
    };
    say(tr("Fetching %1\u2026").arg(code));
    std::optional<QByteArray> reply;
    {
        // The panel takes no input while the fetch runs: the cursor says so.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        reply = platform::fetchUrl(QUrl(cell(row, kUrl)));
        QApplication::restoreOverrideCursor();
    }
    if (!reply) {
        // The quote service is outside the program and may not exist at all: a state to tell
        // with the way on, not an error.
        const QUrl url(cell(row, kUrl));
        // QUrl gives port -1 when the address names none; the port is then left out of the
        // message.
        const QString host = url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
        say(tr("The quote service at %1 does not answer. Use Fetch ECB Rates\u2026 or type the rate.").arg(host));
        return;
    }
    // The length is checked before the cut, because mid would return a shorter text without
    // complaint. A reply of 16 characters is turned away, one of 17 is just long enough.
    if (!isAscii(*reply) || reply->size() < kRateStart + kRateLength) {
        say(tr("No quote for %1: the service's answer holds no rate").arg(code));
        return;
    }
    say(QString());
    const QString rate = QString::fromLatin1(reply->mid(kRateStart, kRateLength));
    platform::systemLog(rate);
    setQuotedRate(row, rate);
}

// Sets the base currency and dresses the panel for month rates. Call it after awakeFromNib: before
// that the table and window pointers are null and their steps are skipped. It does not read any
// rates; a reload has to follow.
void ExchangeController::setMonthlyPricing(const QString& base, const QUrl& ecbRatesUrl)
{
    m_base = base;
    // An empty URL keeps the one in use, at first the default from the constructor. This happens
    // before the mode is tested because both modes fetch from it.
    if (!ecbRatesUrl.isEmpty())
        m_ecbRatesUrl = ecbRatesUrl;
    if (!monthlyPricing())
        return;
    // Created once, so a later call with another base does not connect the signals twice and
    // report each refusal twice.
    if (m_monthlyRates == nullptr) {
        m_monthlyRates = new MonthlyRatesModel(this);
        connect(m_monthlyRates, &MonthlyRatesModel::rateRefused, this,
                [this](const QString&, const QString& currency, const QString& month,
                       const QString& problem) {
                    const QString reason = tr("%1 for %2 not taken: %3").arg(currency, month, problem);
                    showStatus(reason);
                    emit rateRefused(reason);
                });
        connect(m_monthlyRates, &MonthlyRatesModel::edited, this, [this] {
            if (m_fetchStatus != nullptr)
                m_fetchStatus->clear();
        });
    }
    if (exchgTv != nullptr) {
        // From here on the view shows the month model; the rows held by the controller itself are
        // no longer on screen.
        exchgTv->setModel(m_monthlyRates);
        exchgTv->setAccessibleName(tr("Exchange rates by month"));
        exchgTv->setAccessibleDescription(
            tr("A row per month, a column per currency: %1 per unit, in your locale's numbers")
                .arg(base));
        exchgTv->setSelectionBehavior(QAbstractItemView::SelectItems);
        exchgTv->verticalHeader()->setVisible(true);
        exchgTv->horizontalHeader()->setStretchLastSection(false);
        // Interactive sections keep the widths that reloadMonthlyRates sets from the contents, and
        // the user can still drag them.
        exchgTv->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    }
    // m_ui exists only when this class built the window; with controls handed in there is no title
    // or hint to change.
    if (m_ui) {
        m_window->setWindowTitle(tr("Exchange Rates by Month (%1)").arg(m_base));
        m_ui->hintLabel->setText(
            tr("%1 per unit of each currency, for each month that holds revenue. Double-click a "
               "rate to type one, then press Save: it is stored as typed by hand. A rate from the "
               "ECB never replaces a payment rate or one typed by hand.")
                .arg(m_base));
        m_ui->fetchEcbButton->setToolTip(tr("Stores the month means of the ECB's reference rates in %1").arg(m_base));
    }
}

// Reads the whole month table and hands it to the model. It needs the model made by
// setMonthlyPricing and does not look for waiting edits; callers that must keep those go through
// refreshMonthlyRates.
void ExchangeController::reloadMonthlyRates()
{
    MonthRateTable table;
    // A table the server could not give whole shows what it gave.
    static_cast<void>(ReadMonthRateTable(m_base.toStdString(), &table));
    QStringList months;
    for (const std::string& month : table.months)
        months << QString::fromStdString(month);
    QStringList currencies;
    for (const std::string& currency : table.currencies)
        currencies << QString::fromStdString(currency);
    m_monthlyRates->setRates(table.book, months, currencies);
    if (exchgTv != nullptr)
        exchgTv->resizeColumnsToContents();
}

void ExchangeController::refreshMonthlyRates()
{
    // The mode is tested first because the model may not exist without pricing by month.
    if (monthlyPricing() && !m_monthlyRates->hasEdits())
        reloadMonthlyRates();
}

// A count of 0 from StoreMonthlyRates is taken as a refusal and told here, so callers must not
// raise a second alert. The text in what becomes the subject of the message.
bool ExchangeController::storeRates(const std::vector<MonthlyRate>& rates, const char* source,
                                    const QString& what)
{
    if (StoreMonthlyRates(rates, source) == 0) {
        platform::runAlert(tr("Rates not stored"),
                           tr("%1 could not be stored: the server refused them.").arg(what),
                           tr("OK"));
        return false;
    }
    return true;
}

// Takes a file whole or not at all: read, parse, store, then report. Each step that fails alerts
// and returns before the next, so ratesSaved is sent only after rates were stored.
bool ExchangeController::importPaymentRates(const QString& path)
{
    // Cleared at the start, so after a failed import paymentRatesStored() does not repeat an
    // earlier file's summary.
    m_paymentRatesStored.clear();
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::runAlert(tr("Payment rates not imported"),
                           tr("%1 could not be read: %2").arg(path, file.errorString()), tr("OK"));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // The string_view only points into bytes, so bytes must stay alive and unchanged until the
    // parse is over.
    const Result<std::vector<MonthlyRate>> rates =
        LoadRateSource(RateSourceKind::payment, std::string_view(bytes.constData(), std::size_t(bytes.size())),
                       m_base.toStdString());
    if (!rates) {
        platform::runAlert(tr("Payment rates not imported"),
                           tr("%1 was not imported, nothing of it was stored: %2")
                               .arg(name, QString::fromStdString(rates.error().text)),
                           tr("OK"));
        return false;
    }
    if (!storeRates(*rates, RateSourceName(RateSourceKind::payment), tr("The payment rates of %1").arg(name)))
        return false;
    m_paymentRatesStored = storedRatesText(name, SummarizeRates(*rates));
    showStatus(m_paymentRatesStored);
    // Rates typed but not saved stay in the panel; the imported ones then appear at a later
    // reload.
    refreshMonthlyRates();
    emit ratesSaved();
    return true;
}

bool ExchangeController::fetchEcbRates()
{
    // Cleared first, so a fetch stopped by the user leaves no problem text from an earlier one.
    m_ecbProblem.clear();
    const std::optional<QByteArray> bytes = downloadEcbRates();
    if (!bytes)
        return false;
    // The mode decides how the same downloaded bytes are read: as month means in the base
    // currency, or as the newest day's rates in US dollars.
    if (!(monthlyPricing() ? storeEcbMonthMeans(*bytes) : storeEcbDollarRates(*bytes)))
        return false;
    emit ratesSaved();
    return true;
}

std::optional<QByteArray> ExchangeController::downloadEcbRates()
{
    // The range 0 to 0 shows a busy bar, as the size is not known until the download reports a
    // total.
    QProgressDialog progress(tr("Fetching the ECB's rates from %1\u2026").arg(m_ecbRatesUrl.host()),
                             tr("Stop"), 0, 0, m_window.get());
    progress.setWindowTitle(tr("Fetch ECB Rates"));
    // The download takes input for the Stop button: nothing else may be used meanwhile.
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.show();
    const platform::Download download = platform::download(
        m_ecbRatesUrl,
        [&progress](qint64 received, qint64 total) {
            if (total > 0) {
                // The bar counts in int while sizes are 64-bit: a total of 3,000,000,000 bytes is
                // held at 2,147,483,647 instead of wrapping to a negative number.
                progress.setMaximum(int(std::min<qint64>(total, INT_MAX)));
                progress.setValue(int(std::min<qint64>(received, INT_MAX)));
            }
            // This answer tells the download whether to go on; pressing Stop makes it false.
            return !progress.wasCanceled();
        },
        m_downloadSilenceMs);
    progress.hide();
    // Stopped by the user: nothing stored, nothing to tell.
    if (download.stopped)
        return std::nullopt;
    if (!download.error.isEmpty()) {
        // Without pricing by month the rates stay as they were, a state to tell, not an error.
        tellEcbProblem(tr("The rates could not be fetched from %1: %2")
                           .arg(m_ecbRatesUrl.toDisplayString(), download.error),
                       monthlyPricing());
        return std::nullopt;
    }
    return download.body;
}

void ExchangeController::tellEcbProblem(const QString& text, bool alert)
{
    // Kept whether or not an alert is shown, so ecbFetchProblem() gives the reason either way.
    m_ecbProblem = text;
    if (alert)
        platform::runAlert(tr("No ECB rates"), text, tr("OK"));
    else
        showStatus(text);
}

bool ExchangeController::storeEcbMonthMeans(const QByteArray& bytes)
{
    const Result<std::vector<MonthlyRate>> rates = LoadRateSource(
        RateSourceKind::ecb, std::string_view(bytes.constData(), std::size_t(bytes.size())), m_base.toStdString());
    if (!rates) {
        tellEcbProblem(tr("What %1 sent was not taken, nothing of it was stored: %2")
                           .arg(m_ecbRatesUrl.toDisplayString(), QString::fromStdString(rates.error().text)),
                       true);
        return false;
    }
    if (!storeRates(*rates, RateSourceName(RateSourceKind::ecb), tr("The ECB's rates"))) {
        // storeRates has already shown its alert, so the reason is only recorded here;
        // tellEcbProblem would show a second one.
        m_ecbProblem = tr("The ECB's rates could not be stored: the server refused them.");
        return false;
    }
    refreshMonthlyRates();
    return true;
}

// Stores the newest day's rates and sorts the outcome into stored, unstorable and refused.
// Unstorable currencies are only mentioned in the status text, while any refused one makes the
// result false, even when others were stored.
bool ExchangeController::storeEcbDollarRates(const QByteArray& bytes)
{
    const Result<DollarRates> latest =
        LoadLatestEcbRates(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!latest) {
        tellEcbProblem(tr("What %1 sent was not taken, nothing of it was stored: %2")
                           .arg(m_ecbRatesUrl.toDisplayString(), QString::fromStdString(latest.error().text)),
                       true);
        return false;
    }
    const DollarRatesOutcome saved = StoreDollarRates(*latest);
    // The panel shows what the currency table now holds; a currency it lacked is added.
    for (const DollarRate& rate : saved.stored) {
        const QString code = QString::fromStdString(rate.currency);
        // setStoredRate returns false when the panel does not list the currency, and a row is
        // added for it.
        if (!setStoredRate(code, rate.dollarsPerUnit))
            AddRow(rate.currency.c_str(), rate.dollarsPerUnit, quoteUrl(code).toLatin1().constData());
    }
    const auto list = [](const QStringList& codes) { return QLocale().createSeparatedList(codes); };
    QStringList leftOut;
    for (const DollarRate& rate : saved.unstorable)
        leftOut << QString::fromStdString(rate.currency);
    QString said = tr("ECB reference rates of %1 stored for %n currencies.", nullptr, int(saved.stored.size()))
                       .arg(QString::fromStdString(latest->date));
    if (!leftOut.isEmpty())
        said += QLatin1Char(' ')
            + tr("%1 left as before: the currency table's six decimals cannot hold the rate.").arg(list(leftOut));
    // The line is left alone only when nothing was stored and something was refused. With 28
    // stored and 2 refused, the line tells of the 28 and the alert below of the 2.
    if (!saved.stored.empty() || saved.refused.empty())
        showStatus(said);
    if (saved.refused.empty())
        return true;
    QStringList refused;
    for (const std::string& code : saved.refused)
        refused << QString::fromStdString(code);
    tellEcbProblem(tr("The rates of %1 could not be stored: the server refused them.").arg(list(refused)), true);
    // Those stored still price their revenue at the next Calculate.
    if (!saved.stored.empty())
        emit ratesSaved();
    return false;
}
