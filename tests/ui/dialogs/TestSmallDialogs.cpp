/*
 * Checks the add-folder, rename-folder and move-message dialogs and the about box, partly on their
 * own and partly as the main window of a demo environment drives them. That window is built once
 * in initTestCase. The slots run in order and share it, so the Archive folder added and renamed in
 * one test is the source and target of the move tests after it. Dialogs opened by a command are
 * answered by AnswerNextDialog, which queues a timer that fires inside their modal loop. Message
 * boxes are read back from the recording prompter instead of being shown.
 */
#include "Version.h"
#include "mime/message/TRFC822Msg.h"
#include "store/folders/TFolder.h"
#include "store/summaries/TListMsg.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"
#include "ui/UiTestSupport.h"
#include "ui/dialogs/TAboutBox.h"
#include "ui/dialogs/TAddFolderDlg.h"
#include "ui/dialogs/TMoveMessageDlg.h"
#include "ui/dialogs/TRenameFolderDlg.h"
#include "ui/main/MainCommands.h"
#include "ui/main/TFolderListBox.h"
#include "ui/main/TFoldersFrmWnd.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/main/TMsgListBox.h"
#include "ui/widgets/TExtListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Runs fill on the next modal dialog of type T once it shows, then ends it with OK.
template <class T> void AnswerNextDialog(std::function<void(T&)> fill)
{
    // With zero delay this runs once the command's modal dialog is up, so callers queue it before
    // the command, not after.
    QTimer::singleShot(0, [fill] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        fill(*dialog);
        // Ending with Command(Cm::Ok) puts the filled-in values through the same checks a real OK
        // gets.
        dialog->Command(Cm::Ok);
    });
}

