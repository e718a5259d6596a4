#pragma once

#include "ui/widgets/TOwnerDrawControl.h"

#include <QPushButton>

// A push button whose face the program draws: the dialog holding it (or a
// derived class) draws it for its state, pressed showing as selected.
class TOwnerDrawButton : public QPushButton, public TOwnerDrawControl
{
    Q_OBJECT

public:
    explicit TOwnerDrawButton(QWidget* parent);

    // Nothing of its own: the owner draws the face.
    void DrawItem(TItemPainter& painter, const TItemDrawState& state, int index) override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
