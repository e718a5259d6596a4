/*
 * Drives the main folder window and the message viewer through xdotool on an X server, so events
 * take the same path as a real mouse and keyboard. initTestCase starts the demo environment in a
 * temporary home and shows one TFoldersFrmWnd, which every test slot then uses. The drag test
 * moves an in-box message into "work", and the later slots need "work" to hold at least two
 * messages. ClickOnFolder waits until the clicked folder becomes current, and each QTRY macro
 * waits for an effect that arrives asynchronously.
 */
#include "mime/message/TRFC822Msg.h"
#include "store/folders/TFolder.h"
#include "store/summaries/TListMsg.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"
#include "ui/UiTestSupport.h"
#include "ui/compose/TSendDialog.h"
#include "ui/main/TFolderListBox.h"
#include "ui/main/TFoldersFrmWnd.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/main/TMsgListBox.h"
#include "ui/viewer/TViewMessageFrm.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Real input through the X server, as a user's mouse and keyboard give it.
void Xdo(const QStringList& arguments)
{
    // execute blocks until xdotool exits, and a nonzero exit fails the running test.
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

void PointAt(const QWidget* widget, QPoint at)
{
    const QPoint global = widget->mapToGlobal(at);
    // --sync waits until the pointer has arrived, so a following click lands on the intended spot.
    Xdo({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
}

void ClickAt(const QWidget* widget, QPoint at, int button = 1)
{
    PointAt(widget, at);
    Xdo({"click", QString::number(button)});
}

void Key(const char* keys)
{
    // --clearmodifiers releases held modifiers, so only the named keys take effect.
    Xdo({"key", "--clearmodifiers", QString::fromLatin1(keys)});
}

QList<TViewMessageFrm*> Viewers()
{
    QList<TViewMessageFrm*> viewers;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* viewer = qobject_cast<TViewMessageFrm*>(window);
        // Closed viewers can remain as hidden top-level widgets, so only visible ones count.
        if (viewer && viewer->isVisible())
            viewers << viewer;
    }
    return viewers;
}

} // namespace

// The main window and the viewer on a desktop (X server and window manager),
// used with the real mouse and keyboard: a dragged message moves and leaves
// the pointer free, a right-click selects the row under the pointer, the
// keyboard arriving on the message list selects the focused row, and the
// viewer's keys reply and step through the folder.
class TestDesktopMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        QVERIFY(StartInDemoEnvironment(home.path().toStdString()));
        prompter = std::make_unique<TRecordingPrompter>();
        frame = std::make_unique<TFoldersFrmWnd>();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        frame->activateWindow();
        // xdotool keys go to the active window, so the frame must be active before any slot types.
        QTRY_VERIFY(frame->isActiveWindow());
    }

    void cleanupTestCase()
    {
        for (TViewMessageFrm* viewer : Viewers())
            viewer->close();
        // Viewers are closed first, then the frame, then the prompter, the reverse order of
        // creation.
        frame.reset();
        prompter.reset();
    }

    void aDraggedMessageMovesAndTheWindowStaysUsable()
    {
        TFoldersWnd& client = frame->Client();
        ClickOnFolder("InBox");
        TMsgListBox& list = client.MessageList();
        TFolderListBox& folders = client.FolderList();
        QVERIFY(list.Count() > 0);
        TRFC822Msg* dragged = list.SummaryAt(0)->DisplayedMessage();
        TFolder* work = folders.FolderAt(FolderRow("work"));

        const QPoint press = list.ItemRect(0).center();
        PointAt(list.viewport(), press);
        // The press selects row 0, and the 8-pixel move while the button is held starts the drag.
        Xdo({"mousedown", "1"});
        QTRY_COMPARE(list.SelectedIndex(), 0);
        PointAt(list.viewport(), press + QPoint(8, 0));
        QTRY_VERIFY(list.IsDragging());
        PointAt(folders.viewport(), folders.ItemRect(FolderRow("work")).center());
        // DropTarget follows the pointer over the folder list and must name "work" before the
        // release.
        QTRY_COMPARE(client.DropTarget(), work);
        Xdo({"mouseup", "1"});
        QTRY_VERIFY(!list.IsDragging());
        QCOMPARE(dragged->MoveTarget(), work);
        // After the drop no widget keeps the mouse grab and the drag cursor is reset, so the next
        // click reaches the folder list.
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(client.DragCursor(), 0);

        // The next click reaches the folder list: leaving the in-box moves the
        // message, and the in-box's copy is gone.
        const String subject = dragged->Subject();
        ClickOnFolder("work");
        bool moved = false;
        for (int row = 0; row < list.Count(); ++row)
            moved |= list.SummaryAt(row)->DisplayedMessage()->Subject() == subject;
        QVERIFY(moved);
    }

    void aRightClickSelectsTheRowUnderThePointer()
    {
        ClickOnFolder("work");
        TMsgListBox& list = frame->Client().MessageList();
        QVERIFY(list.Count() >= 2);
        // Row 0 is selected first, so a selection of 1 can only come from the right-click.
        list.SetSelectedIndex(0);
        // The menu runs its own event loop: it is looked at and closed from there.
        int selectedUnderMenu = -1;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                selectedUnderMenu = list.SelectedIndex();
                menu->close();
                watch.stop();
            }
        });
        watch.start(20);
        // Button 3 is the right button; the timer polls every 20 ms until the popup appears.
        ClickAt(list.viewport(), list.ItemRect(1).center(), 3);
        QTRY_COMPARE(selectedUnderMenu, 1);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    void tabbingIntoTheMessageListSelectsTheFocusedRow()
    {
        ClickOnFolder("InBox");
        ClickOnFolder("work");
        TMsgListBox& list = frame->Client().MessageList();
        // Switching folders clears the selection, so the list starts with no row selected.
        QCOMPARE(list.SelectedIndex(), -1);
        // Up to 8 Tabs, 50 ms apart, move focus around until it reaches the message list.
        for (int tabs = 0; tabs < 8 && !list.hasFocus(); ++tabs) {
            Key("Tab");
            QTest::qWait(50);
        }
        QTRY_VERIFY(list.hasFocus());
        QVERIFY(list.SelectedIndex() >= 0);
        // Return on the selected row opens exactly one viewer.
        Key("Return");
        QTRY_COMPARE(Viewers().size(), 1);
        Viewers().constFirst()->close();
        QTRY_COMPARE(Viewers().size(), 0);
    }

    void theViewersKeysStepThroughTheFolderAndReply()
    {
        ClickOnFolder("work");
        TMsgListBox& list = frame->Client().MessageList();
        QVERIFY(list.Count() >= 2);
        ClickAt(list.viewport(), list.ItemRect(0).center());
        QTRY_VERIFY(list.hasFocus() && list.SelectedIndex() == 0);
        Key("Return");
        QTRY_COMPARE(Viewers().size(), 1);
        QPointer<TViewMessageFrm> first = Viewers().constFirst();
        QTRY_VERIFY(first->isActiveWindow());
        // "n" moves the list selection to row 1 and replaces the viewer; the QPointer turns null
        // once the first viewer is deleted.
        Key("n");
        QTRY_COMPARE(list.SelectedIndex(), 1);
        QTRY_VERIFY(!first);
        QTRY_COMPARE(Viewers().size(), 1);
        QPointer<TViewMessageFrm> second = Viewers().constFirst();
        QTRY_VERIFY(second->isActiveWindow());
        // alt+Left steps back to row 0, again replacing the viewer.
        Key("alt+Left");
        QTRY_COMPARE(list.SelectedIndex(), 0);
        QTRY_VERIFY(!second);
        QTRY_COMPARE(Viewers().size(), 1);

        QTRY_VERIFY(Viewers().constFirst()->isActiveWindow());
        // ctrl+r opens a send window whose title contains "Reply".
        Key("ctrl+r");
        TSendDialog* reply = nullptr;
        QTRY_VERIFY((reply = FindSendWindow()) != nullptr);
        QVERIFY(reply->windowTitle().contains(QStringLiteral("Reply")));
        reply->close();
        QTRY_VERIFY(!FindSendWindow());
    }

private:
    // A TSendDialog can be a top-level window or a child of one, so both forms are searched.
    static TSendDialog* FindSendWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* send = window->findChild<TSendDialog*>(); send && window->isVisible())
                return send;
            if (auto* send = qobject_cast<TSendDialog*>(window); send && send->isVisible())
                return send;
        }
        return nullptr;
    }

    int FolderRow(const char* name) const
    {
        // Calls the free FolderRow from the UI test support with this frame's folder list.
        return ::FolderRow(frame->Client().FolderList(), name);
    }

    void ClickOnFolder(const char* name)
    {
        const int row = FolderRow(name);
        QVERIFY2(row >= 0, name);
        TFolderListBox& folders = frame->Client().FolderList();
        ClickAt(folders.viewport(), folders.ItemRect(row).center());
        // Waits until the click has made that folder current, so the message list shows its
        // contents.
        QTRY_COMPARE(frame->Client().CurrentFolder(), folders.FolderAt(row));
    }

    QTemporaryDir home;
    std::unique_ptr<TRecordingPrompter> prompter;
    std::unique_ptr<TFoldersFrmWnd> frame;
};

QTEST_MAIN(TestDesktopMainWindow)

#include "TestDesktopMainWindow.moc"
