/*
 * Presents a MonthlyTable with one extra row and one extra column for the totals. The totals are
 * not stored: amount adds them up from the table's cells whenever a view asks. Whether a position
 * is a total is decided by comparing it with the number of months or products, so the row and
 * column counts, amount and headerData must agree that Total comes last.
 */
#include "MonthlyTableModel.h"

#include "ChartMoney.h"

#include <QLocale>

namespace {
// A product column's header shows at most this many characters.
constexpr qsizetype kHeaderCharacters = 26;
} // namespace

MonthlyTableModel::MonthlyTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// The reset tells views that both dimensions may have changed. The labels are matched to products
// by position alone.
void MonthlyTableModel::setTable(const MonthlyTable& table, const QStringList& labels)
{
    beginResetModel();
    m_table = table;
    m_labels = labels;
    endResetModel();
}

int MonthlyTableModel::rowCount(const QModelIndex& parent) const
{
    // The Total row only under months.
    return parent.isValid() || m_table.empty() ? 0 : int(m_table.months.size()) + 1;
}

int MonthlyTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_table.empty() ? 0 : int(m_table.products.size()) + 1;
}

// An index equal to the number of months or products means Total and widens that range to
// everything. With 3 months and 2 products, (1, 0) adds one cell, (3, 0) adds the first product's
// three months, and (3, 2) adds all six cells. The indexes are not checked here; data does that
// first.
double MonthlyTableModel::amount(int row, int column) const
{
    const std::size_t months = m_table.months.size();
    const std::size_t products = m_table.products.size();
    const std::size_t firstMonth = std::size_t(row) == months ? 0 : std::size_t(row);
    const std::size_t endMonth = std::size_t(row) == months ? months : firstMonth + 1;
    const std::size_t firstProduct = std::size_t(column) == products ? 0 : std::size_t(column);
    const std::size_t endProduct = std::size_t(column) == products ? products : firstProduct + 1;
    double sum = 0;
    for (std::size_t m = firstMonth; m < endMonth; ++m) {
        for (std::size_t p = firstProduct; p < endProduct; ++p)
            sum += m_table.dollars[m][p];
    }
    return sum;
}

QVariant MonthlyTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QLocale().toString(amount(index.row(), index.column()), 'f', 2);
    // Gives the unrounded number, where the display role gives text with two decimals.
    case Qt::EditRole:
        return amount(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant MonthlyTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0)
        return {};
    const bool total = orientation == Qt::Horizontal ? section == int(m_table.products.size())
                                                     : section == int(m_table.months.size());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        if (total)
            return tr("Total");
        if (orientation == Qt::Vertical && section < int(m_table.months.size()))
            return chartMonthText(m_table.months[std::size_t(section)]);
        // A product without a label gets an empty header instead of a read past the end of the
        // list.
        if (orientation == Qt::Horizontal && section < m_labels.size()) {
            // Long names share their beginnings ("com.example.…") and differ at the end, where
            // the identifier stands: the middle goes. The tooltip holds the whole name.
            const QString& label = m_labels[section];
            if (role == Qt::ToolTipRole || label.size() <= kHeaderCharacters)
                return label;
            // The tail is 26 / 2 + 2 = 15 characters and the head 26 - 15 - 1 = 10; with the
            // ellipsis the header is exactly 26 long.
            const qsizetype tail = kHeaderCharacters / 2 + 2;
            return label.left(kHeaderCharacters - tail - 1) + QChar(0x2026) + label.right(tail);
        }
        return {};
    }
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}
