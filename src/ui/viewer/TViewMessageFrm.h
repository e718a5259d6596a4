#pragma once

#include "mime/message/TViewerWindow.h"

#include <QWidget>

class QMenuBar;
class TRFC822Msg;
class TRFCMessage;
class TViewMessageDlg;

// A viewer window ("View Message"): a menu bar with the commands that work
// through mail from the viewer (reply, forward, delete, the next and the
// previous message, save) above one TViewMessageDlg, sized to it and never
// taller than what it shows. It opens where the user left the last viewer.
// It belongs to the entity it shows, which keeps it as its viewer window
// until either goes.
class TViewMessageFrm : public QWidget, public TViewerWindow
{
    Q_OBJECT

public:
    // Opens the viewer of the entity, shown or hidden; null, with the pending
    // error set, when the view cannot be built.
    static TViewMessageFrm* Open(TRFCMessage& entity, bool raw, bool shown);

    ~TViewMessageFrm() override;

    // Shows the window in its normal state and brings it to the top.
    void ShowAgain();
    void EntityGone() override;

    TViewMessageDlg& Client() const { return *client; }
    QMenuBar& MenuBar() const { return *menuBar; }

    // The viewer's commands; each does nothing for a message that is not
    // listed in the main window (an attached message, say).
    void Reply();
    void ReplyToAll();
    void Forward();
    void Delete();
    // Shows the next (step 1) or previous (-1) listed message in place of
    // this one.
    void Step(int step);
    void SaveMessage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TViewMessageFrm(TRFCMessage& entity, bool raw);
    void FitHeight();
    void CreateMenu();
    // The size and place the user left the last viewer at.
    void RestoreGeometry();
    void StoreGeometry() const;
    // The message shown when it is a whole message of a folder, else null.
    TRFC822Msg* Message() const;

    TRFCMessage* entity;
    QMenuBar* menuBar;
    TViewMessageDlg* client;
};
