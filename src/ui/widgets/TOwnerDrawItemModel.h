#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

class TOwnerDrawListBoxItem;

// The rows of an owner-drawn list or combo box: each an object and, for combo
// boxes, the text of the edit field. The model owns nothing.
class TOwnerDrawItemModel : public QAbstractListModel
{
    Q_OBJECT

public:
    struct TRow
    {
        TOwnerDrawListBoxItem* item = nullptr;
        QString text;
    };

    explicit TOwnerDrawItemModel(QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The text, and as Qt::UserRole the row object's data word.
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    int Count() const { return static_cast<int>(rows.size()); }
    TOwnerDrawListBoxItem* ItemAt(int row) const;
    const std::vector<TRow>& Rows() const { return rows; }

    void Insert(int row, TRow newRow);
    TOwnerDrawListBoxItem* Take(int row);
    std::vector<TOwnerDrawListBoxItem*> TakeAll();
    // Puts all rows in at once, for many rows.
    void Reset(std::vector<TRow> newRows);

private:
    std::vector<TRow> rows;
};
