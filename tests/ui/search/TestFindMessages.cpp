/*
 * Tests the Find Messages window against a demo mail environment in a temporary home, with one
 * extra folder of 40 000 messages written before the main frame opens. Qt Test runs the private
 * slots in declaration order, and they share one window, which Window() reopens through the
 * frame's command only when none is open. Search sets the scope, then the text, then clicks Find,
 * and the tests poll IsSearching until the search ends. Later tests depend on earlier ones: a
 * message deleted from work.spb stays deleted, and the window's check boxes and history carry
 * over.
 */
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"
#include "ui/main/MainCommands.h"
#include "ui/main/TFoldersFrmWnd.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/search/TFindMessagesDlg.h"
#include "uupc/settings/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

// The Find Messages window over the demo environment and a large folder:
// rows arrive while it searches, Stop ends the search, the rows act on the
// messages in their folders, and the last searches are remembered.
class TestFindMessages : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; the large folder is written after the demo environment starts
    // and before the frame is created, so it is on disk when the frame opens.
    void initTestCase()
    {
        QVERIFY(home.isValid());
        QVERIFY(StartInDemoEnvironment(home.path().toStdString()));
        WriteLargeFolder();
        prompter = std::make_unique<TRecordingPrompter>();
        frame = std::make_unique<TFoldersFrmWnd>();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }

    void cleanupTestCase()
    {
        // Destroys in reverse order of creation, so the frame goes while the prompter still
        // exists.
        frame.reset();
        prompter.reset();
    }

    void ctrlFOpensOneModelessWindow()
    {
        QTest::keyClick(&frame->Client(), Qt::Key_F, Qt::ControlModifier);
        // Current() is the single open Find Messages window, or null when none is open.
        TFindMessagesDlg* window = TFindMessagesDlg::Current();
        QVERIFY(window);
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QString("Find Messages"));
        // Issuing the command while the window is open must return the same window, not a second
        // one.
        frame->Client().Command(Cm::FindMessages);
        QCOMPARE(TFindMessagesDlg::Current(), window);
        QCOMPARE(window->HelpContextOf(window->Control<QComboBox>(TFindMessagesDlg::FindText)),
                 951u);
        QCOMPARE(window->HelpContextOf(&window->Results()), 954u);
    }

    void rowsArriveWhileSearchingAndStopEndsTheSearch()
    {
        TFindMessagesDlg* window = Window();
        // Searching everything includes the 40 000-message folder, which keeps the search running
        // long enough to see rows arrive before it ends.
        Search(window, "needle", TFindMessagesDlg::EverythingScope);
        QVERIFY(window->IsSearching());
        // The matches lie at the start of the large folder, its other
        // messages are all read after them.
        while (window->Results().topLevelItemCount() == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The first matches sit in the first twenty messages, so the search is still reading the
        // rest when the first row appears.
        QVERIFY(window->IsSearching());
        QVERIFY(window->Control<QPushButton>(TFindMessagesDlg::StopButton)->isEnabled());
        QVERIFY(StatusText(window).contains("% searched"));
        QTest::mouseClick(window->Control<QPushButton>(TFindMessagesDlg::StopButton),
                          Qt::LeftButton);
        // Stop ends the search at once; the row count is taken and checked again after 50 ms to
        // prove that no further rows are added.
        QVERIFY(!window->IsSearching());
        const int rows = window->Results().topLevelItemCount();
        QTest::qWait(50);
        QCOMPARE(window->Results().topLevelItemCount(), rows);
        QVERIFY(StatusText(window).contains("stopped"));
        // The folder column shows the folder name, here "Large" for large.spb.
        QCOMPARE(window->Results().topLevelItem(0)->text(TFindMessagesDlg::FolderColumn),
                 QString("Large"));
    }

    void aFinishedSearchCountsItsRowsInFolderOrder()
    {
        TFindMessagesDlg* window = Window();
        // The mixed case of the query still finds the "Minutes of Monday's meeting" messages, so
        // matching ignores case.
        Search(window, "minutes of MONDAY", TFindMessagesDlg::MailScope);
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearching(), 60000);
        QStringList folders;
        for (int row = 0; row < window->Results().topLevelItemCount(); ++row)
            folders << window->Results().topLevelItem(row)->text(TFindMessagesDlg::FolderColumn);
        // Rows come folder by folder, and the status then gives only the count, as in "3 found".
        QCOMPARE(folders, QStringList({"Features", "Work", "Work"}));
        QCOMPARE(StatusText(window), QString("3 found"));
    }

    void deleteActsOnTheMessageInItsFolder()
    {
        TFindMessagesDlg* window = Window();
        const QString work = home.path() + "/home/mail/work.spb";
        QVERIFY(ReadAll(work).contains("Re: Minutes of Monday's meeting"));
        // With body text left out of the search, only one message matches; the box is checked
        // again before the asserts so that later tests on the shared window search text too.
        window->Control<QCheckBox>(TFindMessagesDlg::TextCheck)->setChecked(false);
        Search(window, "re: minutes", TFindMessagesDlg::MailScope);
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearching(), 60000);
        window->Control<QCheckBox>(TFindMessagesDlg::TextCheck)->setChecked(true);
        QCOMPARE(window->Results().topLevelItemCount(), 1);
        window->Results().setFocus();
        window->Results().setCurrentItem(window->Results().topLevelItem(0));
        // Delete on the focused row removes the row and the message from its folder file; the next
        // checks show that only the reply went and the original message stays.
        QTest::keyClick(&window->Results(), Qt::Key_Delete);
        QCOMPARE(window->Results().topLevelItemCount(), 0);
        QVERIFY(!ReadAll(work).contains("Re: Minutes of Monday's meeting"));
        QVERIFY(ReadAll(work).contains("Minutes of Monday's meeting"));
    }

    void markReadActsOnTheMessageInItsFolder()
    {
        TFindMessagesDlg* window = Window();
        const QString readMail = home.path() + "/home/mail/MailRead.spb";
        QVERIFY(!ReadAll(readMail).contains("Pictures from the trip"));
        Search(window, "PICTURES FROM THE TRIP", TFindMessagesDlg::CurrentFolderScope);
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearching(), 60000);
        QCOMPARE(window->Results().topLevelItemCount(), 1);
        QTreeWidgetItem* row = window->Results().topLevelItem(0);
        // A bold subject marks the message as unread before Mark Read is clicked.
        QVERIFY(row->font(TFindMessagesDlg::SubjectColumn).bold());
        row->setSelected(true);
        QTest::mouseClick(window->Control<QPushButton>(TFindMessagesDlg::MarkReadButton),
                          Qt::LeftButton);
        // Committed: read mail leaves the mailbox for the in-box's own file.
        QVERIFY(ReadAll(readMail).contains("Pictures from the trip"));
        QVERIFY(!window->Results().topLevelItem(0)->font(TFindMessagesDlg::SubjectColumn).bold());
    }

    void theLastTenSearchesAreKept()
    {
        TFindMessagesDlg* window = Window();
        // Eleven searches overflow the ten-entry history, so "word 1" is dropped and the newest,
        // "word 11", comes first.
        for (int i = 1; i <= 11; ++i) {
            Search(window, QString("word %1").arg(i), TFindMessagesDlg::CurrentFolderScope);
            QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearching(), 60000);
        }
        auto* text = window->Control<QComboBox>(TFindMessagesDlg::FindText);
        QCOMPARE(text->count(), 10);
        QCOMPARE(text->itemText(0), QString("word 11"));
        QCOMPARE(text->itemText(9), QString("word 2"));
        // The history is also saved under the "Find Messages" section, newest as "Search 1".
        QCOMPARE(QString::fromUtf8(ReadString("Find Messages", "Search 1", "").CStr()),
                 QString("word 11"));
        window->close();
        // Polled, because the window may go away only after events are processed.
        QTRY_VERIFY(!TFindMessagesDlg::Current());
        // A new window reloads the history from the saved settings.
        frame->Client().Command(Cm::FindMessages);
        QCOMPARE(Window()->Control<QComboBox>(TFindMessagesDlg::FindText)->itemText(0),
                 QString("word 11"));
    }

