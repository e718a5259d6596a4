#pragma once

// The index at which a new row goes among count sorted rows: after every row
// it does not sort before, so equal rows stay in the order they came.
// sortsBefore(i) tells whether the new row sorts before row i.
template <class TSortsBefore> int SortedPlace(int count, TSortsBefore sortsBefore)
{
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (sortsBefore(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}
