#pragma once

#include <QUrl>
#include <QWidget>
#include <cstdint>

class QTextBrowser;

// The help pages compiled in from resources/help, and the window that shows
// them. resources/help/contexts.txt maps help context numbers to pages.

// The contents page.
QUrl HelpContentsPage();
// The page (with its anchor) of a help context; the contents for 0 and for
// a number the map does not know.
QUrl HelpPageOf(uint32_t context);

// The help window: the pages with links, a contents button and the way back
// and forward.
class THelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit THelpWindow(QWidget* owner);

    // Shows the page of a help context and brings the window to the front.
    void ShowContext(uint32_t context);
    QUrl CurrentPage() const;

    QTextBrowser& Browser() const { return *browser; }

private:
    void AddCloseKeys();

    QTextBrowser* browser;
};

// Opens the program's one help window at a context. It belongs to the
// window that is modal at the moment, else to the requester's window (else
// the main window), so that it can be used while that window waits.
THelpWindow* ShowHelpWindow(QWidget* requester, uint32_t context);
