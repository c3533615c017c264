#pragma once

#include <QAbstractTableModel>
#include <QStringList>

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
    void setMark(int row, const QString& mark);
    QString mark(int row) const;
    // The Rows cell ("7", "5 of 7", …) and its tooltip (the first server error).
    void setRows(int row, const QString& rows, const QString& toolTip = {});
    QString rows(int row) const;
    QString rowsToolTip(int row) const;
    QString path(int row) const;
    // The size cell as shown: a number of bytes, or "??".
    QString sizeText(int row) const;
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
    };
    QList<Row> m_rows;
};
