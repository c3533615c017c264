/*
 * Keeps the import list in one vector of rows and serves it to a view as a flat table of four
 * columns. Callers append a row first, then fill in its mark and its Rows text by row number; each
 * of these changes is announced to the view. Row numbers out of range are ignored by the setters
 * and give empty values from the getters. A drop changes no row here: its local paths go out
 * through dropped(), and the listener decides what to append. The delegate keeps the narrow
 * columns readable.
 */
#include "ImportListModel.h"

#include <QLocale>
#include <QMimeData>
#include <QUrl>

namespace {
const QString kUriList = QStringLiteral("text/uri-list");
const QString kPlainText = QStringLiteral("text/plain");
} // namespace

ImportListModel::ImportListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// The new row's number is the old count, so it is both first and last of the inserted range. Its
// blank mark has no meaning in markToolTip(), so it shows no tooltip.
void ImportListModel::appendRow(const QString& path, qint64 size)
{
    const int row = count();
    beginInsertRows({}, row, row);
    m_rows.append(Row{QStringLiteral(" "), path, size, {}, {}, false});
    endInsertRows();
}

void ImportListModel::clear()
{
    // An empty list returns early, which spares the views a reset that would drop their selection
    // and scroll state for nothing.
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

bool ImportListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // The parameter hides the method count(), hence this->count(). With 5 rows, row 2 and count 3
    // pass (2 + 3 = 5) and rows 2 to 4 go; count 4 is refused whole, not trimmed.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > this->count())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

void ImportListModel::setMark(int row, const QString& mark)
{
    if (row < 0 || row >= count())
        return;
    m_rows[row].mark = mark;
    const QModelIndex cell = index(row, MarkColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

QString ImportListModel::mark(int row) const
{
    return row >= 0 && row < count() ? m_rows.at(row).mark : QString();
}

void ImportListModel::setRows(int row, const QString& rows, const QString& toolTip)
{
    if (row < 0 || row >= count())
        return;
    m_rows[row].rows = rows;
    m_rows[row].rowsToolTip = toolTip;
    const QModelIndex cell = index(row, RowsColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::ToolTipRole});
}

QString ImportListModel::rows(int row) const
{
    return row >= 0 && row < count() ? m_rows.at(row).rows : QString();
}

QString ImportListModel::rowsToolTip(int row) const
{
    return row >= 0 && row < count() ? m_rows.at(row).rowsToolTip : QString();
}

// Emits no dataChanged(), because data() does not expose this flag in any role.
void ImportListModel::setSalesReport(int row, bool sales)
{
    if (row >= 0 && row < count())
        m_rows[row].salesReport = sales;
}

bool ImportListModel::salesReport(int row) const
{
    return row >= 0 && row < count() && m_rows.at(row).salesReport;
}

QString ImportListModel::path(int row) const
{
    return row >= 0 && row < count() ? m_rows.at(row).path : QString();
}

QString ImportListModel::sizeText(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const qint64 size = m_rows.at(row).size;
    return size < 0 ? QStringLiteral("??") : QLocale().toString(size);
}

int ImportListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children: answering 0 keeps the model a table
    // rather than a tree.
    return parent.isValid() ? 0 : count();
}

int ImportListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant ImportListModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid and out-of-range indexes before m_rows.at(), which must not be called with a
    // row that does not exist.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case MarkColumn:
            return row.mark;
        case PathColumn:
            return row.path;
        case SizeColumn:
            return sizeText(index.row());
        case RowsColumn:
            return row.rows;
        }
        break;
    case Qt::ToolTipRole:
        if (index.column() == PathColumn)
            return row.path;
        if (index.column() == MarkColumn) {
            // The mark's tooltip borrows the Rows tooltip as its reason, so hovering over either
            // cell explains the outcome.
            const QString tip = markToolTip(row.mark, row.rowsToolTip);
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        if (index.column() == RowsColumn && !row.rowsToolTip.isEmpty())
            return row.rowsToolTip;
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == MarkColumn)
            return int(Qt::AlignCenter);
        if (index.column() == SizeColumn || index.column() == RowsColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
    return {};
}

// Marks are compared as exact strings; an unknown one gives an empty text even when there is a
// reason. "=" with the reason "0 rows" gives "Already imported: 0 rows".
QString ImportListModel::markToolTip(const QString& mark, const QString& reason)
{
    QString meaning;
    if (mark == QStringLiteral("\u221A"))
        meaning = tr("Read");
    else if (mark == QStringLiteral("\u2717"))
        meaning = tr("Cut short");
    else if (mark == QStringLiteral("\u2204"))
        meaning = tr("Not read");
    else if (mark == QStringLiteral("="))
        meaning = tr("Already imported");
    else
        return {};
    // The reason ("∄": not opened, or a layout that is not read) is the Rows tooltip too.
    return reason.isEmpty() ? meaning : tr("%1: %2").arg(meaning, reason);
}

QVariant ImportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Handled before the general test below, which passes every role but DisplayRole to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == MarkColumn)
        return tr("\u221A read, \u2717 cut short, \u2204 not read, = already imported");
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case MarkColumn:
        return tr("Status");
    case PathColumn:
        return tr("Report");
    case SizeColumn:
        return tr("Bytes");
    case RowsColumn:
        return tr("Rows");
    }
    return {};
}

Qt::ItemFlags ImportListModel::flags(const QModelIndex& index) const
{
    // Only the list as a whole takes drops, so the empty list does too; no cell is editable.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QStringList ImportListModel::mimeTypes() const
{
    return {kUriList, kPlainText};
}

Qt::DropActions ImportListModel::supportedDropActions() const
{
    return Qt::CopyAction;
}

bool ImportListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                      const QModelIndex&) const
{
    // The action is tested as a bit, so a drop offered only as a move or a link is refused.
    if (data == nullptr || !(action & supportedDropActions()))
        return false;
    return data->hasFormat(kUriList) || data->hasFormat(kPlainText);
}

bool ImportListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                   int column, const QModelIndex& parent)
{
    // Must come before canDropMimeData(), which would refuse it: IgnoreAction has no bits set.
    // Nothing is emitted.
    if (action == Qt::IgnoreAction)
        return true;
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // Where the drop was aimed does not matter: the listener appends at the end.
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        // Remote URLs are skipped, so a drop made up of them alone still succeeds and emits an
        // empty list.
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    emit dropped(paths);
    return true;
}

QSize ImportListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // One average character of spare width for each column but the path.
    if (index.column() != ImportListModel::PathColumn)
        size.rwidth() += option.fontMetrics.averageCharWidth();
    return size;
}

void ImportListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base call comes first, as it fills the option from the index; the elide mode is then
    // overridden. The path column keeps the mode the view chose.
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() != ImportListModel::PathColumn)
        option->textElideMode = Qt::ElideNone;
}
