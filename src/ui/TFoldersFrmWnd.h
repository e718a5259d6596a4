#pragma once

#include <QMainWindow>

// The main frame: caption, menu bar and the client holding the folder and message lists.
class TFoldersFrmWnd : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFoldersFrmWnd(QWidget* parent = nullptr);
};
