#include "ExchangeController.h"

#include "Alerts.h"
#include "CloseShortcut.h"
#include "MonthlyRates.h"
#include "MonthlyRatesModel.h"
#include "Rates.h"
#include "RateText.h"
#include "RevenueSums.h"
#include "SQLFunctions.h"
#include "SystemLog.h"
#include "UrlFetch.h"
#include "ui_ExchangeRates.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <charconv>
#include <cmath>
#include <set>

namespace {

// A row's cells; each column shows the cell of its own index.
enum Column : int { kCode = 0, kRate = 1, kUrl = 2, kColumns = 3 };

// A quote reply holds the rate at characters 11 to 16.
constexpr qsizetype kRateStart = 11;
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
        if (index.flags().testFlag(Qt::ItemIsEditable))
            m_controller->setVisibleBtnsAndMsg(true);
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

private:
    ExchangeController* m_controller;
};

// Reads a rate text the way strtod does in the C locale: leading blanks, an optional sign, the
// longest decimal prefix; 0 when there is none.
double readRate(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            return 0.0;
    }
    double value = 0.0;
    const auto [next, error] = std::from_chars(p, end, value, std::chars_format::general);
    if (error != std::errc() || next == p)
        return 0.0;
    return negative ? -value : value;
}

// Six decimals, as the currency table is written, in the user's locale; a rate too small for
// them keeps its digits.
QString rateText(double rate)
{
    if (rate != 0.0 && std::fabs(rate) < 0.0000005) {
        QLocale locale;
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
        return locale.toString(rate, 'g', 6);
    }
    return typedRateText(rate, 6);
}

// A quote as the service sends it ("1.2345"), shown in the user's locale with its own decimals;
// text that is no such number is shown as it came.
QString quoteText(const QString& text)
{
    const QString number = text.trimmed();
    bool ok = false;
    const double rate = QLocale::c().toDouble(number, &ok);
    // A quote in exponent form is kept as sent.
    if (!ok || !std::isfinite(rate) || rate <= 0 || number.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return text;
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    return typedRateText(rate, point < 0 ? 0 : int(number.size() - point - 1));
}

bool isAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(),
                       [](char c) { return static_cast<unsigned char>(c) < 128; });
}

} // namespace

ExchangeController::ExchangeController(QObject* parent)
    : QAbstractTableModel(parent)
    , m_downloadSilenceMs(platform::kDownloadSilenceMs)
{
}

ExchangeController::~ExchangeController() = default;

void ExchangeController::awakeFromNib(QWidget* owner)
{
    if (m_window)
        return;
    m_window = std::make_unique<QWidget>(owner, Qt::Window);
    m_ui = std::make_unique<Ui::ExchangeRates>();
    m_ui->setupUi(m_window.get());
    addCloseShortcut(m_window.get());
    awakeFromNib(m_ui->exchangeTableView, m_ui->messageLabel, m_ui->saveButton, m_ui->fetchStatusLabel);
    connect(m_ui->saveButton, &QPushButton::clicked, this, &ExchangeController::saveCurrencyInDB);
    connect(m_ui->fetchEcbButton, &QPushButton::clicked, this, &ExchangeController::fetchEcbRates);
    m_ui->fetchEcbButton->setVisible(false);
}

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
        exchgTv->setModel(this);
        exchgTv->setAccessibleName(tr("Exchange rates"));
        exchgTv->setAccessibleDescription(
            tr("Each currency's rate in US dollars per unit, in your locale's numbers, and its quote URL"));
        exchgTv->setItemDelegate(new RateEditDelegate(this, exchgTv));
        exchgTv->horizontalHeader()->setSectionResizeMode(kCode, QHeaderView::ResizeToContents);
        exchgTv->horizontalHeader()->setSectionResizeMode(kRate, QHeaderView::ResizeToContents);
        connect(exchgTv, &QAbstractItemView::doubleClicked, this,
                &ExchangeController::onDoubleClicked);
    }
    setVisibleBtnsAndMsg(false);
}

void ExchangeController::setVisibleBtnsAndMsg(bool visible)
{
    if (msg != nullptr)
        msg->setVisible(visible);
    if (saveBtn != nullptr)
        saveBtn->setEnabled(visible);
}

double ExchangeController::floatForCurrency(const char* code) const
{
    if (code == nullptr)
        return 0.0;
    const QLatin1String wanted(code);
    for (const Rate& rate : exchangesArr) {
        if (rate.code == wanted)
            return rate.value.value_or(0.0);
    }
    return 0.0;
}

