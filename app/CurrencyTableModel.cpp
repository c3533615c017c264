/*
 * Shows a currency table as a flat list of lines in which the months' totals stand between the
 * table's own rows. setTable builds that list once, as indexes into m_table, and the other methods
 * translate a view row through it. Since the lines hold indexes and not copies, m_table and
 * m_lines must change together, inside one model reset.
 */
#include "CurrencyTableModel.h"

#include "RateSourceText.h"

#include <QFont>
#include <QLocale>

#include <utility>

CurrencyTableModel::CurrencyTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void CurrencyTableModel::setTable(CurrencyTable table)
{
    beginResetModel();
    m_table = std::move(table);
    m_lines.clear();
    // The rows come by month: each month's total follows its last row.
    for (int row = 0; row < int(m_table.rows.size()); ++row) {
        const std::string& month = m_table.rows[std::size_t(row)].month;
        // A month missing from m_table.months ends the search at months.size(). Its rows still
        // show, because a row's line does not use the month index.
        int monthIndex = 0;
        while (monthIndex < int(m_table.months.size()) && m_table.months[std::size_t(monthIndex)] != month)
            ++monthIndex;
        m_lines.push_back({row, monthIndex});
        // The end of a month is seen by looking at the next row, so a month's rows must be
        // adjacent: split in two runs, it would get its total twice. With rows May EUR, May GBP,
        // June EUR the lines become {0,0}, {1,0}, {-1,0}, {2,1}, {-1,1}.
        const bool last = row + 1 == int(m_table.rows.size())
            || m_table.rows[std::size_t(row) + 1].month != month;
        if (last && monthIndex < int(m_table.monthTotals.size()))
            m_lines.push_back({-1, monthIndex});
    }
    endResetModel();
}

int CurrencyTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int CurrencyTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QString CurrencyTableModel::cell(const Line& line, int column) const
{
    const QLocale locale;
    // A total has no row to read, so it must be handled before m_table.rows is touched. Its name
    // and its sum are found by the same index, which needs months and monthTotals to run in
    // parallel.
    if (line.row < 0) {
        if (column == kMonth)
            return tr("%1 total").arg(localMonthText(m_table.months[std::size_t(line.month)]));
        if (column == kAmountBase)
            return locale.toString(m_table.monthTotals[std::size_t(line.month)], 'f', 2);
        return {};
    }
    const CurrencyMonth& row = m_table.rows[std::size_t(line.row)];
    switch (column) {
    case kMonth:
        return localMonthText(row.month);
    case kCurrency:
        return QString::fromStdString(row.currency);
    case kUnits:
        return locale.toString(row.units);
    case kAmount:
        return locale.toString(row.amount, 'f', 2);
    case kRate:
        // Eight significant digits rather than fixed decimals keep small rates readable:
        // 0.0012345678 keeps its digits, where two decimals would show 0.00.
        return row.rate.found() ? locale.toString(row.rate.rate, 'g', 8) : QString();
    case kSource:
        if (!row.rate.found())
            return tr("no rate");
        // A rate borrowed from an earlier month says so.
        if (!row.rate.month.empty() && row.rate.month != row.month)
            return tr("%1 of %2").arg(rateSourceName(row.rate.source), localMonthText(row.rate.month));
        return rateSourceName(row.rate.source);
    case kAmountBase:
        // Without a rate the cell stays empty, so that an amount that could not be priced does not
        // look like one worth 0.00.
        return row.rate.found() ? locale.toString(row.amountBase, 'f', 2) : QString();
    default:
        return {};
    }
}

QVariant CurrencyTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The check above keeps the index within m_lines, which is longer than m_table.rows by the
    // totals.
    const Line& line = m_lines[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return cell(line, index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == kUnits || index.column() == kAmount || index.column() == kRate
            || index.column() == kAmountBase)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::FontRole:
        // Totals stand out by bold type in every column.
        if (line.row < 0) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant CurrencyTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The base comes from the table itself, so the two headers that name it change with setTable,
    // whose reset makes the views ask for them again.
    const QString base = QString::fromStdString(m_table.base);
    switch (section) {
    case kMonth:
        return tr("Month");
    case kCurrency:
        return tr("Currency");
    case kUnits:
        return tr("Units");
    case kAmount:
        return tr("Amount");
    case kRate:
        return tr("Rate (%1)").arg(base);
    case kSource:
        return tr("Source");
    case kAmountBase:
        return tr("Amount (%1)").arg(base);
    default:
        return {};
    }
}
