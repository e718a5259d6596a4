#pragma once

#include "core/drawing/TItemDrawState.h"

class QPainter;
class QPalette;
class QWidget;
class TGrayDialog;
class TItemPainter;
class TOwnerDrawListBoxItem;

// A control whose rows, or whose face, the program draws. Each request goes
// first to the dialog that holds the control (TGrayDialog's Ev... operations);
// the dialog by default hands it back to the control's own operation.
class TOwnerDrawControl
{
public:
    virtual ~TOwnerDrawControl() = default;

    // The control's own handling of the requests.
    virtual void DrawItem(TItemPainter& painter, const TItemDrawState& state, int index) = 0;
    // The height of a row in pixels; 16 unless the control knows better.
    virtual int MeasureItem(int index);
    // Below 0 when first comes before second: the first object's Compare.
    virtual int CompareItem(const TOwnerDrawListBoxItem& first,
                            const TOwnerDrawListBoxItem& second);
    // A row's object leaves the control; nothing unless the control owns it.
    virtual void DeleteItem(TOwnerDrawListBoxItem* item);

    QWidget& Widget() const { return widget; }

    // The requests, made through the dialog when the control sits in one.
    void RequestDraw(TItemPainter& painter, const TItemDrawState& state, int index);
    int RequestMeasure(int index);
    int RequestCompare(const TOwnerDrawListBoxItem& first, const TOwnerDrawListBoxItem& second);
    void RequestDelete(TOwnerDrawListBoxItem* item);

    // Paints a row: sets highlight text on highlight colour when it is
    // selected, text on window colour otherwise, and fills the row with that
    // back colour; then the row draws (none for index -1, the empty list);
    // then the focus frame when it has the focus.
    void PaintItem(QPainter& painter, const TItemDrawState& state, const QPalette& palette,
                   int index);

protected:
    explicit TOwnerDrawControl(QWidget& widget) : widget(widget) {}

private:
    TGrayDialog* Dialog() const;

    QWidget& widget;
};
