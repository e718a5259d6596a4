/*
 * Checks the main folders window over a demo environment built in a temporary home. It covers the
 * folder and message lists, which commands and buttons are enabled, the status and slogan text,
 * new mail and mail rules, and drag and drop onto folders. It also covers the splitter and subject
 * column, context menus, resizing and the stored window settings. initTestCase writes an extra
 * folder file and a mail rule before the window is made. The slots then run in order over that one
 * window, and later tests rely on earlier ones, such as the folder "one" being emptied before it
 * is deleted. Input goes in as synthetic mouse and key events, and a TRecordingPrompter records
 * message boxes and beeps instead of showing them.
 */
#include "core/application/ApplicationValues.h"
#include "mime/message/TRFC822Msg.h"
#include "store/folders/TFolder.h"
#include "store/folders/TFolderSet.h"
#include "store/summaries/TListMsg.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"
#include "ui/UiTestSupport.h"
#include "ui/main/FirstStartSize.h"
#include "ui/main/MainCommands.h"
#include "ui/main/MainMenus.h"
#include "ui/main/TDragBar.h"
#include "ui/main/TFolderListBox.h"
#include "ui/main/TFoldersFrmWnd.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/main/TMsgListBox.h"
#include "ui/widgets/TOwnerDrawButton.h"
#include "uupc/settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// A newsgroup stand-in: one article, posting as the test says.
class TTestNewsgroup : public TFolder
{
public:
    // posting decides PostingAllowed; the article is read from the file the test writes.
    TTestNewsgroup(const QString& articlePath, bool posting)
        : TFolder("comp.test", NewsFolderOrder), posting(posting),
          article(std::make_unique<TRFC822Msg>(articlePath.toUtf8().constData()))
    {
        // Reload reads the article from its file, so its headers exist before any summary is
        // built.
        article->Reload();
    }

