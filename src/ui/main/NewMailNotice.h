#pragma once

#include <QString>

class QWidget;

// How the main window tells of new mail without taking the keyboard from
// whatever the user is typing into: the count in the frame's title and a
// notification of the desktop's notification service.

// The frame's title: the program's title, with the number of new messages
// in the in-box after it when there are any.
void ShowNewMailCount(QWidget& frame, unsigned count);

// Sends the text to the freedesktop notification service of the session's
// D-Bus, when the session has a bus; the service shows it beside whatever
// window has the focus. Nothing waits for an answer. False when no bus
// was there to take it.
bool NotifyDesktop(const QString& summary, const QString& body);
