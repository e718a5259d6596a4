#pragma once

#include <QAbstractItemDelegate>

class TOwnerDrawControl;

// Draws and measures the rows of a list view through its owner-drawn control.
class TOwnerDrawDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    TOwnerDrawDelegate(TOwnerDrawControl& control, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TOwnerDrawControl& control;
};
