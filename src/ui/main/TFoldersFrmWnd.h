#pragma once

#include <QMainWindow>

class TFoldersWnd;

// The main frame: caption, icon, the menu bar and the client holding the
// folder and message lists. It sizes itself to its client, comes back where
// it was left, and lets the listed folder commit before it closes.
class TFoldersFrmWnd : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFoldersFrmWnd(QWidget* parent = nullptr);

    TFoldersWnd& Client() const { return *client; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SizeToClient();

    TFoldersWnd* client;
};
