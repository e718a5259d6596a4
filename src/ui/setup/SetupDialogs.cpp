/*
 * Passes the owner widget on to TOptions::Show, which brings up the options.
 */
#include "ui/setup/SetupDialogs.h"

#include "ui/setup/TOptions.h"

void RunOptionsDlg(QWidget* owner)
{
    TOptions::Show(owner);
}
