/*
 * Each dimension takes the larger value: template 600 by 400 and available 1200 by 900 give 800 by
 * 600.
 */
#include "ui/main/FirstStartSize.h"

QSize FirstStartSize(const QSize& templateSize, const QSize& available)
{
    return templateSize.expandedTo(available * 2 / 3);
}
