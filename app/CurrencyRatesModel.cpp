/*
 * Keeps a list of currency rows in which the rate is held twice, as a number for callers and as
 * text for the cell, and changes both together. appendRate and setStoredRate format a number,
 * setQuotedRate takes a fetched text, and setData takes what the user types. A change to a listed
 * row is announced with dataChanged, but rateTyped comes from setData alone, so a listener can
 * tell a user's edit from a fetched or stored rate.
 */
#include "CurrencyRatesModel.h"

#include "NumberText.h"
#include "RateText.h"
#include "Rates.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// Reads a rate text the way strtod does in the C locale: leading blanks, an optional sign, the
// longest decimal prefix; 0 when there is none.
double readRate(const QString& text)
{
    return leadingDecimal(text.toUtf8().toStdString());
}

// A quote as the service sends it ("1.2345"), shown in the user's locale with its own decimals;
// text that is no such number is shown as it came.
QString quoteText(const QString& text)
{
    const QString number = text.trimmed();
    bool ok = false;
    // Read in the C locale because a quote has a decimal point whatever the user's locale;
    // typedRateText then writes it the user's way.
    const double rate = QLocale::c().toDouble(number, &ok);
    // A quote in exponent form is kept as sent.
    if (!ok || !std::isfinite(rate) || rate <= 0 || number.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return text;
    // The decimals are counted from the text, so the quote's precision survives: "1.2345" has 6
    // characters with the point at 1, giving 6 - 1 - 1 = 4, and "15" gives 0. In "1.5e-3" the
    // exponent would be counted as decimals too.
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    return typedRateText(rate, point < 0 ? 0 : int(number.size() - point - 1));
}

} // namespace

CurrencyRatesModel::CurrencyRatesModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void CurrencyRatesModel::appendRate(const char* code, std::optional<double> rate, const char* url)
{
    // A rate of 0 prices every row at nothing: it is no rate.
    if (rate == 0.0)
        rate.reset();
    Rate entry;
    entry.code = code != nullptr ? QString::fromLatin1(code) : QStringLiteral("(null)");
    entry.value = rate;
    entry.text = rate ? shownRateText(*rate, RateShown::currencyTable) : QString();
    entry.url = url != nullptr ? QString::fromLatin1(url) : QStringLiteral("(null)");
    // The new row's index is the size before the append, and views must be told of it before the
    // list grows.
    const int row = int(exchangesArr.size());
    beginInsertRows({}, row, row);
    exchangesArr.append(entry);
    endInsertRows();
}

void CurrencyRatesModel::clearRates()
{
    beginResetModel();
    exchangesArr.clear();
    endResetModel();
}

bool CurrencyRatesModel::listsCurrency(const QString& code) const
{
    // Codes are compared exactly, case included, here and in the other lookups by code.
    return std::any_of(exchangesArr.cbegin(), exchangesArr.cend(),
                       [&code](const Rate& rate) { return rate.code == code; });
}

double CurrencyRatesModel::rateOf(const QString& code) const
{
    for (const Rate& rate : exchangesArr) {
        // The first match decides even when it has no rate; a later row with the same code is not
        // consulted.
        if (rate.code == code)
            return rate.value.value_or(0.0);
    }
    return 0.0;
}

QStringList CurrencyRatesModel::codes() const
{
    QStringList codes;
    for (const Rate& rate : exchangesArr)
        codes << rate.code;
    return codes;
}

QString CurrencyRatesModel::unstorableRate() const
{
    for (const Rate& rate : exchangesArr) {
        // Rows without a rate have nothing to save, and a zero, which a quote can leave in a row,
        // counts as the same here.
        if (!rate.value || *rate.value == 0)
            continue;
        // The first problem found ends the search. The message quotes the cell's text rather than
        // the number, trimmed because typed text is kept with its blanks.
        const std::string problem = UnstorableRateReason(*rate.value);
        if (!problem.empty())
            return rate.code + QLatin1Char(' ') + rate.text.trimmed() + QStringLiteral(": ")
                + QString::fromStdString(problem);
    }
    return {};
}

