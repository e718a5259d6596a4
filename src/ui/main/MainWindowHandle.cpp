/*
 * A function-local static holds the handle: it starts null, and callers assign it through the
 * returned reference.
 */
#include "ui/main/MainWindowHandle.h"

QWidget*& MainWindowHandle()
{
    static QWidget* handle = nullptr;
    return handle;
}
