/*
 * Drives the compose windows through the main folders window and checks that what the user writes
 * is neither lost nor sent by mistake. A recording prompter answers each message box from a queued
 * list and records its caption and text, so tests queue answers before acting and inspect the
 * boxes afterwards. The sendmail setting appends each outgoing message to one file, so a growing
 * file means mail went out. A private session bus can carry a notification service that records
 * what it is asked to show. QtTest runs the slots in declaration order, and the quitting test must
 * stay last because it hides the main window.
 */
#include "compose/message/TReplyMsg.h"
#include "compose/services/TComposeServices.h"
#include "compose/submission/MailSubmission.h"
#include "core/application/ApplicationValues.h"
#include "mime/message/TRFC822Msg.h"
#include "pgp/TPGP.h"
#include "store/folders/TFolder.h"
#include "support/TGnupgHome.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"
#include "ui/compose/ComposeWindows.h"
#include "ui/compose/TAddressComboBox.h"
#include "ui/compose/TMainComposeHost.h"
#include "ui/compose/TOutDialog.h"
#include "ui/compose/TPostDialog.h"
#include "ui/compose/TSendDialog.h"
#include "ui/main/MainCommands.h"
#include "ui/main/TFolderListBox.h"
#include "ui/main/TFoldersFrmWnd.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/main/TMsgListBox.h"
#include "ui/widgets/TExtListBox.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/settings/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusContext>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using namespace ComposeId;

// The question raised when a changed message is closed unsent. Tests compare the recorded box text
// with it exactly, so a change to that wording must be made here too.
constexpr char NotSending[] = "Are you sure you do not want\nto send this message?";

// The desktop's notification service, as a session bus offers it: it keeps
// what it is asked to show.
class TNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Every notification body, in the order received. Tests take its size before an event and
    // expect exactly one more after it.
    QStringList bodies;

public slots:
    // The signature matches the Notify call of the Notifications interface, so ExportAllSlots
    // makes it callable over the bus. Only the body is kept. The returned id is the new count, so
    // the first notification gets 1 and none gets 0.
    uint Notify(const QString&, uint, const QString&, const QString&, const QString& body,
                const QStringList&, const QVariantMap&, int)
    {
        bodies.append(body);
        return uint(bodies.size());
    }
};

// Full paths of the files in the configured folders directory whose names begin with "draft".
// Comparing counts shows whether an action left a draft behind.
std::vector<std::string> Drafts()
{
    std::vector<std::string> drafts;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::string(TheUupcConfiguration().Folders().CStr()))) {
        if (entry.path().filename().string().starts_with("draft"))
            drafts.push_back(entry.path().string());
    }
    return drafts;
}

// Sends a press and then a release straight to the target, synchronously, without going through
// the window system. The release carries NoButton in its button state because the button is
// already up by then. The point is in the target's own coordinates, and the global point is
// derived from it.
void Click(QWidget* target, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

} // namespace

// Nothing the user writes is lost: not to Cancel or Esc after any change, not
// to quitting, not to new mail arriving while typing; a draft opened again
// stays until it is sent; bad recipients and vanished files are refused with
// the window kept; replies quote every line and say who wrote.
class TestWritingIsKept : public QObject
{
    Q_OBJECT

private slots:
    // The bus starts first, so DBUS_SESSION_BUS_ADDRESS is already set when the demo environment
    // starts.
    void initTestCase()
    {
        QVERIFY(home.isValid());
        StartSessionBus();
        QVERIFY(StartInDemoEnvironment(home.path().toStdString()));
        // The quitting test hides the main window and opens it again later. Without this, hiding
        // the last window would end the event loop.
        QApplication::setQuitOnLastWindowClosed(false);
        prompter = std::make_unique<TRecordingPrompter>();
        // The directory part of that program's path goes first in PATH. If the variable is unset,
        // the string is empty, so rfind gives npos and substr gives "", and PATH then starts with
        // an empty entry.
        const std::string program = std::getenv("VORMEL") ? std::getenv("VORMEL") : "";
        path = std::make_unique<TScopedEnv>(
            "PATH", (program.substr(0, program.rfind('/')) + ":" + std::getenv("PATH")).c_str());
        // Keys are looked for in a directory under the temporary home. TPGP::Locate runs after
        // this setting is made.
        pgpHome = std::make_unique<TScopedEnv>("PGPPATH", (home.path() + "/nogpg").toUtf8());
        TPGP::Locate();
        delivered = (home.path() + "/delivered").toStdString();
        // Each outgoing message is appended to the delivered file. Tests read its size before and
        // after Send to tell whether anything went.
        WriteString("Settings", "Sendmail", ("/bin/sh -c 'cat >> " + delivered + "'").c_str(),
                    nullptr);
        InstallComposeServices();
        InstallMainComposeHost();
        OpenFrame();
    }