QString CurrencyRatesModel::cell(int row, int column) const
{
    // Callers may pass any row or column: one outside the table gives an empty text.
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

void CurrencyRatesModel::setQuotedRate(int row, const QString& text)
{
    // The row is not checked here, so it must be a listed one.
    Rate& rate = exchangesArr[row];
    rate.text = quoteText(text);
    // Text and number are taken from the same quote separately: "1.0850 USD" is no plain number
    // and shows as it came, while the rate becomes 1.085. Only blank text leaves the row without a
    // rate.
    rate.value = text.trimmed().isEmpty() ? std::nullopt : std::optional<double>(readRate(text));
    emit dataChanged(index(row, kRate), index(row, kRate), {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
}

bool CurrencyRatesModel::setStoredRate(const QString& code, double rate)
{
    bool listed = false;
    for (int row = 0; row < exchangesArr.size(); ++row) {
        Rate& entry = exchangesArr[row];
        if (entry.code != code)
            continue;
        // The loop goes on after a match, since appendRate does not stop a currency from being
        // listed twice.
        listed = true;
        entry.value = rate;
        entry.text = shownRateText(rate, RateShown::currencyTable);
        emit dataChanged(index(row, kRate), index(row, kRate), {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
    }
    return listed;
}

void CurrencyRatesModel::setTypedRate(int row, const QString& text, std::optional<double> value)
{
    Rate& rate = exchangesArr[row];
    rate.text = text;
    rate.value = value;
    emit dataChanged(index(row, kRate), index(row, kRate), {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
}

int CurrencyRatesModel::rowCount(const QModelIndex& parent) const
{
    // A table has no children, so a valid parent has no rows; the same holds for columns.
    return parent.isValid() ? 0 : int(exchangesArr.size());
}

int CurrencyRatesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

// The texts below keep the translation context of the controller whose table this is.
QVariant CurrencyRatesModel::data(const QModelIndex& index, int role) const
{
    // This check also keeps the row within exchangesArr for the direct access under the tooltip
    // role.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    // The editor opens with the very text the cell shows, so leaving it unchanged and confirming
    // passes that text back to setData.
    case Qt::EditRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == kRate)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ToolTipRole:
        if (index.column() == kRate && !exchangesArr[index.row()].value)
            return QCoreApplication::translate("ExchangeController", "no rate");
        return {};
    default:
        return {};
    }
}

QVariant CurrencyRatesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case kCode:
        return QCoreApplication::translate("ExchangeController", "Currency");
    case kRate:
        return QCoreApplication::translate("ExchangeController", "Rate (USD)");
    case kUrl:
        return QCoreApplication::translate("ExchangeController", "Quote URL");
    default:
        return {};
    }
}

Qt::ItemFlags CurrencyRatesModel::flags(const QModelIndex& index) const
{
    // Views ask for the flags of the root index as a matter of course; testing isValid() first
    // keeps checkIndex from logging a warning for it.
    if (!index.isValid()
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == kRate)
        result |= Qt::ItemIsEditable;
    return result;
}

bool CurrencyRatesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // flags() gives an index outside the table no editable flag, so this test also guards the row
    // used below.
    if (role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    const QString text = value.toString();
    // An emptied cell is no rate; anything else must read as a rate in the user's locale.
    if (text.trimmed().isEmpty()) {
        setTypedRate(row, QString(), std::nullopt);
    } else {
        const TypedRate typed = readTypedRate(text);
        // A refusal leaves the row's text and number as they were; the signal carries the reason,
        // since the false returned to the view cannot.
        if (!typed.rate) {
            emit typedRateRefused(row, typed.problem);
            return false;
        }
        // The rate shows as typed.
        setTypedRate(row, text, typed.rate);
    }
    // Sent after the row is updated, so a listener that calls rateOf or unstorableRate gets the
    // new rate.
    emit rateTyped(row);
    return true;
}
