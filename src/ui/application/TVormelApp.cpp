#include "ui/application/TVormelApp.h"

#include "Version.h"
#include "compose/addresses/TAddressBook.h"
#include "compose/services/TComposeServices.h"
#include "core/application/ApplicationValues.h"
#include "core/dates/DateTime.h"
#include "platform/files/FileSystem.h"
#include "ui/application/Resources.h"
#include "ui/application/TQtPrompter.h"
#include "ui/compose/TMainComposeHost.h"
#include "ui/main/MainWindowHandle.h"
#include "ui/main/TFoldersFrmWnd.h"
#include "ui/widgets/QtText.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/startup/InitLocaleFormats.h"
#include "uupc/startup/Startup.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int ProgramIcon = 21;
const QByteArray ShowRequest = "show\n";

// One socket per user and program title: another version starts on its own.
QString InstanceName()
{
    QString name = ToQString(AppTitle()) + QLatin1Char('-') + QString::number(::getuid());
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}

} // namespace

TVormelApp::TVormelApp(int& argc, char** argv)
    : QApplication(argc, argv), prompter(std::make_unique<TQtPrompter>())
{
    SetPrompter(prompter.get());
    InstallComposeServices();
    InstallMainComposeHost();
    InitResources();
    setWindowIcon(LoadIcon(ProgramIcon));
}

TVormelApp::~TVormelApp()
{
    mainWindow.reset();
    MainWindowHandle() = nullptr;
    SetPrompter(nullptr);
}

bool TVormelApp::InitMainWindow(int& exitCode)
{
    exitCode = 0;
    AppTitle() = BuildAppTitle(VersionMajor, VersionMinor);
    setApplicationName(ToQString(AppTitle()));
    if (AskRunningCopyToShow())
        return false;
    ListenForLaterCopies();
    HelpFilePath() = BuildHelpFilePath(ProgramPath());
    InitTimeZone();
    InitLocaleFormats();
    if (!LoadUupcConfiguration()) {
        exitCode = 1;
        return false;
    }
    SettingsFilePath() = BuildSettingsFilePath(TheUupcConfiguration().Folders());
    TheAddressBook().LoadAliases();
    mainWindow = std::make_unique<TFoldersFrmWnd>();
    MainWindowHandle() = mainWindow.get();
    mainWindow->show();
    return true;
}

bool TVormelApp::AskRunningCopyToShow()
{
    QLocalSocket socket;
    socket.connectToServer(InstanceName());
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(ShowRequest);
    socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

void TVormelApp::ListenForLaterCopies()
{
    instanceServer = new QLocalServer(this);
    instanceServer->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(InstanceName());
    if (!instanceServer->listen(InstanceName()))
        return;
    connect(instanceServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = instanceServer->nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                if (peer->readAll().startsWith(ShowRequest.trimmed()))
                    ShowMainWindow();
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
}

void TVormelApp::ShowMainWindow()
{
    if (!mainWindow)
        return;
    mainWindow->setWindowState(mainWindow->windowState() & ~Qt::WindowMinimized);
    mainWindow->showNormal();
    mainWindow->raise();
    mainWindow->activateWindow();
}