    // The frame goes before the environment is restored. PGP is then located again with the
    // restored PGPPATH.
    void cleanupTestCase()
    {
        frame.reset();
        pgpHome.reset();
        TPGP::Locate();
        prompter.reset();
        if (bus.state() != QProcess::NotRunning) {
            bus.kill();
            bus.waitForFinished();
        }
    }

    // Cleared before each test so the first box a test raises is at index 0.
    void init() { prompter->boxes.clear(); }

    void cleanup()
    {
        // Deletes any compose window left open, so TOutDialog::Current() in the next test refers
        // to the window that test opens. Unused answers are dropped so they cannot answer another
        // test's boxes.
        delete TOutDialog::Current();
        prompter->answers.clear();
    }

    // Each edit gets a fresh window. Answering No to the question must leave that window open.
    void escapeAsksAfterAnyChange()
    {
        const std::string file = (home.path() + "/notes.txt").toStdString();
        WriteFile(file, "notes\n");
        const std::vector<std::pair<const char*, std::function<void(TSendDialog&)>>> edits = {
            {"recipient",
             [](TSendDialog& d) { Type(*d.RecipientBox().lineEdit(), "anna@x.example"); }},
            {"cc", [](TSendDialog& d) { Type(*d.CcBox().lineEdit(), "bert@x.example"); }},
            {"subject", [](TSendDialog& d) { Type(d.SubjectField(), "Plans"); }},
            {"attachment", [&file](TSendDialog& d) { d.AttachFile(file.c_str(), "notes.txt"); }},
            {"body", [](TSendDialog& d) { Type(d.BodyField(), "Dear"); }},
        };
        for (const auto& [field, edit] : edits) {
            QPointer<TSendDialog> dialog = OpenNewMessage();
            QVERIFY(dialog);
            edit(*dialog);
            // Cleared after the edit, so only the boxes raised by Escape are counted.
            prompter->boxes.clear();
            prompter->answers = {Id::No};
            QTest::keyClick(dialog.data(), Qt::Key_Escape);
            QVERIFY2(prompter->boxes.size() == 1, field);
            QCOMPARE(prompter->boxes[0].text, std::string(NotSending));
            QVERIFY2(!dialog.isNull() && dialog->isVisible(), field);
            // Deleted directly rather than through Escape or Cancel.
            delete dialog.data();
        }
        // Unchanged, it closes at once.
        QPointer<TSendDialog> dialog = OpenNewMessage();
        prompter->boxes.clear();
        QTest::keyClick(dialog.data(), Qt::Key_Escape);
        QVERIFY(prompter->boxes.empty());
        QVERIFY(dialog.isNull() || !dialog->isVisible());
    }

    // The draft survives a Cancel after further typing, but sending it removes the file.
    void aDraftOpenedAgainSurvivesCancelAndGoesWhenSent()
    {
        TOutMsg held("anna@example.org");
        held.subject = "Kept back";
        held.SetBody("Dear Anna,\r\n");
        String draft;
        // HoldDraft stores the draft path in draft, and the later checks use that file.
        QCOMPARE(HoldDraft(held, draft), SendResult::HandedOver);
        const std::string file = draft.CStr();

        for (int attempt : {1, 2}) {
            OpenDraftFromList("Kept back");
            auto* dialog = qobject_cast<TSendDialog*>(TOutDialog::Current());
            QVERIFY(dialog);
            QCOMPARE(dialog->SubjectField().text(), QStringLiteral("Kept back"));
            if (attempt == 1) {
                Type(dialog->BodyField(), "more words");
                prompter->answers = {Id::Yes};
                dialog->Command(Cm::Cancel);
                // Polled, because the window may close only after events have been processed.
                QTRY_VERIFY(!TOutDialog::Current());
                QVERIFY(std::filesystem::exists(file));
            } else {
                dialog->Command(Send);
                QTRY_VERIFY(!TOutDialog::Current());
                QVERIFY(!std::filesystem::exists(file));
            }
        }
        QVERIFY(ReadFile(delivered).find("Subject: Kept back") != std::string::npos);
    }

