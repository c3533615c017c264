#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>

// The import list: rows of mark, path, size and, after a run, the rows stored. Takes drops of local file names (and plain
// text, which adds nothing) and hands them to whoever listens to dropped(). Every drop lands
// at the end of the list, wherever the pointer was.
class ImportListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { MarkColumn = 0, PathColumn = 1, SizeColumn = 2, RowsColumn = 3 };

    explicit ImportListModel(QObject* parent = nullptr);

    // Appends (" ", path, size); a negative size is shown as "??".
    void appendRow(const QString& path, qint64 size);
    void clear();
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    void setMark(int row, const QString& mark);
    QString mark(int row) const;
    // The Rows cell ("7", "5 of 7", …) and its tooltip (the first server error).
    void setRows(int row, const QString& rows, const QString& toolTip = {});
    QString rows(int row) const;
    QString rowsToolTip(int row) const;
    // The row's report was a Sales and Trends report: imported again, it replaces its own rows.
    void setSalesReport(int row, bool sales);
    bool salesReport(int row) const;
    QString path(int row) const;
    // The size cell as shown: a number of bytes, or "??".
    QString sizeText(int row) const;
    // What a mark means, with the reason the run gave when there is one.
    static QString markToolTip(const QString& mark, const QString& reason);
    int count() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    // The local file names a drop carried, in order; empty for a drop of plain text.
    void dropped(const QStringList& paths);

private:
    struct Row
    {
        QString mark;
        QString path;
        qint64 size;
        QString rows;
        QString rowsToolTip;
        bool salesReport = false;
    };
    QList<Row> m_rows;
};

// The list's cells as drawn: a mark, a size or a count is never cut to "2…1". Sized to their
// contents in whole pixels, such columns can fall short of the drawn text at fractional scales
// (1.5): they get room to spare, and are clipped rather than elided if ever short.
class ImportListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