private:
    // Returns the open window, or opens one through the frame's command when a previous test
    // closed it.
    TFindMessagesDlg* Window()
    {
        if (!TFindMessagesDlg::Current())
            frame->Client().Command(Cm::FindMessages);
        return TFindMessagesDlg::Current();
    }

    static void Search(TFindMessagesDlg* window, const QString& text, int scope)
    {
        // The scope is a combo index, such as EverythingScope or MailScope, set before the text
        // and the Find click.
        window->Control<QComboBox>(TFindMessagesDlg::ScopeList)->setCurrentIndex(scope);
        window->Control<QComboBox>(TFindMessagesDlg::FindText)->setCurrentText(text);
        QTest::mouseClick(window->Control<QPushButton>(TFindMessagesDlg::FindButton),
                          Qt::LeftButton);
    }

    static QString StatusText(TFindMessagesDlg* window)
    {
        return window->Control<QLabel>(TFindMessagesDlg::StatusText)->text();
    }

    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        // An unreadable file gives an empty array, so the contains() checks fail instead of
        // stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A folder of 40 000 messages; the first twenty carry the word "needle"
    // at the end of their text.
    void WriteLargeFolder()
    {
        QFile file(home.path() + "/home/mail/large.spb");
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int n = 0; n < 40000; ++n) {
            // Each message starts with a "From " separator line and uses CRLF line ends.
            QByteArray message = "From fred@example.org Mon Dec  7 10:00:00 2026\r\n"
                                 "From: Fred <fred@example.org>\r\nSubject: Number " +
                                 QByteArray::number(n) +
                                 "\r\nDate: Mon, 07 Dec 2026 10:00:00 +0100\r\n\r\n";
            // Four filler lines per message lengthen the folder, so reading it takes time.
            for (int line = 0; line < 4; ++line)
                message += "Some words to read through before the end of the text.\r\n";
            message += n < 20 ? "A needle.\r\n\r\n" : "Nothing.\r\n\r\n";
            file.write(message);
        }
    }

    // The temporary home is removed when the test object is destroyed, after the frame and
    // prompter are reset.
    QTemporaryDir home;
    std::unique_ptr<TRecordingPrompter> prompter;
    std::unique_ptr<TFoldersFrmWnd> frame;
};

// Creates the application and runs the slots in order.
QTEST_MAIN(TestFindMessages)
#include "TestFindMessages.moc"