    // Typing is split around the arrival of new mail. Both halves must end up together in the
    // body, with the focus unmoved and no box raised.
    void newMailWhileTypingChangesNothingTyped()
    {
        SelectFolder("InBox");
        QPointer<TSendDialog> dialog = OpenNewMessage();
        dialog->activateWindow();
        // Activation is asynchronous, so the test waits for it before sending keys to the focus
        // widget.
        QTRY_COMPARE(QApplication::activeWindow(), dialog.data());
        dialog->BodyField().setFocus();
        const QString before = QStringLiteral("Dear Anna, about ");
        const QString after = QStringLiteral("the trip: yes, we go.");
        QTest::keyClicks(QApplication::focusWidget(), before);
        const qsizetype notes = service.bodies.size();
        QFile mailbox(home.path() + "/maildir/demo.spb");
        QVERIFY(mailbox.open(QIODevice::Append));
        // The new message is appended in mbox form, opened by a "From " line and closed by a blank
        // line.
        mailbox.write("From gus@example.org Thu Dec 10 11:00:00 2026\n"
                      "From: Gus <gus@example.org>\nSubject: Lunch\n"
                      "Date: Thu, 10 Dec 2026 11:00:00 +0100\n\nAt noon?\n\n");
        mailbox.close();
        frame->Client().CheckNewMail();
        QTest::keyClicks(QApplication::focusWidget(), after);
        QVERIFY(prompter->boxes.empty());
        QCOMPARE(QApplication::focusWidget(), &dialog->BodyField());
        QVERIFY(dialog->BodyField().toPlainText().startsWith(before + after));
        QVERIFY(frame->windowTitle().endsWith(QStringLiteral(" new)")));
        QCOMPARE(frame->Client().SloganText().text(), QStringLiteral("There is new mail for you"));
        // Checked only when the private bus runs. Without it, value() returns the given default,
        // so the comparison below still passes.
        if (bus.state() == QProcess::Running)
            QTRY_COMPARE(service.bodies.size(), notes + 1);
        QCOMPARE(service.bodies.value(notes, QStringLiteral("There is new mail for you")),
                 QStringLiteral("There is new mail for you"));
    }

    // Only the first bad part is named: for "john doe at example,,@@bad" the text up to the first
    // comma. The field keeps everything typed, and nothing is delivered.
    void badRecipientsAreNamedAndTheWindowStays()
    {
        QPointer<TSendDialog> dialog = OpenNewMessage();
        Type(*dialog->RecipientBox().lineEdit(), "john doe at example,,@@bad");
        Type(dialog->SubjectField(), "Trip");
        Type(dialog->BodyField(), "We go.");
        const size_t sent = ReadFile(delivered).size();
        dialog->Command(Send);
        QVERIFY(!dialog.isNull() && dialog->isVisible());
        QCOMPARE(prompter->boxes.size(), size_t(1));
        QCOMPARE(prompter->boxes[0].caption, std::string("Input Error"));
        QCOMPARE(prompter->boxes[0].text,
                 std::string("Not a valid address in the To field:\njohn doe at example"));
        QCOMPARE(dialog->RecipientBox().currentText(),
                 QStringLiteral("john doe at example,,@@bad"));
        QCOMPARE(ReadFile(delivered).size(), sent);

        // A vanished attachment is named; nothing goes either.
        const std::string file = (home.path() + "/photo.gif").toStdString();
        WriteFile(file, "GIF89a");
        dialog->AttachFile(file.c_str(), "photo.gif");
        // A valid recipient is set, so the vanished attachment is the only error left for Send.
        dialog->RecipientBox().setEditText(QStringLiteral("Anna <anna@example.org>"));
        // Removed after attaching, so Send finds the attachment gone. The error text must contain
        // its full path.
        std::filesystem::remove(file);
        prompter->boxes.clear();
        dialog->Command(Send);
        QVERIFY(!dialog.isNull() && dialog->isVisible());
        QCOMPARE(prompter->boxes.size(), size_t(1));
        QVERIFY(prompter->boxes[0].text.find(file) != std::string::npos);
        QCOMPARE(ReadFile(delivered).size(), sent);
    }

