/*
 * Keeps the rows as a vector of object pointer and text, and shows them to Qt views as a flat
 * list. Every change goes through Insert, Take, TakeAll or Reset, each wrapped in the matching
 * begin and end notification so attached views and selection models stay in step. Take and TakeAll
 * hand the objects back to the caller instead of deleting them.
 */
#include "ui/widgets/TOwnerDrawItemModel.h"

#include "core/drawing/TOwnerDrawListBoxItem.h"

TOwnerDrawItemModel::TOwnerDrawItemModel(QObject* parent) : QAbstractListModel(parent) {}

int TOwnerDrawItemModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : Count();
}

QVariant TOwnerDrawItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return QVariant();
    const TRow& row = rows[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return row.text;
    // A row without an object answers no data word.
    if (role == Qt::UserRole && row.item)
        return QVariant::fromValue(static_cast<qlonglong>(row.item->data));
    return QVariant();
}

TOwnerDrawListBoxItem* TOwnerDrawItemModel::ItemAt(int row) const
{
    if (row < 0 || row >= Count())
        return nullptr;
    return rows[static_cast<size_t>(row)].item;
}

void TOwnerDrawItemModel::Insert(int row, TRow newRow)
{
    beginInsertRows(QModelIndex(), row, row);
    rows.insert(rows.begin() + row, std::move(newRow));
    endInsertRows();
}

TOwnerDrawListBoxItem* TOwnerDrawItemModel::Take(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    TOwnerDrawListBoxItem* item = rows[static_cast<size_t>(row)].item;
    rows.erase(rows.begin() + row);
    endRemoveRows();
    return item;
}

std::vector<TOwnerDrawListBoxItem*> TOwnerDrawItemModel::TakeAll()
{
    std::vector<TOwnerDrawListBoxItem*> items;
    // The objects are collected before the reset, since clearing the rows drops the only record of
    // them.
    items.reserve(rows.size());
    for (const TRow& row : rows)
        items.push_back(row.item);
    beginResetModel();
    rows.clear();
    endResetModel();
    return items;
}

void TOwnerDrawItemModel::Reset(std::vector<TRow> newRows)
{
    beginResetModel();
    rows = std::move(newRows);
    endResetModel();
}

bool TOwnerDrawItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TOwnerDrawListBoxItem* item = index.isValid() ? ItemAt(index.row()) : nullptr;
    // Only the data word can be written, only as Qt::UserRole, and only on a row that holds an
    // object; the text is never edited here.
    if (role != Qt::UserRole || !item)
        return false;
    item->data = static_cast<long>(value.toLongLong());
    emit dataChanged(index, index, {role});
    return true;
}
