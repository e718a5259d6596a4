/*
 * Each registered control's edge is kept as an offset plus a thousandths factor of the parent's
 * current width or height, so its place is offset + extent * factor / 1000. Anchor turns the
 * requested anchors into these numbers against the parent's present size. Resize applies them to a
 * new client size with repainting held off. Rerecord recomputes only the offsets from the
 * controls' present geometry. Combo boxes count their dropped list as their height, and entries
 * whose control was destroyed stay in the list but are skipped.
 */
#include "ui/widgets/TScaling.h"

#include "core/drawing/MulDiv.h"
#include "ui/widgets/ComboBoxExtent.h"

#include <QComboBox>
#include <algorithm>

namespace {
// The factor scale: a factor of Whole moves an edge by the whole change of the extent.
constexpr int Whole = 1000;
}

TScaling::TScaling(QWidget& parent) : parent(parent) {}

// A combo box reaches down to the end of its dropped list.
TScaling::TEdges TScaling::EdgesOf(const QWidget& control)
{
    const QRect place = control.geometry();
    int height = place.height();
    // The bottom edge of a combo box is the end of its dropped list, not of the box itself.
    if (const auto* box = qobject_cast<const QComboBox*>(&control))
        height = DroppedHeight(box);
    return TEdges{place.x(), place.y(), place.x() + place.width(), place.y() + height};
}

int TScaling::ExtentFor(int edge, QSize client)
{
    // Relies on the enum order: Left and Right scale with the width, Top and Bottom with the
    // height.
    return edge == Left || edge == Right ? client.width() : client.height();
}

void TScaling::Record(TEntry& entry, const TEdges& edges) const
{
    // The offset is chosen so that Resize at the present parent size gives back exactly these
    // edges.
    for (int edge = 0; edge < EdgeCount; ++edge)
        entry.offset[edge] =
            edges[edge] - MulDiv(ExtentFor(edge, parent.size()), entry.factor[edge], Whole);
}

void TScaling::Anchor(QWidget* control, int left, int top, int right, int bottom)
{
    // Anchoring a control a second time updates its entry instead of adding a duplicate.
    auto found = std::find_if(entries.begin(), entries.end(),
                              [control](const TEntry& e) { return e.control == control; });
    if (found == entries.end()) {
        entries.push_back(TEntry{control, {}, {}});
        found = entries.end() - 1;
    }
    const TEdges factors{left, top, right, bottom};
    const TEdges edges = EdgesOf(*control);
    for (int edge = 0; edge < EdgeCount; ++edge) {
        const int extent = ExtentFor(edge, parent.size());
        const int factor = factors[edge];
        if (factor >= 0) {
            found->factor[edge] = factor;
            // Example: parent width 400, right edge 380, factor 1000: offset is -20, so at width
            // 600 the edge goes to 580 and keeps its 20 pixels to the far side.
            found->offset[edge] = edges[edge] - MulDiv(extent, factor, Whole);
        } else if (extent > 0) {
            // Example: left edge 195, factor -5, width 400: the stored factor is 200 * 1000 / 400
            // = 500 and the offset -5, so at width 800 the edge goes to -5 + 400 = 395.
            found->factor[edge] = MulDiv(edges[edge] - factor, Whole, extent);
            found->offset[edge] = factor;
        } else {
            // Nothing to be relative to yet: the edge stays where it is.
            found->factor[edge] = 0;
            found->offset[edge] = edges[edge];
        }
    }
}

void TScaling::Resize(QSize client)
{
    // The previous update state is restored afterwards, so a parent that was already frozen stays
    // frozen and the moves repaint once.
    const bool updates = parent.updatesEnabled();
    parent.setUpdatesEnabled(false);
    for (const TEntry& entry : entries) {
        // A control deleted since it was anchored reads as null through its QPointer and is left
        // alone.
        if (!entry.control)
            continue;
        TEdges edges{};
        for (int edge = 0; edge < EdgeCount; ++edge)
            edges[edge] =
                entry.offset[edge] + MulDiv(ExtentFor(edge, client), entry.factor[edge], Whole);
        // When shrinking makes opposite edges cross, the size is clamped to zero instead of going
        // negative.
        const int width = std::max(0, edges[Right] - edges[Left]);
        const int height = std::max(0, edges[Bottom] - edges[Top]);
        if (auto* box = qobject_cast<QComboBox*>(entry.control.data())) {
            // A combo box keeps its own height; the computed height goes to its dropped list.
            box->setGeometry(edges[Left], edges[Top], width, box->height());
            SetDroppedHeight(box, height);
        } else {
            entry.control->setGeometry(edges[Left], edges[Top], width, height);
        }
    }
    parent.setUpdatesEnabled(updates);
}

void TScaling::Rerecord()
{
    for (TEntry& entry : entries) {
        if (entry.control)
            Record(entry, EdgesOf(*entry.control));
    }
}