QString ExchangeController::unstorableRate() const
{
    for (const Rate& rate : exchangesArr) {
        if (!rate.value || *rate.value == 0)
            continue;
        const std::string problem = UnstorableRateReason(*rate.value);
        if (!problem.empty())
            return rate.code + QLatin1Char(' ') + rate.text.trimmed() + QStringLiteral(": ")
                + QString::fromStdString(problem);
    }
    return {};
}

void ExchangeController::AddRow(const char* code, std::optional<double> rate, const char* url)
{
    // A rate of 0 prices every row at nothing: it is no rate.
    if (rate == 0.0)
        rate.reset();
    Rate entry;
    entry.code = code != nullptr ? QString::fromLatin1(code) : QStringLiteral("(null)");
    entry.value = rate;
    entry.text = rate ? rateText(*rate) : QString();
    entry.url = url != nullptr ? QString::fromLatin1(url) : QStringLiteral("(null)");
    const int row = int(exchangesArr.size());
    beginInsertRows({}, row, row);
    exchangesArr.append(entry);
    endInsertRows();
}

void ExchangeController::FillExchangeTableview()
{
    if (monthlyPricing()) {
        reloadMonthlyRates();
        return;
    }
    double rates[5] = {};
    // The currency table's rate, or 0 when it has none.
    getCurrenciesfromDB(&rates[0], &rates[1], &rates[2], &rates[3], &rates[4]);
    const char* const codes[5] = {"AUD", "CAD", "EUR", "JPY", "GBP"};
    for (int i = 0; i < 5; ++i) {
        const QByteArray url = quoteUrl(QLatin1String(codes[i])).toLatin1();
        AddRow(codes[i], rates[i], url.constData());
    }
    addOtherCurrencyRows();
}

void ExchangeController::reloadFromDatabase()
{
    beginResetModel();
    exchangesArr.clear();
    endResetModel();
    FillExchangeTableview();
}

void ExchangeController::addOtherCurrencyRows()
{
    if (monthlyPricing()) {
        refreshMonthlyRates();
        return;
    }
    std::vector<CurrencyRate> others;
    getOtherCurrenciesfromDB(&others);
    for (const CurrencyRate& other : others) {
        const QString code = QString::fromLatin1(other.code);
        const bool listed = std::any_of(exchangesArr.cbegin(), exchangesArr.cend(),
                                        [&code](const Rate& rate) { return rate.code == code; });
        if (!listed)
            AddRow(other.code.c_str(), other.stored ? std::optional<double>(other.rate) : std::nullopt,
                   quoteUrl(code).toLatin1().constData());
    }
}

void ExchangeController::saveCurrencyInDB()
{
    if (monthlyPricing()) {
        if (storeRates(m_monthlyRates->editedRates(), "manual", tr("The rates typed"))) {
            setVisibleBtnsAndMsg(false);
            reloadMonthlyRates();
            emit ratesSaved();
        }
        return;
    }
    if (const QString problem = unstorableRate(); !problem.isEmpty()) {
        platform::runAlert(tr("Rates not saved"), problem, tr("OK"));
        return;
    }
    // Every listed currency once, at its first row's rate; USD is the unit. A currency without
    // a rate is not stored as 0 (that would price its rows at nothing): it stays unpriced.
    QStringList saved{QStringLiteral("USD")};
    QStringList unpriced;
    QStringList refused; // the server did not take them
    if (SaveCurrencyRate("USD", 1.0) == 0)
        refused << QStringLiteral("USD");
    for (const Rate& rate : std::as_const(exchangesArr)) {
        if (saved.contains(rate.code) || unpriced.contains(rate.code))
            continue;
        const QByteArray code = rate.code.toLatin1();
        const double value = floatForCurrency(code.constData());
        if (value > 0) {
            saved << rate.code;
            if (SaveCurrencyRate(code.constData(), value) == 0)
                refused << rate.code;
        } else {
            unpriced << rate.code;
            ClearCurrencyRate(code.constData());
        }
    }
    if (!refused.isEmpty()) {
        platform::runAlert(tr("Rates not stored"),
                           tr("The rates of %1 could not be stored: the server refused them.")
                               .arg(QLocale().createSeparatedList(refused)),
                           tr("OK"));
    }
    if (m_fetchStatus != nullptr) {
        m_fetchStatus->setText(
            unpriced.isEmpty() ? QString()
                               : tr("No rate for %1: their revenue stays unpriced until one is saved.")
                                     .arg(QLocale().createSeparatedList(unpriced)));
    }
    setVisibleBtnsAndMsg(false);
    emit ratesSaved();
}

QString ExchangeController::cell(int row, int column) const
{
    if (row < 0 || row >= exchangesArr.size())
        return {};
    const Rate& rate = exchangesArr[row];
    switch (column) {
    case kCode:
        return rate.code;
    case kRate:
        return rate.text;
    case kUrl:
        return rate.url;
    default:
        return {};
    }
}

