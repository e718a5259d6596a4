#pragma once

#include <QApplication>
#include <memory>

class QLocalServer;
class QLocalSocket;
class TFoldersFrmWnd;
class TQtPrompter;

// The application object: runs the start-up sequence before the first window
// exists and owns the main frame for the whole run.
class TVormelApp : public QApplication
{
    Q_OBJECT

public:
    TVormelApp(int& argc, char** argv);
    ~TVormelApp() override;

    // The start-up sequence; false when the program must end (exit code in exitCode).
    bool InitMainWindow(int& exitCode);

    TFoldersFrmWnd* MainWindow() const { return mainWindow.get(); }

signals:
    // A mail link to open, from the command line of this copy or of a later one.
    void MailLinkRequested(const QByteArray& link);

private:
    // False when the command line is not "[LINK]"; exitCode says why.
    bool ReadCommandLine(int& exitCode);
    // True when another copy runs for this user; that copy is asked to come
    // forward and to open the mail link, if any.
    bool AskRunningCopyToShow();
    void ListenForLaterCopies();
    void ReadRequests(QLocalSocket& peer);
    void ShowMainWindow();
    void OpenMailLink(const QByteArray& link);

    std::unique_ptr<TQtPrompter> prompter;
    std::unique_ptr<TFoldersFrmWnd> mainWindow;
    QLocalServer* instanceServer = nullptr;
    QByteArray mailLink;
};
