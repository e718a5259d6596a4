#include "ui/application/TVormelApp.h"

#include "Version.h"
#include "compose/addresses/TAddressBook.h"
#include "compose/mailto/MailtoLink.h"
#include "compose/services/TComposeServices.h"
#include "core/application/ApplicationValues.h"
#include "core/dates/DateTime.h"
#include "platform/files/FileSystem.h"
#include "ui/application/Resources.h"
#include "ui/application/TQtPrompter.h"
#include "ui/compose/ComposeWindows.h"
#include "ui/compose/TMainComposeHost.h"
#include "ui/main/MainWindowHandle.h"
#include "ui/main/TFoldersFrmWnd.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TLengthLimitHint.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/startup/InitLocaleFormats.h"
#include "uupc/startup/Startup.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int UsageExit = 2;
// One request a line: "show", or a mail link to open. A line never exceeds
// what a String holds, so a longer one ends the connection.
const QByteArray ShowRequest = "show";
constexpr qint64 MaxRequestLine = String::MaxLength + 2;

// One socket per user and program title: another version starts on its own.
// It lives in the session's private runtime directory where there is one.
QString InstanceName()
{
    QString name = ToQString(AppTitle()) + QLatin1Char('-') + QString::number(::getuid());
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? name : runtime + QLatin1Char('/') + name;
}

// A mail link as one request line: line breaks, which a link cannot hold
// anyway, travel percent-encoded.
QByteArray RequestLine(const QByteArray& link)
{
    QByteArray line = link;
    line.replace('\r', "%0D");
    line.replace('\n', "%0A");
    return line + '\n';
}

int Usage(FILE* to, int exitCode)
{
    std::fprintf(to, "usage: vormel [mailto:ADDRESS[?subject=TEXT&body=TEXT...]]\n");
    return exitCode;
}

} // namespace

TVormelApp::TVormelApp(int& argc, char** argv)
    : QApplication(argc, argv), prompter(std::make_unique<TQtPrompter>())
{
    SetPrompter(prompter.get());
    // The installed desktop entry: task bars take the program's name and icon from it.
    setDesktopFileName(QStringLiteral("org.vormel.Vormel"));
    InstallComposeServices();
    InstallMainComposeHost();
    InitResources();
    setWindowIcon(LoadIcon(ProgramIcon));
    installEventFilter(new TLengthLimitHint(this));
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
    if (!ReadCommandLine(exitCode))
        return false;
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
    connect(this, &TVormelApp::MailLinkRequested, this, &TVormelApp::OpenMailLink);
    if (!mailLink.isEmpty())
        emit MailLinkRequested(mailLink);
    return true;
}

bool TVormelApp::ReadCommandLine(int& exitCode)
{
    const QStringList words = arguments().mid(1);
    if (words.isEmpty())
        return true;
    if (words.size() == 1 &&
        (words[0] == QLatin1String("--help") || words[0] == QLatin1String("-h"))) {
        exitCode = Usage(stdout, 0);
        return false;
    }
    const QByteArray link = words[0].toUtf8();
    if (words.size() > 1 || link.size() > String::MaxLength ||
        !IsMailtoLink(SubString(link.constData(), unsigned(link.size())))) {
        exitCode = Usage(stderr, UsageExit);
        return false;
    }
    mailLink = link;
    return true;
}

bool TVormelApp::AskRunningCopyToShow()
{
    QLocalSocket socket;
    socket.connectToServer(InstanceName());
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(mailLink.isEmpty() ? ShowRequest + '\n' : RequestLine(mailLink));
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
            connect(peer, &QLocalSocket::readyRead, peer, [this, peer] { ReadRequests(*peer); });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
}

void TVormelApp::ReadRequests(QLocalSocket& peer)
{
    // Opening a Send window may wait for other programs while events run,
    // and the peer may go meanwhile.
    const QPointer<QLocalSocket> alive(&peer);
    while (alive && peer.canReadLine()) {
        const QByteArray line = peer.readLine(MaxRequestLine);
        if (!line.endsWith('\n')) {
            peer.abort();
            return;
        }
        ShowMainWindow();
        if (line.chopped(1) != ShowRequest) {
            // Handed on once the socket's signal has returned: the Send window
            // runs events while it opens, and the socket may be deleted in them.
            QMetaObject::invokeMethod(
                this, [this, link = line.chopped(1)] { emit MailLinkRequested(link); },
                Qt::QueuedConnection);
        }
    }
    if (alive && peer.bytesAvailable() >= MaxRequestLine)
        peer.abort();
}

void TVormelApp::ShowMainWindow()
{
    if (!mainWindow)
        return;
    // Restored from the minimised state only: a maximised window stays so.
    mainWindow->setWindowState(mainWindow->windowState() & ~Qt::WindowMinimized);
    mainWindow->show();
    mainWindow->raise();
    mainWindow->activateWindow();
}

void TVormelApp::OpenMailLink(const QByteArray& link)
{
    TMailtoFields fields;
    if (!mainWindow || mainWindow->Client().ComposeOpen() ||
        !ParseMailtoLink(SubString(link.constData(), unsigned(link.size())), fields))
        return;
    OpenSendWindow(&mainWindow->Client(), fields);
}