    // Sign starts ticked only when a secret key for the user's own address exists. After that, the
    // last choice made before Hold is stored under Authenticate and used for the next message.
    void authenticateStartsTickedOnlyWithTheUsersSecretKey()
    {
        const UupcConfiguration& configuration = TheUupcConfiguration();
        // The address is built from the configured mailbox and domain, matching the key created
        // for it below.
        const std::string user = "Demo User <" + std::string(configuration.Mailbox().CStr()) + "@" +
                                 configuration.Domain().CStr() + ">";
        {
            TGnupgHome other; // a key of someone else's
            QVERIFY(other.IsReady());
            QPointer<TSendDialog> dialog = OpenNewMessage();
            QVERIFY(dialog->CheckBox(Sign).isEnabled());
            QVERIFY(!dialog->CheckBox(Sign).isChecked());
            delete dialog.data();
        }
        TGnupgHome own(user);
        QVERIFY(own.IsReady());
        QPointer<TSendDialog> dialog = OpenNewMessage();
        QVERIFY(dialog->CheckBox(Sign).isChecked());
        // The user's last choice is kept for the next message.
        dialog->CheckBox(Sign).setChecked(false);
        dialog->Command(Hold);
        QVERIFY(dialog.isNull() || !dialog->isVisible());
        // The default of true means this passes only if false was actually written.
        QVERIFY(!ReadBool("Settings", "Authenticate", true));
        dialog = OpenNewMessage();
        QVERIFY(!dialog->CheckBox(Sign).isChecked());
        dialog->CheckBox(Sign).setChecked(true);
        dialog->Command(Hold);
        QVERIFY(ReadBool("Settings", "Authenticate", true));
        dialog = OpenNewMessage();
        QVERIFY(dialog->CheckBox(Sign).isChecked());
        delete dialog.data();
        // Each Hold above wrote a draft. They are removed so the Drafts folder holds only what
        // other tests put there.
        for (const std::string& draft : Drafts())
            std::filesystem::remove(draft);
        TPGP::Locate();
    }

    void aReplyToALongLineQuotesEveryLineItWrapsInto()
    {
        const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda "
                                  "mu nu xi omicron pi rho sigma tau upsilon phi chi psi omega end";
        const std::string file = (home.path() + "/long").toStdString();
        WriteFile(file, "From: Anna Andersen <anna@example.org>\r\nSubject: Trip\r\n"
                        "Date: Mon, 07 Dec 2026 09:15:00 +0100\r\n\r\n" +
                            words + "\r\nshort\r\n");
        TRFC822Msg received(file.c_str());
        received.Reload();
        QVERIFY(OpenSendWindow(&frame->Client(), std::make_unique<TReplyMsg>(received)));
        auto* dialog = qobject_cast<TSendDialog*>(TOutDialog::Current());
        QVERIFY(dialog);
        QPlainTextEdit& body = dialog->BodyField();
        QCOMPARE(body.document()->firstBlock().text(),
                 QStringLiteral("On Mon, 07 Dec 2026 09:15:00 +0100, Anna Andersen wrote:"));
        // The caret waits on the line below the quote.
        QCOMPARE(body.textCursor().blockNumber(), 3);
        QVERIFY(body.textCursor().block().text().isEmpty());

        // The frame width is the widget width minus the viewport width. The text area is set to
        // 0.4 of the line's width, plus the frame and the margins on both sides. Since 1 / 0.4 =
        // 2.5, the quoted line must wrap into at least three lines.
        const int frameWidth = body.width() - body.viewport()->width();
        body.setFixedWidth(
            int(QFontMetrics(body.font()).horizontalAdvance(QString::fromStdString(words)) * 0.4) +
            frameWidth + 2 * int(body.document()->documentMargin()));
        // Copies the window's fields into the message, so the body read next is what would be
        // sent.
        dialog->TransferToMessage();
        const std::string sent = dialog->Message().GetBodyText();
        const size_t start = sent.find("> alpha");
        // The quote stops just before "> short", so its last wrapped line still ends with CRLF and
        // is counted by the loop.
        const std::string quote = sent.substr(start, sent.find("> short") - start);
        std::string joined;
        int lines = 0;
        // Each CRLF-terminated line must start with "> ". Joining the rest with single spaces must
        // give back the words exactly, which shows the lines broke only at spaces and nothing was
        // dropped.
        for (size_t start = 0, end; (end = quote.find("\r\n", start)) != std::string::npos;
             start = end + 2, ++lines) {
            const std::string line = quote.substr(start, end - start);
            QVERIFY2(line.starts_with("> "), line.c_str());
            joined += (joined.empty() ? "" : " ") + line.substr(2);
        }
        QVERIFY(lines >= 3);
        QCOMPARE(QString::fromStdString(joined), QString::fromStdString(words));
    }

