#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <array>
#include <vector>

// Keeps a dialog's controls anchored while the dialog is resized. Each edge of
// a registered control is a stored offset plus a factor (in thousandths) of
// the client width (left and right edges) or height (top and bottom), so the
// controls' places depend on the client size alone: shrinking and growing
// back restores them exactly.
class TScaling
{
public:
    // The controls are direct children of parent; its size is the client area.
    explicit TScaling(QWidget& parent);

    // Registers a control, or changes its anchors, at its present place. A
    // factor of 0 keeps an edge where it is, 1000 keeps its distance to the
    // far side; a negative factor keeps the edge at its relative position.
    void Anchor(QWidget* control, int left, int top, int right, int bottom);
    // Places every registered control for this client size, in one batch.
    void Resize(QSize client);
    // Takes every control's present place as its new start, keeping the
    // factors (after the program moved a control itself).
    void Rerecord();

private:
    enum
    {
        Left,
        Top,
        Right,
        Bottom,
        EdgeCount
    };
    using TEdges = std::array<int, EdgeCount>;

    struct TEntry
    {
        QPointer<QWidget> control;
        TEdges offset{};
        TEdges factor{};
    };

    static TEdges EdgesOf(const QWidget& control);
    static int ExtentFor(int edge, QSize client);
    void Record(TEntry& entry, const TEdges& edges) const;

    QWidget& parent;
    std::vector<TEntry> entries;
};
