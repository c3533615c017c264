/*
 * Serves month rates to a table view from a RateBook, with typed rates laid over it in m_edits.
 * setRates replaces the book, both axes and the edits together; data then looks for an edit first
 * and for the month's stored rate second. setData validates typed text, records it in m_edits and
 * emits signals, but never changes the book. To keep the edits, a caller collects them with
 * editedRates before the next setRates.
 */
#include "MonthlyRatesModel.h"

#include "RateSourceText.h"
#include "RateText.h"

#include <QFont>
#include <QLocale>


namespace {

// Turns a stored source key into words for the tooltip. A key not listed here goes to
// rateSourceName, so a new source still gets some text.
QString sourceText(const std::string& source)
{
    if (source == "ecb")
        return MonthlyRatesModel::tr("ECB reference rates, the month's mean");
    if (source == "payment")
        return MonthlyRatesModel::tr("Payment rate");
    if (source == "manual")
        return MonthlyRatesModel::tr("Typed by hand");
    if (source == "currencies")
        return MonthlyRatesModel::tr("the currency table");
    if (source == "base")
        return MonthlyRatesModel::tr("the base currency");
    return rateSourceName(source);
}

} // namespace

MonthlyRatesModel::MonthlyRatesModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// Edits are keyed by row and column numbers, not by month and currency. They must go when the
// lists change, or a rate typed for one month could end up under another.
void MonthlyRatesModel::setRates(const RateBook& book, const QStringList& months,
                                 const QStringList& currencies)
{
    beginResetModel();
    m_book = book;
    m_months = months;
    m_currencies = currencies;
    m_edits.clear();
    endResetModel();
}

RateBook::Choice MonthlyRatesModel::storedRate(int row, int column) const
{
    // A position outside the table gives a default Choice, the same answer as a cell without a
    // rate of its own.
    if (row < 0 || row >= m_months.size() || column < 0 || column >= m_currencies.size())
        return {};
    const std::string month = m_months[row].toStdString();
    RateBook::Choice choice = m_book.find(m_currencies[column].toStdString(), month);
    // Only the month's own rate belongs in its cell, not the one it falls back on.
    if (choice.month != month)
        return {};
    return choice;
}

// The map sorts by row and then column, so the result follows the order of the lists given to
// setRates. The positions need no range check: setData stores only valid cells, and setRates
// clears them with the lists.
std::vector<MonthlyRate> MonthlyRatesModel::editedRates() const
{
    std::vector<MonthlyRate> rates;
    for (const auto& [cell, rate] : m_edits)
        rates.push_back({m_months[cell.first].toStdString(), m_currencies[cell.second].toStdString(), rate});
    return rates;
}

int MonthlyRatesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_months.size());
}

int MonthlyRatesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_currencies.size());
}

QVariant MonthlyRatesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto edit = m_edits.find({index.row(), index.column()});
    const RateBook::Choice stored = storedRate(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit text are the same, and setData relies on this to recognise an unchanged
        // cell.
        if (edit != m_edits.end())
            return shownRateText(edit->second, RateShown::monthTable);
        return stored.found() ? shownRateText(stored.rate, RateShown::monthTable) : QString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        if (edit != m_edits.end())
            return tr("Typed by hand, not saved yet");
        if (!stored.found()) {
            // The cell is empty, but its rows may still be priced. This asks the book again
            // without storedRate's month check, so the tooltip can name the fallback rate, its
            // source and its month.
            const RateBook::Choice used = m_book.find(m_currencies[index.column()].toStdString(),
                                                      m_months[index.row()].toStdString());
            if (!used.found())
                return tr("no rate for this month");
            // A rate found with an empty month belongs to no month and is described as coming from
            // the currency table.
            const QString from = used.month.empty() ? tr("the currency table") : localMonthText(used.month);
            return tr("no rate for this month: priced at %1 (%2, %3)")
                .arg(shownRateText(used.rate, RateShown::monthTable), sourceText(used.source), from);
        }
        return sourceText(stored.source);
    case Qt::FontRole:
        if (edit != m_edits.end()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant MonthlyRatesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0
        && section < m_currencies.size())
        return m_currencies[section];
    if (role == Qt::DisplayRole && orientation == Qt::Vertical && section >= 0
        && section < m_months.size())
        return localMonthText(m_months[section].toStdString());
    // The month itself, "2024-01", for whoever looks a row up.
    if (role == Qt::UserRole && orientation == Qt::Vertical && section >= 0 && section < m_months.size())
        return m_months[section];
    // With base EUR, the USD column's tooltip reads "EUR per unit of USD".
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && section >= 0
        && section < m_currencies.size())
        return tr("%1 per unit of %2")
            .arg(QString::fromStdString(m_book.base()), m_currencies[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags MonthlyRatesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool MonthlyRatesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    // The comparison below is between texts, not numbers, so digits the cell does not show cannot
    // be lost by opening and closing the editor. An empty cell left empty also stops there.
    const QString text = value.toString().trimmed();
    // Leaving a cell as it showed is no edit.
    if (text == data(index, Qt::EditRole).toString())
        return false;
    const TypedRate typed = readTypedRate(text);
    if (!typed.rate) {
        // A refusal leaves m_edits alone, so an earlier accepted edit of this cell stays.
        emit rateRefused(text, m_currencies[index.column()], localMonthText(m_months[index.row()].toStdString()),
                         typed.problem);
        return false;
    }
    // Typing again in the same cell replaces its earlier edit.
    m_edits[{index.row(), index.column()}] = *typed.rate;
    // The tooltip and the bold font depend on the edit as well as the text, so views must refresh
    // all four roles.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole, Qt::FontRole});
    emit edited();
    return true;
}