    bool IsMailFolder() const override { return false; }
    bool IsNewsFolder() const override { return true; }
    bool PostingAllowed() const override { return posting; }
    // Moves out are refused and the changing operations do nothing, so the window sees a group it
    // cannot alter.
    bool AcceptsMoveFrom(const TFolder*) const override { return false; }
    bool IsEmpty() const override { return false; }
    bool HasNewMessages() const override { return false; }
    int64_t GetSize() const override { return 0; }
    bool DeleteFolder() override { return false; }
    bool Commit() override { return true; }
    bool AddMessage(TRFC822Msg*) override { return false; }
    void RefreshFromDisk() override {}
    void BuildSummaries(TListMsgList& list) override
    {
        // The summary gets the article's raw pointer while the group owns the article, so
        // summaries must be dropped before the group goes away.
        list.AddTail(new TListMsg(this, article.get()));
    }

private:
    bool posting;
    std::unique_ptr<TRFC822Msg> article;
};

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // Sent directly rather than posted, so state checked on the next line already reflects the
    // event.
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// The main window over a generated UUPC environment: listing, enabling
// rules, status text, drag and drop, geometry and committing.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        QVERIFY(StartInDemoEnvironment(home.path().toStdString()));
        // 1536 bytes, which the status shows as 1.5 kB; it is written before the window exists so
        // the folder is listed from the start.
        WriteFolderFile("one.spb", 1536);
        // The rule is in the settings before the window is built.
        StoreListRule();
        // The prompter is made before the window and released after it, so boxes from building or
        // tearing down the window are still recorded.
        prompter = std::make_unique<TRecordingPrompter>();
        frame = std::make_unique<TFoldersFrmWnd>();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }

    void cleanupTestCase()
    {
        // The window goes first, while the prompter still records, and the stored subject position
        // is read after its teardown.
        frame.reset();
        prompter.reset();
        // The subject column is kept in dialog units for the next start.
        QCOMPARE(ReadInt("Window", "Subject pos", -1), storedSubjectPos);
    }

    void firstStartTakesTwoThirdsOfTheScreen()
    {
        const QSize available = frame->screen()->availableGeometry().size();
        // On a first start the client is exactly two thirds of the available area.
        QCOMPARE(frame->Client().size(), available * 2 / 3);
        QVERIFY(frame->width() <= available.width());
        QVERIFY(frame->height() <= available.height());

        const struct
        {
            QSize templateSize, available, expected;
        } cases[] = {
            {{497, 231}, {1920, 1080}, {1280, 720}},
            {{497, 231}, {640, 480}, {497, 320}},
            {{497, 231}, {600, 300}, {497, 231}},
        };
        // The cases show each side is the larger of the template side and two thirds of the
        // available side. At 640 by 480, two thirds of the width is 426, below 497, so 497 stays;
        // two thirds of the height is 320, above 231, so 320 is used. At 600 by 300 both template
        // sides stay.
        for (const auto& c : cases)
            QCOMPARE(FirstStartSize(c.templateSize, c.available), c.expected);
    }

    void showsTheFoldersAndTheInBox()
    {
        TFoldersWnd& client = frame->Client();
        QVERIFY(client.FolderList().Count() >= 4);
        QCOMPARE(client.FolderList().SelectedIndex(), 0);
        QCOMPARE(QString::fromLatin1(client.CurrentFolder()->Name().CStr()),
                 QStringLiteral("InBox"));
        QCOMPARE(client.MessageList().Count(), 3);
        // The reply is threaded under the message it answers.
        int depths = 0;
        for (int row = 0; row < 3; ++row)
            depths += client.MessageList().SummaryAt(row)->threadParent ? 1 : 0;
        // Exactly one of the three messages has a thread parent.
        QCOMPARE(depths, 1);
        QVERIFY(client.StatusText().text().startsWith(QStringLiteral("3 messages, 3 new, ")));
        QVERIFY(client.StatusText().text().endsWith(QStringLiteral(" kB")));
        QVERIFY(!client.SloganText().text().isEmpty());
        // Optional: when the variable names a path, the window is saved there as an image, with
        // the first row selected.
        const QString screenshot = qEnvironmentVariable("VORMEL_SCREENSHOT");
        if (!screenshot.isEmpty()) {
            client.MessageList().SetSelectedIndex(0);
            client.UpdateButtons();
            QVERIFY(frame->grab().save(screenshot));
        }
    }

    void statusCountsOneMessageAndKilobytes()
    {
        TFoldersWnd& client = frame->Client();
        SelectFolder("one");
        QCOMPARE(client.MessageList().Count(), 1);
        // 1536 / 1024 = 1.5. One message takes the singular and, since the message is already
        // read, there is no new count.
        QCOMPARE(client.StatusText().text(), QStringLiteral("1 message, 1.5 kB"));
        // The status keeps its right edge.
        const int right = client.StatusText().geometry().right();
        SelectFolder("InBox");
        // The right edge stays put when the text changes length.
        QCOMPARE(client.StatusText().geometry().right(), right);
    }

    void replyAndForwardNeedAMailFolderOnTheToolbar()
    {
        TFoldersWnd& client = frame->Client();
        SelectFolder("InBox");
        client.MessageList().SetSelectedIndex(0);
        client.UpdateButtons();
        QVERIFY(client.IsCommandEnabled(Cm::Reply));
        QVERIFY(client.ReplyButton().isEnabled());
        QVERIFY(client.ForwardButton().isEnabled());
        QVERIFY(client.IsCommandEnabled(Cm::MoveMessage));
        QVERIFY(!client.IsCommandEnabled(Cm::Resend)); // not the user's own message

        for (const char* name : {"Outbox", "Drafts"}) {
            SelectFolder(name);
            client.MessageList().SetSelectedIndex(0);
            client.UpdateButtons();
            // A row is selected, so the disabled commands come from the folder, not from an empty
            // selection.
            QVERIFY(client.MessageList().SelectedSummary());
            QVERIFY(!client.IsCommandEnabled(Cm::Reply));
            QVERIFY(!client.IsCommandEnabled(Cm::Forward));
            QVERIFY(!client.IsCommandEnabled(Cm::MoveMessage));
            QVERIFY(!client.ReplyButton().isEnabled());
        }

        const QString articlePath = home.path() + "/article.txt";
        WriteFile(articlePath, "From: Erik <erik@example.org>\r\nNewsgroups: comp.test\r\n"
                               "Subject: Hello\r\nMessage-ID: <a.1@example.org>\r\n\r\nText\r\n");
        for (const bool posting : {false, true}) {
            TTestNewsgroup group(articlePath, posting);
            client.FolderList().AddFolder(&group);
            client.FolderList().SetSelectedItem(&group);
            client.Command(Cm::Update);
            client.MessageList().SetSelectedIndex(0);
            client.UpdateButtons();
            // In a newsgroup, Reply and Forward stay available as commands while their toolbar
            // buttons are off, Move is off, and FollowUp follows posting.
            QVERIFY(client.IsCommandEnabled(Cm::Reply));
            QVERIFY(client.IsCommandEnabled(Cm::Forward));
            QVERIFY(!client.ReplyButton().isEnabled());
            QVERIFY(!client.ForwardButton().isEnabled());
            QVERIFY(!client.IsCommandEnabled(Cm::MoveMessage));
            QCOMPARE(client.IsCommandEnabled(Cm::FollowUp), posting);
            // The list and the folder row are dropped before group leaves scope at the end of the
            // pass, since both were given pointers to it.
            client.MessageList().EmptyList();
            client.FolderList().RemoveItem(client.FolderList().IndexOf(&group));
            client.FolderList().SetSelectedIndex(0);
            // Back on row 0 with its messages reloaded, so the next pass and the next test start
            // from the InBox.
            client.Command(Cm::Update);
        }
    }

    void newsgroupsFollowTheMailFolders()
    {
        TFoldersWnd& client = frame->Client();
        // The upper-case name still selects the comp.mail.uupc row, which lies after the mail
        // folder work.
        QVERIFY(client.ShowNewsgroup("COMP.MAIL.UUPC"));
        TFolder* group = client.CurrentFolder();
        QVERIFY(group->IsNewsFolder());
        QCOMPARE(client.FolderList().SelectedIndex(), FolderRow("comp.mail.uupc"));
        QVERIFY(client.FolderList().SelectedIndex() > FolderRow("work"));
        // Focus moves to the message list; this is checked only when the window is active.
        QVERIFY(client.MessageList().hasFocus() || !frame->isActiveWindow());
        // A mail folder's name is not accepted as a newsgroup.
        QVERIFY(!client.ShowNewsgroup("work"));
        QVERIFY(client.IsCommandEnabled(Cm::PostNew));

        TMsgListBox& list = client.MessageList();
        QVERIFY(list.Count() > 0);
        list.SetSelectedIndex(0);
        client.UpdateButtons();
        QVERIFY(client.IsCommandEnabled(Cm::Reply));
        QVERIFY(!client.ReplyButton().isEnabled());
        QVERIFY(client.IsCommandEnabled(Cm::FollowUp));
        QVERIFY(!client.IsCommandEnabled(Cm::CancelArticle)); // not the user's own

        // A drag cannot start in a newsgroup.
        const QPoint press = list.ItemRect(0).center();
        // After the press, a 30-pixel move starts no drag here; the release then clears the press.
        SendMouse(list.viewport(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        SendMouse(list.viewport(), QEvent::MouseMove, press + QPoint(30, 0), Qt::NoButton,
                  Qt::LeftButton);
        QVERIFY(!list.IsDragging());
        SendMouse(list.viewport(), QEvent::MouseButtonRelease, press + QPoint(30, 0),
                  Qt::LeftButton, Qt::NoButton);

        // The user's own article may be cancelled.
        QVERIFY(client.ShowNewsgroup("Demo.local"));
        list.SetSelectedIndex(0);
        // In the user's own group, cancelling is on and is offered in the context menu below the
        // rows.
        QVERIFY(client.IsCommandEnabled(Cm::CancelArticle));
        const QPoint below = list.ItemRect(list.Count() - 1).bottomLeft() + QPoint(5, 20);
        QVERIFY(PopupTexts(list.viewport(), below).contains(QStringLiteral("Cancel")));
        TFolderListBox& folders = client.FolderList();
        // A right-click on a newsgroup row offers only adding a folder.
        QCOMPARE(PopupTexts(folders.viewport(), folders.ItemRect(FolderRow("Demo.local")).center()),
                 QStringList({"Add folder..."}));
    }

    void anOpenComposeWindowDisablesWhatOpensOne()
    {
        TFoldersWnd& client = frame->Client();
        SelectFolder("work");
        SelectSenderRow("Demo User");
        QVERIFY(client.IsCommandEnabled(Cm::Resend)); // the user's own message
        // Marks a compose window as open, as SetComposeOpen(false) later marks it closed.
        client.SetComposeOpen(true);
        for (int id : {Cm::SendNew, Cm::OpenToSend, Cm::PostNew, Cm::Reply, Cm::Forward, Cm::Resend,
                       Cm::FollowUp})
            QVERIFY2(!client.IsCommandEnabled(id), QByteArray::number(id));
        QVERIFY(!client.ReplyButton().isEnabled());
        // The Send button stays enabled even though the SendNew command is off.
        QVERIFY(client.SendButton().isEnabled());
        // The menu bar follows on the idle pass.
        WaitIdle();
        QVERIFY(!MenuAction(Cm::SendNew)->isEnabled());
        client.SetComposeOpen(false);
        // The toolbar follows at once, while the menu bar needs another idle pass.
        QVERIFY(client.ReplyButton().isEnabled());
        WaitIdle();
        QVERIFY(MenuAction(Cm::SendNew)->isEnabled());
    }

    void newMailIsAnnouncedAndListed()
    {
        TFoldersWnd& client = frame->Client();
        SelectFolder("InBox");
        // Counts are taken first, since earlier tests leave boxes and beeps behind.
        const int rows = client.MessageList().Count();
        const size_t boxes = prompter->boxes.size();
        const int beeps = prompter->beeps;
        client.CheckNewMail();
        QCOMPARE(prompter->beeps, beeps); // nothing new yet
        QFile mailbox(home.path() + "/maildir/demo.spb");
        QVERIFY(mailbox.open(QIODevice::Append));
        // The message is appended to the demo spool file, led by its From separator line.
        mailbox.write("From gus@example.org Thu Dec 10 11:00:00 2026\n"
                      "From: Gus <gus@example.org>\nSubject: Lunch\n"
                      "Date: Thu, 10 Dec 2026 11:00:00 +0100\n\nAt noon?\n\n");
        mailbox.close();
        client.CheckNewMail();
        QCOMPARE(prompter->beeps, beeps + 1);
        // No box takes the keyboard: the strip and the title tell.
        QCOMPARE(prompter->boxes.size(), boxes);
        QCOMPARE(client.SloganText().text(), QStringLiteral("There is new mail for you"));
        // The window title carries the number of new messages in the current folder: the
        // application title, then the count in parentheses.
        const int fresh = int(TFolderSet::CountNew(*client.CurrentFolder()));
        QVERIFY(fresh > 0);
        QCOMPARE(
            frame->windowTitle(),
            QStringLiteral("%1 (%2 new)").arg(QString::fromLatin1(AppTitle().CStr())).arg(fresh));
        // The new message is listed without selecting the folder again.
        QCOMPARE(client.MessageList().Count(), rows + 1);
    }

    void aRuleThatMovesAndNotifiesDoesBothOnceWhenTheWindowIsFree()
    {
        TFoldersWnd& client = frame->Client();
        SelectFolder("InBox");
        const int rows = client.MessageList().Count();
        // The compose window is open while the mail arrives, so the rule's notification has to
        // wait.
        client.SetComposeOpen(true);
        QFile mailbox(home.path() + "/maildir/demo.spb");
        QVERIFY(mailbox.open(QIODevice::Append));
        mailbox.write("From ida@example.org Fri Dec 11 09:00:00 2026\n"
                      "From: Ida <ida@example.org>\nSubject: [list] Agenda\n"
                      "Date: Fri, 11 Dec 2026 09:00:00 +0100\n\nItems.\n\n");
        mailbox.close();
        client.CheckNewMail();
        // Moved away at once, announced only once the Send window is gone.
        QCOMPARE(client.MessageList().Count(), rows);
        QCOMPARE(ListNotifications(), 0);
        // Exactly one notification is queued.
        QCOMPARE(client.PendingNotifications().size(), size_t(1));
        client.SetComposeOpen(false);
        // Closing the compose window releases it; QTRY waits because it is shown later, not within
        // the call.
        QTRY_COMPARE(ListNotifications(), 1);
        QVERIFY(client.FolderList().FolderAt(FolderRow("work"))->HasNewMessages());

        SelectFolder("work");
        bool listed = false;
        for (int row = 0; row < client.MessageList().Count(); ++row)
            listed |= client.MessageList().SummaryAt(row)->DisplayedMessage()->Subject() ==
                      "[list] Agenda";
        // The moved message is found in work by its subject.
        QVERIFY(listed);
        SelectFolder("InBox");
        client.CheckNewMail();
        WaitIdle();
        // A later check, with an idle pass, shows no second notification.
        QCOMPARE(ListNotifications(), 1);
    }

    void undoItemNamesThePendingChange()
    {
        TFoldersWnd& client = frame->Client();
        SelectFolder("InBox");
        client.MessageList().SetSelectedIndex(0);
        QAction* undo = MenuAction(Cm::Undo);
        // EnableCommands refreshes the action's text and enabled state at once, without waiting
        // for the idle pass.
        client.EnableCommands({undo});
        QCOMPARE(undo->text(), QStringLiteral("&Undo\tAlt+Backspace"));
        QVERIFY(!undo->isEnabled());

        client.Command(Cm::DeleteMessage);
        client.EnableCommands({undo});
        QCOMPARE(undo->text(), QStringLiteral("&Undo Delete\tAlt+Backspace"));
        QVERIFY(undo->isEnabled());
        // The status counts the deleted message.
        QVERIFY(client.StatusText().text().contains(QStringLiteral("1 deleted, ")));
        // Delete is off for a message that is already deleted.
        QVERIFY(!client.IsCommandEnabled(Cm::DeleteMessage));

        client.Command(Cm::Undo);
        client.EnableCommands({undo});
        QCOMPARE(undo->text(), QStringLiteral("&Undo\tAlt+Backspace"));
        QVERIFY(!client.StatusText().text().contains(QStringLiteral("deleted")));
    }

    void aDragStartsBeyondFiveByTwoPixelsAndMovesOntoAFolder()
    {
        TFoldersWnd& client = frame->Client();
        SelectFolder("InBox");
        TMsgListBox& list = client.MessageList();
        QWidget* viewport = list.viewport();
        const QPoint press = list.ItemRect(0).center();
        SendMouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        // The press alone selects row 0; the dragged summary is kept so its move target can be
        // checked later.
        QCOMPARE(list.SelectedIndex(), 0);
        TListMsg* dragged = list.SelectedSummary();
        // Moves of 5 by 2 in either direction stay within the threshold, and 6 across starts the
        // drag.
        SendMouse(viewport, QEvent::MouseMove, press + QPoint(5, 2), Qt::NoButton, Qt::LeftButton);
        SendMouse(viewport, QEvent::MouseMove, press + QPoint(-5, -2), Qt::NoButton,
                  Qt::LeftButton);
        QVERIFY(!list.IsDragging());
        SendMouse(viewport, QEvent::MouseMove, press + QPoint(6, 0), Qt::NoButton, Qt::LeftButton);
        QVERIFY(list.IsDragging());
        // The cursor is 53 before any folder that takes the drop is reached.
        QCOMPARE(client.DragCursor(), 53);

        // Over its own folder: no drop.
        TFolderListBox& folders = client.FolderList();
        // Events go to the message list's viewport throughout, so the folder row's centre is
        // mapped into it through global coordinates.
        const QPoint inBox =
            viewport->mapFromGlobal(folders.viewport()->mapToGlobal(folders.ItemRect(0).center()));
        SendMouse(viewport, QEvent::MouseMove, inBox, Qt::NoButton, Qt::LeftButton);
        // Over its own folder the drop target is set, yet the cursor stays 53.
        QCOMPARE(client.DropTarget(), folders.FolderAt(0));
        QCOMPARE(client.DragCursor(), 53);

        const int workRow = FolderRow("work");
        const QPoint work = viewport->mapFromGlobal(
            folders.viewport()->mapToGlobal(folders.ItemRect(workRow).center()));
        SendMouse(viewport, QEvent::MouseMove, work, Qt::NoButton, Qt::LeftButton);
        // Over work the cursor becomes 52 and that row is highlighted.
        QCOMPARE(client.DragCursor(), 52);
        QCOMPARE(folders.DropHighlight(), workRow);
        SendMouse(viewport, QEvent::MouseButtonRelease, work, Qt::LeftButton, Qt::NoButton);
        QVERIFY(!list.IsDragging());
        // The release ends the drag and resets cursor and highlight to 0 and -1.
        QCOMPARE(client.DragCursor(), 0);
        QCOMPARE(folders.DropHighlight(), -1);
        // The drop records work as the message's move target; the undo item names the move, and
        // undoing clears the target.
        QCOMPARE(dragged->DisplayedMessage()->MoveTarget(), folders.FolderAt(workRow));
        QAction* undo = MenuAction(Cm::Undo);
        client.EnableCommands({undo});
        QCOMPARE(undo->text(), QStringLiteral("&Undo Move\tAlt+Backspace"));
        client.Command(Cm::Undo);
        QVERIFY(!dragged->DisplayedMessage()->MoveTarget());

        // A press that moves no further than 5 x 2 stays a click.
        SendMouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        SendMouse(viewport, QEvent::MouseMove, press + QPoint(5, 2), Qt::NoButton, Qt::LeftButton);
        SendMouse(viewport, QEvent::MouseButtonRelease, press + QPoint(5, 2), Qt::LeftButton,
                  Qt::NoButton);
        QVERIFY(!dragged->DisplayedMessage()->MoveTarget());
    }

    void leavingAFolderCommitsIt()
    {
        TFoldersWnd& client = frame->Client();
        SelectFolder("one");
        // The folder one holds the single message written at start.
        QCOMPARE(client.MessageList().Count(), 1);
        client.MessageList().SetSelectedIndex(0);
        client.Command(Cm::DeleteMessage);
        SelectFolder("InBox");
        SelectFolder("one");
        // Coming back, the deleted message is gone from the list.
        QCOMPARE(client.MessageList().Count(), 0);
        QVERIFY(client.StatusText().text().startsWith(QStringLiteral("0 messages, ")));
    }

    void deletingAFolderAsksFirstAndListsTheInBox()
    {
        TFoldersWnd& client = frame->Client();
        const int rows = client.FolderList().Count();
        SelectFolder("work");
        const QByteArray held = QByteArray::number(client.MessageList().Count());
        // The queued answer is what the prompter gives to the next question.
        prompter->answers.push_back(Id::No);
        client.Command(Cm::DeleteFolder);
        // For a folder with messages, the question names the folder and its message count.
        QCOMPARE(QByteArray::fromStdString(prompter->boxes.back().text),
                 "Folder 'Work' holds " + held +
                     " messages.\nAre you sure you want to delete the folder and all its "
                     "messages?");
        QCOMPARE(client.FolderList().Count(), rows);

        SelectFolder("one");
        prompter->answers.push_back(Id::No);
        client.Command(Cm::DeleteFolder);
        // The folder one, emptied by the test before, gets the short question.
        QCOMPARE(prompter->boxes.back().text,
                 std::string("Are you sure you want to delete folder 'One'?"));
        QCOMPARE(prompter->boxes.back().caption, std::string("Delete Folder"));
        QCOMPARE(client.FolderList().Count(), rows);
        // Even when the answer is No, the first row ends up selected and current.
        QCOMPARE(client.FolderList().SelectedIndex(), 0);
        QCOMPARE(client.CurrentFolder(), client.FolderList().FolderAt(0));

        SelectFolder("one");
        prompter->answers.push_back(Id::Yes);
        client.Command(Cm::DeleteFolder);
        QCOMPARE(client.FolderList().Count(), rows - 1);
        QCOMPARE(FolderRow("One"), -1);
        // Yes removes the row and its file under home/mail.
        QVERIFY(!QFile::exists(home.path() + "/home/mail/one.spb"));
        QCOMPARE(client.CurrentFolder(), client.FolderList().FolderAt(0));

        // The in-box may not be deleted: nothing is asked.
        const size_t boxes = prompter->boxes.size();
        // With the first row, the InBox, current, the command is off and running it asks nothing.
        QVERIFY(!client.IsCommandEnabled(Cm::DeleteFolder));
        client.Command(Cm::DeleteFolder);
        QCOMPARE(prompter->boxes.size(), boxes);
    }

    void keysOfTheMessageList()
    {
        TFoldersWnd& client = frame->Client();
        SelectFolder("InBox");
        TMsgListBox& list = client.MessageList();
        list.setFocus();
        QList<int> fresh;
        for (int row = 0; row < list.Count(); ++row) {
            if (list.SummaryAt(row)->IsNew())
                fresh << row;
        }
        // Two new messages are needed, so N and P can skip over the selected row.
        QVERIFY(fresh.size() >= 2);
        list.SetSelectedIndex(0);
        QTest::keyClick(&list, Qt::Key_N);
        // N from row 0 goes to the first new row after it; if row 0 is itself new, that row is
        // fresh[1].
        QCOMPARE(list.SelectedIndex(), fresh[0] == 0 ? fresh[1] : fresh[0]);
        list.SetSelectedIndex(list.Count() - 1);
        QTest::keyClick(&list, Qt::Key_P, Qt::NoModifier);
        // P from the last row goes back to the last new row before it.
        QCOMPARE(list.SelectedIndex(),
                 fresh.back() == list.Count() - 1 ? fresh[fresh.size() - 2] : fresh.back());

        // Delete, but not by a repeating key.
        list.SetSelectedIndex(fresh[0]);
        // The last argument marks the press as auto-repeated, and such a Delete is ignored.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&list, &repeated);
        QVERIFY(!list.SelectedSummary()->DisplayedMessage()->IsDeleted());
        QTest::keyClick(&list, Qt::Key_Delete);
        QVERIFY(list.SelectedSummary()->DisplayedMessage()->IsDeleted());
        // The selection stays on the deleted row.
        QCOMPARE(list.SelectedIndex(), fresh[0]);
        // The accelerators: Alt+Backspace undoes, Ctrl+Delete deletes.
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        QTest::keyClick(&list, Qt::Key_Backspace, Qt::AltModifier);
        QVERIFY(!list.SelectedSummary()->DisplayedMessage()->IsDeleted());
        QTest::keyClick(&list, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(list.SelectedSummary()->DisplayedMessage()->IsDeleted());
        // Leaves the message undeleted for the checks that follow.
        client.Command(Cm::Undo);

        // Space reads the message and goes on to the next.
        QTest::keyClick(&list, Qt::Key_Space);
        QVERIFY(!list.SummaryAt(fresh[0])->IsNew());
        // Space marks fresh[0] as read and moves to the row after it.
        QCOMPARE(list.SelectedIndex(), fresh[0] + 1);

        // "a" alone does nothing, Shift+A reads everything.
        QTest::keyClick(&list, Qt::Key_A);
        QVERIFY(list.SummaryAt(fresh[1])->IsNew());
        QTest::keyClick(&list, Qt::Key_A, Qt::ShiftModifier);
        for (int row = 0; row < list.Count(); ++row)
            QVERIFY(!list.SummaryAt(row)->IsNew());
        // No new count remains in the status.
        QVERIFY(!client.StatusText().text().contains(QStringLiteral("new")));
    }

    void splitterGivesTheFolderListWhatTheMessageListLoses()
    {
        TFoldersWnd& client = frame->Client();
        TDragBar& bar = client.Splitter();
        const QRect folders = client.FolderList().geometry();
        const QRect messages = client.MessageList().geometry();
        const QPoint at = bar.rect().center();
        SendMouse(&bar, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        // The 7 pixels down are ignored; only the 30 across move the bar.
        SendMouse(&bar, QEvent::MouseMove, at + QPoint(30, 7), Qt::NoButton, Qt::LeftButton);
        SendMouse(&bar, QEvent::MouseButtonRelease, at + QPoint(30, 7), Qt::LeftButton,
                  Qt::NoButton);
        QCOMPARE(client.FolderList().geometry(), folders.adjusted(0, 0, 30, 0));
        QCOMPARE(client.MessageList().geometry(), messages.adjusted(30, 0, 0, 0));
        // The new width is stored at once.
        QCOMPARE(ReadInt("Window", "Folder list width", -1), folders.width() + 30);
        // The new places hold when the window is resized.
        client.resize(client.size() + QSize(40, 0));
        // Resizing keeps the folder list's width, and the message list takes the change.
        QCOMPARE(client.FolderList().width(), folders.width() + 30);
        client.resize(client.size() - QSize(40, 0));
        QCOMPARE(client.MessageList().geometry(), messages.adjusted(30, 0, 0, 0));
    }

    void theSubjectColumnEdgeDragsWithinItsLimits()
    {
        TFoldersWnd& client = frame->Client();
        // A fixed size leaves room for the column edge to move both ways.
        client.resize(700, 300);
        TMsgListBox& list = client.MessageList();
        QWidget* viewport = list.viewport();
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        const int start = list.SubjectPos();
        // Hovers first so the list sees the pointer on the edge, then presses, moves and releases;
        // edge dragging must start with the press and end with the release.
        const auto dragEdge = [&](int grabAt, int to) {
            SendMouse(viewport, QEvent::MouseMove, QPoint(grabAt, 5), Qt::NoButton, Qt::NoButton);
            SendMouse(viewport, QEvent::MouseButtonPress, QPoint(grabAt, 5), Qt::LeftButton,
                      Qt::LeftButton);
            QVERIFY(list.IsEdgeDragging());
            SendMouse(viewport, QEvent::MouseMove, QPoint(to, 5), Qt::NoButton, Qt::LeftButton);
            SendMouse(viewport, QEvent::MouseButtonRelease, QPoint(to, 5), Qt::LeftButton,
                      Qt::NoButton);
            QVERIFY(!list.IsEdgeDragging());
        };
        // Grabbed 3 pixels right of the edge: the grab offset is 1.
        dragEdge(start + 3, start + 43);
        // Worked: grabbed at start+3 and released at start+43, the edge ends at start+40.
        QCOMPARE(list.SubjectPos(), start + 40);
        dragEdge(list.SubjectPos() + 2, 10);
        // Dragged far left, the edge stops at MinSubjectPos - 2; dragged far right, it stops at
        // the viewport width less RightMargin and 2.
        QCOMPARE(list.SubjectPos(), TMsgListBox::MinSubjectPos - 2);
        dragEdge(list.SubjectPos() + 2, viewport->width());
        QCOMPARE(list.SubjectPos(), viewport->width() - TMsgListBox::RightMargin - 2);
        dragEdge(list.SubjectPos() + 2, start + 2);
        // Grabbed 2 right of the edge, the edge lands 2 left of the release point, so start+2
        // gives back start.
        QCOMPARE(list.SubjectPos(), start);
        dragEdge(start + 2, start + 41);
        // The last drag leaves the edge at start+39; the stored value is that pixel position times
        // 4 over the base unit width, checked at cleanup.
        storedSubjectPos = (start + 39) * 4 / client.BaseUnits().x;
    }

    void helpContextsOfTheControls()
    {
        TFoldersWnd& client = frame->Client();
        QCOMPARE(client.HelpContextOf(&client.FolderList()), 101u);
        QCOMPARE(client.HelpContextOf(client.MessageList().viewport()), 102u);
        for (QWidget* button : {static_cast<QWidget*>(&client.SendButton()),
                                static_cast<QWidget*>(&client.ReplyButton()),
                                static_cast<QWidget*>(&client.ForwardButton())})
            QCOMPARE(client.HelpContextOf(button), 105u);
        // The status text has no entry of its own and falls back to the window's 100.
        QCOMPARE(client.HelpContextOf(&client.StatusText()), 100u);
    }

    void rightClickSelectsTheRowUnderThePointerForItsMenu()
    {
        TFoldersWnd& client = frame->Client();
        SelectFolder("work");
        TMsgListBox& list = client.MessageList();
        QVERIFY(list.Count() >= 2);
        list.SetSelectedIndex(0);
        // A right-click on row 1 selects that row before its menu of eight items opens.
        QCOMPARE(PopupTexts(list.viewport(), list.ItemRect(1).center()),
                 QStringList({"Send new...", "View", "Forward...", "Reply...", "Resend...",
                              "Move to folder...", "Delete", "Update folder"}));
        QCOMPARE(list.SelectedIndex(), 1);
        // Below the rows the menu stays the selected row's.
        list.SetSelectedIndex(0);
        const QPoint below = list.ItemRect(list.Count() - 1).bottomLeft() + QPoint(5, 20);
        // Below the rows, the menu still has eight items and the selection stays where it was.
        QCOMPARE(PopupTexts(list.viewport(), below).size(), 8);
        QCOMPARE(list.SelectedIndex(), 0);
        client.Command(Cm::DeleteMessage);
        // Once the selected message is deleted, Delete turns into Undo Delete.
        QCOMPARE(PopupTexts(list.viewport(), below),
                 QStringList({"Send new...", "View", "Forward...", "Reply...", "Resend...",
                              "Move to folder...", "Undo Delete", "Update folder"}));
        client.Command(Cm::UndoFromMenu);
        QVERIFY(!list.SelectedSummary()->DisplayedMessage()->IsDeleted());
        list.SetSelectedIndex(-1);
        // Without a selection, only the two items that need no message are left.
        QCOMPARE(PopupTexts(list.viewport(), below), QStringList({"Send new...", "Update folder"}));
        TFolderListBox& folders = client.FolderList();
        const QPoint workRow = folders.ItemRect(FolderRow("work")).center();
        SelectFolder("InBox");
        // A right-click on work selects that folder before its menu opens.
        QCOMPARE(PopupTexts(folders.viewport(), workRow),
                 QStringList({"Add folder...", "Rename folder...", "Delete folder"}));
        QCOMPARE(client.CurrentFolder(), folders.FolderAt(FolderRow("work")));
        // The first row, the InBox, gets no Delete folder item, and the click selects it.
        QCOMPARE(PopupTexts(folders.viewport(), QPoint(5, 5)),
                 QStringList({"Add folder...", "Rename folder..."}));
        QCOMPARE(client.CurrentFolder(), folders.FolderAt(0));
    }

    void theStatusKeepsClearOfTheButtonsOfANarrowWindow()
    {
        TFoldersWnd& client = frame->Client();
        SelectFolder("InBox");
        const QSize size = client.size();
        const QString full = client.StatusText().text();
        client.resize(260, size.height());
        const int buttonsEnd = client.ForwardButton().geometry().right();
        // In a 260-pixel window the status starts right of the Forward button and is cut with an
        // ellipsis, with the full text in its tooltip.
        QVERIFY(client.StatusText().geometry().left() > buttonsEnd);
        QVERIFY(client.StatusText().text().endsWith(QChar(0x2026)));
        QCOMPARE(client.StatusText().toolTip(), full);
        client.resize(size);
        // Back at full size, the full text returns.
        QCOMPARE(client.StatusText().text(), full);
    }

    void anchorsRestoreAfterShrinkAndGrow()
    {
        TFoldersWnd& client = frame->Client();
        const QSize size = client.size();
        // Only direct children are taken: these are the controls the window places itself.
        const QList<QWidget*> controls = client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QList<QRect> before;
        for (QWidget* control : controls)
            before << control->geometry();
        client.resize(size.width() - 137, size.height() - 59);
        QVERIFY(client.MessageList().width() <
                before[controls.indexOf(&client.MessageList())].width());
        client.resize(size.width() + 211, size.height() + 97);
        client.resize(size);
        // After a shrink and a larger grow, going back to the original size restores every
        // geometry exactly, so placement does not drift over resizes.
        for (int i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry(), before[i]);
    }

    void defaultSizeIsNotStored()
    {
        TFoldersWnd& client = frame->Client();
        client.resize(600, 320);
        QCOMPARE(ReadInt("Window", "Width", -1), 600);
        QCOMPARE(ReadInt("Window", "Height", -1), 320);
        client.resize(582, 313);
        // At 582 by 313 both keys read back as the -1 default, so that size is not stored.
        QCOMPARE(ReadInt("Window", "Width", -1), -1);
        QCOMPARE(ReadInt("Window", "Height", -1), -1);
    }

private:
    // Mail whose subject holds "[list]" goes to the folder Work, announced.
    static void StoreListRule()
    {
        const char* section = "Mail Rule 1";
        WriteString(section, "Subject", "[list]", nullptr);
        WriteString(section, "SubjectOper", "contains", nullptr);
        WriteString(section, "Actions", "5", nullptr);
        WriteString(section, "Notification", "List mail", nullptr);
        WriteString(section, "Move To Folder", "Work", nullptr);
    }

    int ListNotifications() const
    {
        int shown = 0;
        // A bool adds as 0 or 1, and only boxes with both this text and this caption count.
        for (const auto& box : prompter->boxes)
            shown += box.text == "List mail" && box.caption == "Automatic notification";
        return shown;
    }

    // Lets the event loop wait, so that the window has an idle pass.
    static void WaitIdle()
    {
        QEventLoop loop;
        // 20 ms of event loop give the window's idle work a chance to run before the caller checks
        // menu state.
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // The items of the context menu a right-click at the position opens; the
    // menu is closed again without a choice.
    static QStringList PopupTexts(QWidget* target, QPoint at)
    {
        QStringList texts;
        // The zero timer fires inside the popup's own loop once the popup shows; closing the menu
        // lets the sent event return.
        QTimer::singleShot(0, [&texts] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* item : menu->actions()) {
                    // Separators are skipped, so the list holds only item texts.
                    if (!item->isSeparator())
                        texts << item->text();
                }
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        // If the event opens no popup, the list comes back empty.
        return texts;
    }

    QAction* MenuAction(int id) const
    {
        for (QAction* popup : frame->menuBar()->actions()) {
            for (QAction* item : popup->menu()->actions()) {
                // Searches every top-level menu for the item carrying the command id, and returns
                // nullptr when none does.
                if (MainMenus::CommandOf(item) == id)
                    return item;
            }
        }
        return nullptr;
    }

    int FolderRow(const char* name) const
    {
        return ::FolderRow(frame->Client().FolderList(), name);
    }

    void SelectFolder(const char* name)
    {
        const int row = FolderRow(name);
        QVERIFY2(row >= 0, name);
        TFolderListBox& folders = frame->Client().FolderList();
        const QPoint at = folders.ItemRect(row).center();
        // A real press and release rather than SetSelectedIndex, so the window's own click
        // handling runs, as it does when a user switches folders.
        SendMouse(folders.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(folders.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        // Fails when the click did not make that row the current folder.
        QCOMPARE(frame->Client().CurrentFolder(), folders.FolderAt(row));
    }

    void SelectSenderRow(const char* sender)
    {
        TMsgListBox& list = frame->Client().MessageList();
        for (int row = 0; row < list.Count(); ++row) {
            // Picks the first row whose From header contains the text; the test fails when there
            // is none.
            if (list.SummaryAt(row)->DisplayedMessage()->From().Find(sender) >= 0) {
                list.SetSelectedIndex(row);
                return;
            }
        }
        QFAIL(sender);
    }

    void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A folder file of one read message, exactly size bytes long.
    void WriteFolderFile(const char* name, int size)
    {
        // The lead bytes and the headers come first, then 'x' padding.
        QByteArray bytes = QByteArray(20, '\001') + "\r\n" +
                           "From: Fred <fred@example.org>\r\nSubject: One\r\n"
                           "Date: Mon, 07 Dec 2026 10:00:00 +0100\r\n\r\n";
        // Padding stops 2 short so the closing CRLF makes exactly size bytes: for 1536, it pads to
        // 1534 and then adds the CRLF.
        while (bytes.size() < size - 2)
            bytes += "x";
        bytes += "\r\n";
        // left(size) trims the bytes if the headers alone already exceed size.
        WriteFile(home.path() + "/home/mail/" + name, bytes.left(size));
    }

    QTemporaryDir home;
    std::unique_ptr<TRecordingPrompter> prompter;
    std::unique_ptr<TFoldersFrmWnd> frame;
    // Stays -1 until the subject-column drag test sets it; cleanup compares the stored value with
    // it.
    int storedSubjectPos = -1;
};

QTEST_MAIN(TestMainWindow)

#include "TestMainWindow.moc"