    void openToSendKeepsTheFileNamesCase()
    {
        const QString file = home.path() + "/Holiday Photo 2026.gif";
        WriteFile(file.toStdString(), "GIF89a");
        // The prompter returns this path as the chosen file for OpenToSend.
        prompter->fileNames = {file.toStdString()};
        frame->Client().Command(Cm::OpenToSend);
        auto* dialog = qobject_cast<TSendDialog*>(TOutDialog::Current());
        QVERIFY(dialog);
        // Spaces and capitals in the file name must survive into both the subject and the
        // attachment entry.
        QCOMPARE(dialog->SubjectField().text(), QStringLiteral("Holiday Photo 2026.gif"));
        QCOMPARE(dialog->AttachmentList().ItemText(0), String("File: Holiday Photo 2026.gif"));
    }

    void aNewArticleGoesToTheNewsgroupShown()
    {
        // The first news folder in the list that allows posting.
        const int row =
            FolderRow([](const TFolder& f) { return f.IsNewsFolder() && f.PostingAllowed(); });
        if (row < 0)
            QSKIP("the demo spool has no group that allows posting");
        TFolderListBox& folders = frame->Client().FolderList();
        const QString name = QString::fromLatin1(folders.FolderAt(row)->Name().CStr());
        // Clicks the group to make it the current folder before PostNew.
        Click(folders.viewport(), folders.ItemRect(row).center());
        frame->Client().Command(Cm::PostNew);
        auto* dialog = qobject_cast<TPostDialog*>(TOutDialog::Current());
        QVERIFY(dialog);
        const QList<QListWidgetItem*> chosen = dialog->NewsgroupList().selectedItems();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0]->text(), name);
        // Puts the selection back so later tests start from the InBox.
        SelectFolder("InBox");
    }

    // Last: the answers that quit end the main window.
    void quittingWithALetterOpenAsksAndNoKeepsItAll()
    {
        QPointer<TSendDialog> dialog = OpenNewMessage();
        Type(*dialog->RecipientBox().lineEdit(), "anna@example.org");
        // No to the question cancels the quit. Both windows stay, and the typed recipient stays.
        prompter->answers = {Id::No};
        frame->Client().Command(Cm::Exit);
        QCOMPARE(prompter->boxes.size(), size_t(1));
        QCOMPARE(prompter->boxes[0].text, std::string(NotSending));
        QVERIFY(frame->isVisible());
        QVERIFY(!dialog.isNull() && dialog->isVisible());
        QCOMPARE(dialog->RecipientBox().currentText(), QStringLiteral("anna@example.org"));

        // Yes quits, holding the letter as a draft when the user takes the offer.
        const size_t drafts = Drafts().size();
        prompter->boxes.clear();
        // The first Yes confirms quitting. The second accepts holding the message, which adds one
        // draft.
        prompter->answers = {Id::Yes, Id::Yes};
        frame->Client().Command(Cm::Exit);
        QCOMPARE(prompter->boxes.size(), size_t(2));
        QCOMPARE(prompter->boxes[1].text, std::string("Hold the message in the Drafts folder?"));
        QVERIFY(!frame->isVisible());
        QVERIFY(dialog.isNull() || !dialog->isVisible());
        QCOMPARE(Drafts().size(), drafts + 1);

        // And without the offer taken, it goes with nothing kept.
        OpenFrame();
        dialog = OpenNewMessage();
        Type(dialog->SubjectField(), "Gone");
        prompter->boxes.clear();
        // No to the hold offer quits without writing a draft, so the count stays at one more than
        // before.
        prompter->answers = {Id::Yes, Id::No};
        frame->Client().Command(Cm::Exit);
        QVERIFY(!frame->isVisible());
        QCOMPARE(Drafts().size(), drafts + 1);
    }

