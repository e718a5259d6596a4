/*
 * Keeps a combo box's template height with its list dropped as a dynamic property and turns it
 * into a count of visible rows.
 */
#include "ui/widgets/ComboBoxExtent.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QVariant>

namespace {
constexpr const char* DroppedHeightProperty = "droppedHeight";
}

void SetDroppedHeight(QComboBox* box, int height)
{
    box->setProperty(DroppedHeightProperty, height);
    const int rowHeight = std::max(1, box->fontMetrics().height());
    // Example: dropped 200, closed box 24 and rows 16 give (200-24)/16 = 11 items; a height at or
    // below the closed box still gives one.
    const int listHeight = height - box->sizeHint().height();
    box->setMaxVisibleItems(std::max(1, listHeight / rowHeight));
}

int DroppedHeight(const QComboBox* box)
{
    const QVariant stored = box->property(DroppedHeightProperty);
    return stored.isValid() ? stored.toInt() : box->height();
}