void ExchangeController::setRateText(int row, const QString& text)
{
    Rate& rate = exchangesArr[row];
    rate.text = quoteText(text);
    rate.value = text.trimmed().isEmpty() ? std::nullopt : std::optional<double>(readRate(text));
    emit dataChanged(index(row, kRate), index(row, kRate), {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
}

void ExchangeController::setTypedRate(int row, const QString& text, std::optional<double> value)
{
    Rate& rate = exchangesArr[row];
    rate.text = text;
    rate.value = value;
    emit dataChanged(index(row, kRate), index(row, kRate), {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
}

QString ExchangeController::quoteHost()
{
    const QString host = qEnvironmentVariable("CORVANE_QUOTE_HOST").trimmed();
    return host.isEmpty() ? QStringLiteral("localhost:8765") : host;
}

QString ExchangeController::quoteUrl(const QString& code)
{
    return QStringLiteral("http://%1/d/quotes.csv?s=%2USD=X&f=sl1d1t1ba&e=.csv").arg(quoteHost(), code);
}

int ExchangeController::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(exchangesArr.size());
}

int ExchangeController::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant ExchangeController::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == kRate)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ToolTipRole:
        if (index.column() == kRate && !exchangesArr[index.row()].value)
            return tr("no rate");
        return {};
    default:
        return {};
    }
}

QVariant ExchangeController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case kCode:
        return tr("Currency");
    case kRate:
        return tr("Rate (USD)");
    case kUrl:
        return tr("Quote URL");
    default:
        return {};
    }
}

Qt::ItemFlags ExchangeController::flags(const QModelIndex& index) const
{
    if (!index.isValid()
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == kRate)
        result |= Qt::ItemIsEditable;
    return result;
}

bool ExchangeController::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    const QString text = value.toString();
    // An emptied cell is no rate; anything else must read as a rate in the user's locale.
    if (text.trimmed().isEmpty()) {
        setTypedRate(row, QString(), std::nullopt);
    } else {
        const TypedRate typed = readTypedRate(text);
        if (!typed.rate) {
            const QString reason = tr("%1 not taken: %2").arg(cell(row, kCode), typed.problem);
            if (m_fetchStatus != nullptr)
                m_fetchStatus->setText(reason);
            emit rateRefused(reason);
            return false;
        }
        // The rate shows as typed.
        setTypedRate(row, text, typed.rate);
    }
    if (m_fetchStatus != nullptr)
        m_fetchStatus->clear();
    platform::systemLog(QStringLiteral("(%1, %2, %3)").arg(cell(row, kCode), cell(row, kRate), cell(row, kUrl)));
    return true;
}

void ExchangeController::onDoubleClicked(const QModelIndex& index)
{
    if (index.isValid() && !flags(index).testFlag(Qt::ItemIsEditable))
        doubleClick2();
}

void ExchangeController::doubleClick2()
{
    int row = -1;
    int column = -1;
    if (exchgTv != nullptr && exchgTv->selectionModel() != nullptr) {
        const QModelIndexList rows = exchgTv->selectionModel()->selectedRows();
        if (!rows.isEmpty())
            row = rows.first().row();
        column = exchgTv->currentIndex().column();
    }
    platform::systemLog(QStringLiteral("doubleClick2 %1 %2").arg(row).arg(column));
    if (row < 0 || row >= exchangesArr.size())
        return;

    const QString code = exchangesArr[row].code;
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
        reply = platform::fetchUrl(QUrl(exchangesArr[row].url));
        QApplication::restoreOverrideCursor();
    }
    if (!reply) {
        say(tr("No quote for %1: the service did not answer").arg(code));
        return;
    }
    if (!isAscii(*reply) || reply->size() < kRateStart + kRateLength) {
        say(tr("No quote for %1: the service's answer holds no rate").arg(code));
        return;
    }
    say(QString());
    const QString rate = QString::fromLatin1(reply->mid(kRateStart, kRateLength));
    platform::systemLog(rate);
    setRateText(row, rate);
}

