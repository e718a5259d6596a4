/*
 * One process-wide widget pointer, null until assigned through the returned reference.
 */
#include "ui/MainWindowHandle.h"

QWidget*& MainWindowHandle()
{
    static QWidget* handle = nullptr;
    return handle;
}
