#pragma once

#include "mime/message/TViewerWindow.h"

#include <QWidget>

class TRFCMessage;
class TViewMessageDlg;

// A viewer window ("View Message"): a frame around one TViewMessageDlg,
// sized to it and never taller than what it shows. It belongs to the entity
// it shows, which keeps it as its viewer window until either goes.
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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TViewMessageFrm(TRFCMessage& entity, bool raw);
    void FitHeight();

    TRFCMessage* entity;
    TViewMessageDlg* client;
};