// Types text as key presses, letters beyond ASCII included.
void Type(QWidget* field, const QString& text)
{
    for (QChar c : text) {
        // Key_unknown with the character as text makes the field see typed input, so any filtering
        // of characters applies, which setText may skip.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

QStringList ListedNames(const TExtListBox& list)
{
    QStringList names;
    // Reads the shown text of each row in order, so callers can check both membership and sort
    // order.
    for (int row = 0; row < list.count(); ++row)
        names << list.item(row)->text();
    return names;
}

} // namespace

// The add, rename and move dialogs over the main window of a demo
// environment, and the about box.
class TestSmallDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The temporary home holds the demo environment and is removed with the test object.
        QVERIFY(home.isValid());
        QVERIFY(StartInDemoEnvironment(home.path().toStdString()));
        // The prompter is made before the window and released after it, so a box shown while the
        // window is built or torn down is still recorded.
        prompter = std::make_unique<TRecordingPrompter>();
        frame = std::make_unique<TFoldersFrmWnd>();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }

    void cleanupTestCase()
    {
        frame.reset();
        prompter.reset();
    }

    void folderNamesOverTwentyCharactersAreRefusedWithTheReason()
    {
        TAddFolderDlg add(nullptr);
        QCOMPARE(add.HelpContext(), 600u);
        add.show();
        // "Letters from the family" has 23 characters, and typing it is not cut off, so the limit
        // of 20 bites only on OK.
        Type(&add.NameField(), QStringLiteral("Letters from the family"));
        QCOMPARE(add.NameField().text(), QStringLiteral("Letters from the family"));
        // Cleared so the counts below do not depend on boxes from earlier tests.
        prompter->boxes.clear();
        add.Command(Cm::Ok);
        QCOMPARE(prompter->boxes.size(), size_t(1));
        QCOMPARE(prompter->boxes[0].text,
                 std::string("A folder name can have at most 20 characters."));
        QCOMPARE(prompter->boxes[0].caption, std::string("Add Mail Folder"));
        QVERIFY(add.isVisible());
        // "Letters from family" has 19 characters, under the limit, so OK is accepted and no new
        // box appears.
        add.NameField().setText(QStringLiteral("Letters from family"));
        add.Command(Cm::Ok);
        QCOMPARE(add.result(), int(Cm::Ok));
        QCOMPARE(prompter->boxes.size(), size_t(1));

        String kept = "Old";
        TRenameFolderDlg tooLong(nullptr, kept);
        // Twenty-one letters, one over the limit: the second box is the refusal, and the caller's
        // string keeps "Old", so it is written back only on an accepted OK.
        tooLong.NameField().setText(QStringLiteral("abcdefghijklmnopqrstu"));
        tooLong.Command(Cm::Ok);
        QCOMPARE(prompter->boxes.size(), size_t(2));
        QCOMPARE(QString::fromLatin1(kept.CStr()), QStringLiteral("Old"));
    }

    void folderNameFieldsTakeTheProgramsCharacterSet()
    {
        String name = "Old";
        TRenameFolderDlg rename(nullptr, name);
        QCOMPARE(rename.HelpContext(), 620u);
        QCOMPARE(rename.NameField().text(), QStringLiteral("Old"));
        rename.NameField().clear();
        Type(&rename.NameField(), QString::fromUtf8("Caf\u00e9 \u010cas"));
        // é is kept but Č comes out as a question mark, so the field takes only characters the
        // program's character set holds.
        QCOMPARE(rename.NameField().text(), QString::fromUtf8("Caf\u00e9 ?as"));
    }

    void renamingToAnEmptyNameIsACancel()
    {
        String name = "Letters";
        TRenameFolderDlg empty(nullptr, name);
        empty.NameField().clear();
        empty.Command(Cm::Ok);
        // An empty name ends the dialog as a cancel and leaves the caller's name as it was; the
        // second dialog shows that a real OK writes the new name back through the reference.
        QCOMPARE(empty.result(), int(Cm::Cancel));
        QCOMPARE(QString::fromLatin1(name.CStr()), QStringLiteral("Letters"));
        TRenameFolderDlg renamed(nullptr, name);
        renamed.NameField().setText(QStringLiteral("Notes"));
        renamed.Command(Cm::Ok);
        QCOMPARE(renamed.result(), int(Cm::Ok));
        QCOMPARE(QString::fromLatin1(name.CStr()), QStringLiteral("Notes"));
    }

    void foldersAreAddedAndRenamedThroughTheDialogs()
    {
        TFoldersWnd& client = frame->Client();
        // Queued before the command, since Cm::AddFolder runs the dialog modally.
        AnswerNextDialog<TAddFolderDlg>(
            [](TAddFolderDlg& dialog) { dialog.NameField().setText(QStringLiteral("Projects")); });
        client.Command(Cm::AddFolder);
        const int row = FolderRow("Projects");
        QVERIFY(row >= 0);
        // Rename acts on the selected row, so Projects is selected first, and the dialog opens
        // filled with its name.
        client.FolderList().SetSelectedIndex(row);
        AnswerNextDialog<TRenameFolderDlg>([](TRenameFolderDlg& dialog) {
            QCOMPARE(dialog.NameField().text(), QStringLiteral("Projects"));
            dialog.NameField().setText(QStringLiteral("Archive"));
        });
        client.Command(Cm::RenameFolder);
        // After the rename the old row is gone, not duplicated.
        QCOMPARE(FolderRow("Projects"), -1);
        QVERIFY(FolderRow("Archive") >= 0);
    }

    void moveOffersTheOtherMailFoldersOnly()
    {
        TFoldersWnd& client = frame->Client();
        // Archive is the folder the test before made, so this fails if that test did not run.
        TFolder* source = FolderNamed("Archive");
        QVERIFY(source);
        TMoveMessageDlg dialog(nullptr, client.FolderList(), source);
        QCOMPARE(dialog.HelpContext(), 500u);
        const QStringList names = ListedNames(dialog.List());
        QVERIFY(names.contains(QStringLiteral("InBox")));
        // Besides the source folder, Outbox and Drafts must be absent, and every news folder in
        // the list is checked next.
        for (const char* absent : {"Archive", "Outbox", "Drafts"})
            QVERIFY2(!names.contains(QString::fromLatin1(absent)), absent);
        for (int row = 0; row < client.FolderList().Count(); ++row) {
            TFolder* folder = client.FolderList().FolderAt(row);
            if (folder->IsNewsFolder())
                QVERIFY(!names.contains(QString::fromLatin1(folder->Name().CStr())));
        }
        QStringList sorted = names;
        sorted.sort(Qt::CaseInsensitive);
        // Comparing against a copy sorted without regard to case checks that the list is offered
        // in that order.
        QCOMPARE(names, sorted);
    }

    void okWithoutAFolderSaysSoAndStaysOpen()
    {
        TMoveMessageDlg dialog(nullptr, frame->Client().FolderList(),
                               frame->Client().CurrentFolder());
        dialog.show();
        // An index of -1 clears any selection, so OK has no folder to take.
        dialog.List().SetSelectedIndex(-1);
        prompter->boxes.clear();
        dialog.Command(Cm::Ok);
        QCOMPARE(prompter->boxes.size(), size_t(1));
        QCOMPARE(prompter->boxes[0].text, std::string("No folder is selected"));
        QCOMPARE(prompter->boxes[0].caption, std::string("Move Message"));
        QVERIFY(dialog.isVisible());
        // A refused OK leaves no destination set.
        QVERIFY(!dialog.Destination());
    }

    void enterTakesTheFocusedFirstFolder()
    {
        TMoveMessageDlg dialog(nullptr, frame->Client().FolderList(),
                               frame->Client().CurrentFolder());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Focus reaches the list only after the window is active, so the check is retried until it
        // does.
        QTRY_VERIFY(dialog.List().hasFocus());
        prompter->boxes.clear();
        // With nothing selected explicitly, Return takes the focused first row: no box appears,
        // and the destination is the folder shown in row 0.
        QTest::keyClick(&dialog.List(), Qt::Key_Return);
        QVERIFY(prompter->boxes.empty());
        QCOMPARE(dialog.result(), int(Cm::Ok));
        QVERIFY(dialog.Destination());
        QCOMPARE(QString::fromLatin1(dialog.Destination()->Name().CStr()),
                 dialog.List().item(0)->text());
    }

    void aMessageMovesToTheFolderChosen()
    {
        TFoldersWnd& client = frame->Client();
        client.FolderList().SetSelectedIndex(FolderRow("InBox"));
        // Cm::Update loads the messages of the selected folder, so row 0 of the message list
        // exists to be moved.
        client.Command(Cm::Update);
        client.MessageList().SetSelectedIndex(0);
        TFolder* archive = FolderNamed("Archive");
        AnswerNextDialog<TMoveMessageDlg>([](TMoveMessageDlg& dialog) {
            const QStringList names = ListedNames(dialog.List());
            // The index is looked up by name among the dialog's own rows.
            dialog.List().SetSelectedIndex(int(names.indexOf(QStringLiteral("Archive"))));
        });
        client.Command(Cm::MoveMessage);
        // The move shows up as the message's move target, the Archive folder looked up before the
        // dialog ran.
        QCOMPARE(client.MessageList().SummaryAt(0)->DisplayedMessage()->MoveTarget(), archive);
    }

    void theAboutBoxNamesTheVersionOfTheBuild()
    {
        TAboutBox about(nullptr);
        // The revision is padded with zeros to two digits.
        const QString expected = QStringLiteral("Vormel version %1.%2, rev. %3")
                                     .arg(VersionMajor)
                                     .arg(VersionMinor)
                                     .arg(VersionRevision, 2, 10, QLatin1Char('0'));
        QCOMPARE(about.ProductText().text(), expected);
        // Worked case: 2, 3 and 7 give "rev. 07", the padding a one-digit revision gets.
        QCOMPARE(QString::fromLatin1(TAboutBox::ProductLine(2, 3, 7).CStr()),
                 QStringLiteral("Vormel version 2.3, rev. 07"));
    }

private:
    int FolderRow(const char* name) const
    {
        // Uses the shared helper over the window's folder list; -1 means no row has that name, as
        // the Projects check relies on.
        return ::FolderRow(frame->Client().FolderList(), name);
    }

    TFolder* FolderNamed(const char* name) const
    {
        const int row = FolderRow(name);
        // Gives nullptr when the name is not listed, so callers check the result with QVERIFY.
        return row >= 0 ? frame->Client().FolderList().FolderAt(row) : nullptr;
    }

    QTemporaryDir home;
    std::unique_ptr<TRecordingPrompter> prompter;
    std::unique_ptr<TFoldersFrmWnd> frame;
};

QTEST_MAIN(TestSmallDialogs)
#include "TestSmallDialogs.moc"