void ExchangeController::setMonthlyPricing(const QString& base, const QUrl& ecbRatesUrl)
{
    m_base = base;
    m_ecbRatesUrl = ecbRatesUrl;
    if (!monthlyPricing())
        return;
    if (m_monthlyRates == nullptr) {
        m_monthlyRates = new MonthlyRatesModel(this);
        connect(m_monthlyRates, &MonthlyRatesModel::rateRefused, this,
                [this](const QString&, const QString& currency, const QString& month,
                       const QString& problem) {
                    const QString reason = tr("%1 for %2 not taken: %3").arg(currency, month, problem);
                    if (m_fetchStatus != nullptr)
                        m_fetchStatus->setText(reason);
                    emit rateRefused(reason);
                });
        connect(m_monthlyRates, &MonthlyRatesModel::edited, this, [this] {
            if (m_fetchStatus != nullptr)
                m_fetchStatus->clear();
        });
    }
    if (exchgTv != nullptr) {
        exchgTv->setModel(m_monthlyRates);
        exchgTv->setAccessibleName(tr("Exchange rates by month"));
        exchgTv->setAccessibleDescription(
            tr("A row per month, a column per currency: %1 per unit, in your locale's numbers")
                .arg(base));
        exchgTv->setSelectionBehavior(QAbstractItemView::SelectItems);
        exchgTv->verticalHeader()->setVisible(true);
        exchgTv->horizontalHeader()->setStretchLastSection(false);
        exchgTv->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    }
    if (m_ui) {
        m_window->setWindowTitle(tr("Exchange Rates by Month (%1)").arg(m_base));
        m_ui->hintLabel->setText(
            tr("%1 per unit of each currency, for each month that holds revenue. Double-click a "
               "rate to type one, then press Save: it is stored as typed by hand. A rate from the "
               "ECB never replaces a payment rate or one typed by hand.")
                .arg(m_base));
        m_ui->fetchEcbButton->setVisible(true);
    }
}

void ExchangeController::reloadMonthlyRates()
{
    RateBook book(m_base.toStdString());
    std::vector<RevenueSum> sums;
    ReadRateBook(&book);
    ReadRevenueSums(&sums);
    std::set<std::string> months;
    std::set<std::string> currencies;
    for (const RevenueSum& sum : sums) {
        if (!sum.month.empty())
            months.insert(sum.month);
        if (sum.currency != book.base())
            currencies.insert(sum.currency);
    }
    QStringList monthList;
    for (const std::string& month : months)
        monthList << QString::fromStdString(month);
    QStringList currencyList;
    for (const std::string& currency : currencies)
        currencyList << QString::fromStdString(currency);
    m_monthlyRates->setRates(book, monthList, currencyList);
    if (exchgTv != nullptr)
        exchgTv->resizeColumnsToContents();
}

void ExchangeController::refreshMonthlyRates()
{
    if (monthlyPricing() && !m_monthlyRates->hasEdits())
        reloadMonthlyRates();
}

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

bool ExchangeController::importPaymentRates(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::runAlert(tr("Payment rates not imported"),
                           tr("%1 could not be read: %2").arg(path, file.errorString()), tr("OK"));
        return false;
    }
    const QByteArray bytes = file.readAll();
    std::vector<MonthlyRate> rates;
    RateProblem problem;
    if (!ParsePaymentRates(std::string_view(bytes.constData(), std::size_t(bytes.size())), &rates,
                           &problem)) {
        platform::runAlert(tr("Payment rates not imported"),
                           tr("%1 was not imported, nothing of it was stored: %2")
                               .arg(name, QString::fromStdString(DescribeProblem(problem))),
                           tr("OK"));
        return false;
    }
    if (!storeRates(rates, "payment", tr("The payment rates of %1").arg(name)))
        return false;
    refreshMonthlyRates();
    emit ratesSaved();
    return true;
}

bool ExchangeController::fetchEcbRates()
{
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
                progress.setMaximum(int(std::min<qint64>(total, INT_MAX)));
                progress.setValue(int(std::min<qint64>(received, INT_MAX)));
            }
            return !progress.wasCanceled();
        },
        m_downloadSilenceMs);
    progress.hide();
    // Stopped by the user: nothing stored, nothing to tell.
    if (download.stopped)
        return false;
    if (!download.error.isEmpty()) {
        platform::runAlert(tr("No ECB rates"),
                           tr("The rates could not be fetched from %1: %2")
                               .arg(m_ecbRatesUrl.toDisplayString(), download.error),
                           tr("OK"));
        return false;
    }
    std::vector<DailyRate> days;
    RateProblem problem;
    if (!ParseEcbRates(std::string_view(download.body.constData(), std::size_t(download.body.size())),
                       &days, &problem)) {
        platform::runAlert(tr("No ECB rates"),
                           tr("What %1 sent was not taken, nothing of it was stored: %2")
                               .arg(m_ecbRatesUrl.toDisplayString(),
                                    QString::fromStdString(DescribeProblem(problem))),
                           tr("OK"));
        return false;
    }
    if (!storeRates(MonthlyMeans(days, m_base.toStdString()), "ecb", tr("The ECB's rates")))
        return false;
    refreshMonthlyRates();
    emit ratesSaved();
    return true;
}
