/*
 * Shows new mail without a modal window: the count goes into the frame's title, and a desktop
 * notification goes over D-Bus only when the session already has a bus.
 */
#include "ui/main/NewMailNotice.h"

#include "core/application/ApplicationValues.h"
#include "core/diagnostics/MessageBoxes.h"
#include "ui/widgets/QtText.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVariantMap>
#include <QWidget>

namespace {

constexpr int NewCountTitle = 4164;
constexpr int NotificationTimeout = -1; // the service's own choice
const QString ProgramIconName = QStringLiteral("org.vormel.Vormel");

// A bus that the environment names, or the per-user bus of the runtime
// directory: never one started on the program's behalf.
bool SessionHasBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

} // namespace

void ShowNewMailCount(QWidget& frame, unsigned count)
{
    // A count of 0 gives the bare title; otherwise the NewCountTitle text is formatted with the
    // title and the count.
    const String title = count == 0
                             ? AppTitle()
                             : FormatText(NewCountTitle, {AppTitle(), String::Format("%u", count)});
    const QString text = ToQString(title);
    // Set only on a change, so repeating the same count leaves the title alone.
    if (frame.windowTitle() != text)
        frame.setWindowTitle(text);
}

bool NotifyDesktop(const QString& summary, const QString& body)
{
    // Checked before sessionBus() so that no connection is tried when the session has no bus.
    if (!SessionHasBus())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Notify's arguments in order: the summary as the application name, 0 to ask for a new
    // notification rather than a replacement, the icon, the summary, the body, no actions, no
    // hints and the timeout.
    call << summary << 0u << ProgramIconName << summary << body << QStringList() << QVariantMap()
         << NotificationTimeout;
    // send only queues the call; it returns false when the call could not be queued.
    return bus.send(call);
}
