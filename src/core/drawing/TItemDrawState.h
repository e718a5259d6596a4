#pragma once

#include "core/drawing/DrawingTypes.h"

// How one owner-drawn row or button is to be drawn.
struct TItemDrawState
{
    TRect rect; // the row's rectangle in the control
    bool selected = false;
    bool focused = false;
    bool disabled = false;
};
