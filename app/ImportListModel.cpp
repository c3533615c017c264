#include "ImportListModel.h"

#include <QMimeData>

ImportListModel::ImportListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ImportListModel::appendRow(const QString&, qint64) {}
void ImportListModel::clear() {}
void ImportListModel::setMark(int, const QString&) {}
QString ImportListModel::mark(int) const { return {}; }
QString ImportListModel::path(int) const { return {}; }
int ImportListModel::rowCount(const QModelIndex&) const { return 0; }
int ImportListModel::columnCount(const QModelIndex&) const { return 3; }
QVariant ImportListModel::data(const QModelIndex&, int) const { return {}; }
QVariant ImportListModel::headerData(int, Qt::Orientation, int) const { return {}; }
Qt::ItemFlags ImportListModel::flags(const QModelIndex&) const { return {}; }
QStringList ImportListModel::mimeTypes() const { return {}; }
Qt::DropActions ImportListModel::supportedDropActions() const { return Qt::CopyAction; }
bool ImportListModel::canDropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&) const { return false; }
bool ImportListModel::dropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&) { return false; }