private:
    // Keystrokes rather than setText, so the text goes through the widget's key handling as a
    // user's typing would.
    static void Type(QWidget& field, const char* text)
    {
        field.setFocus();
        QTest::keyClicks(&field, QString::fromUtf8(text));
    }

    void OpenFrame()
    {
        // The old frame is destroyed before the new one is built, so only one exists at a time.
        frame.reset();
        frame = std::make_unique<TFoldersFrmWnd>();
        frame->show();
        // Waits until the frame is shown, so clicks land on visible widgets.
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }

    // The QPointer becomes null once the window is deleted. It is null from the start if the
    // command opened no TSendDialog, since qobject_cast then returns null.
    QPointer<TSendDialog> OpenNewMessage()
    {
        frame->Client().Command(Cm::SendNew);
        auto* dialog = qobject_cast<TSendDialog*>(TOutDialog::Current());
        return dialog;
    }

    // Returns the first row whose folder passes the test, or -1 when none does.
    int FolderRow(const std::function<bool(const TFolder&)>& wanted) const
    {
        TFolderListBox& folders = frame->Client().FolderList();
        for (int row = 0; row < folders.Count(); ++row) {
            if (wanted(*folders.FolderAt(row)))
                return row;
        }
        return -1;
    }

    // Selects by clicking the row's centre, as a user would, and then checks that the client took
    // it as the current folder. A failed check returns from this helper only, but the test is
    // still marked failed.
    void SelectFolder(const char* name)
    {
        const int row = FolderRow([name](const TFolder& f) { return f.Name() == name; });
        QVERIFY2(row >= 0, name);
        TFolderListBox& folders = frame->Client().FolderList();
        Click(folders.viewport(), folders.ItemRect(row).center());
        QCOMPARE(frame->Client().CurrentFolder(), folders.FolderAt(row));
    }

    // Opens the draft with this subject from the drafts folder, as a double-click does.
    void OpenDraftFromList(const char* subject)
    {
        // The draft must be listed in the Drafts folder. The View command then opens the selected
        // row.
        SelectFolder("Drafts");
        TMsgListBox& list = frame->Client().MessageList();
        for (int row = 0; row < list.Count(); ++row) {
            const TRFC822Msg* message = list.SummaryAt(row)->DisplayedMessage();
            if (message && message->Subject() == subject) {
                list.SetSelectedIndex(row);
                frame->Client().Command(Cm::View);
                return;
            }
        }
        // Reached only when no row has this subject.
        QFAIL(subject);
    }

    // A session bus of the test's own with a notification service on it,
    // where the machine has dbus-daemon.
    void StartSessionBus()
    {
        // Without dbus-daemon the bus is left not running, and the tests then skip their
        // notification checks.
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return;
        // --print-address=1 writes the bus address to standard output, and the first line read
        // below is that address.
        bus.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
        if (!bus.waitForStarted() || !bus.waitForReadyRead())
            return;
        const QString address = QString::fromUtf8(bus.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        // A separate named connection that owns the notifications name and exports the service's
        // slots, so Notify can be called over the bus.
        QDBusConnection connection =
            QDBusConnection::connectToBus(address, QStringLiteral("service"));
        QVERIFY(connection.registerService(QStringLiteral("org.freedesktop.Notifications")));
        QVERIFY(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                          &service, QDBusConnection::ExportAllSlots));
    }

    // The temporary home holding the demo environment, the delivered file and the test files.
    QTemporaryDir home;
    QProcess bus;
    TNotificationService service;
    std::unique_ptr<TRecordingPrompter> prompter;
    std::unique_ptr<TScopedEnv> path;
    std::unique_ptr<TScopedEnv> pgpHome;
    std::unique_ptr<TFoldersFrmWnd> frame;
    // The file that the sendmail command appends each outgoing message to.
    std::string delivered;
};

// Creates the QApplication and runs the private slots in order. The moc include is needed because
// both Q_OBJECT classes are defined in this file.
QTEST_MAIN(TestWritingIsKept)
#include "TestWritingIsKept.moc"
