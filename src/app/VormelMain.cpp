/*
 * Sets up the main window and runs the event loop, or exits with the code the setup gave.
 */
#include "ui/application/TVormelApp.h"

int main(int argc, char** argv)
{
    TVormelApp app(argc, argv);
    int exitCode = 0;
    if (!app.InitMainWindow(exitCode))
        return exitCode;
    return TVormelApp::exec();
}
