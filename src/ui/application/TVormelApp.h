#pragma once

#include <QApplication>
#include <memory>

class QLocalServer;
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

private:
    // True when another copy runs for this user; that copy is asked to come forward.
    bool AskRunningCopyToShow();
    void ListenForLaterCopies();
    void ShowMainWindow();

    std::unique_ptr<TQtPrompter> prompter;
    std::unique_ptr<TFoldersFrmWnd> mainWindow;
    QLocalServer* instanceServer = nullptr;
};
