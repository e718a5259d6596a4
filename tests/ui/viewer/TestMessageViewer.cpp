/*
 * Drives the message viewer window through a demo environment that initTestCase sets up once: a
 * temporary home holds the folder file viewer.spb with two messages, and one folders frame stays
 * shown for every slot. Most slots reach a message through View, which selects the folder and the
 * message by subject and issues the view command. They then find the viewer's controls by id with
 * FindControl on the dialog's viewport. Before clicking a save control, a slot pushes the expected
 * path onto the prompter's fileNames, and it reads shown message boxes from its boxes. The frame,
 * the prompter and the settings written are shared by all slots.
 */
#include "ViewerTestSupport.h"
#include "mime/message/TRFC822Msg.h"
#include "store/folders/TFolder.h"
#include "store/summaries/TListMsg.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"
#include "ui/help/THelpWindow.h"
#include "ui/layout/TTallWindow.h"
#include "ui/main/MainCommands.h"
#include "ui/main/TFolderListBox.h"
#include "ui/main/TFoldersFrmWnd.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/main/TMsgListBox.h"
#include "ui/viewer/MessageViewer.h"
#include "ui/viewer/TIconButton.h"
#include "ui/viewer/TMsgText.h"
#include "ui/viewer/TPictureView.h"
#include "ui/viewer/TViewMessageDlg.h"
#include "ui/viewer/TViewMessageFrm.h"
#include "ui/widgets/ControlId.h"
#include "uupc/settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Written before each message when initTestCase builds viewer.spb, so the folder file holds the
// two messages below in order.
const QByteArray Separator = QByteArray(20, '\001') + "\r\n";

// A text part with links and an attachment of a type a stand-in program opens.
const QByteArray WithAttachment = "From: Kim <kim@example.org>\r\n"
                                  "To: demo@demohost.example\r\n"
                                  "Subject: With attachment\r\n"
                                  "Date: Fri, 11 Dec 2026 10:00:00 +0100\r\n"
                                  "MIME-Version: 1.0\r\n"
                                  "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
                                  "--b\r\n"
                                  "Content-Type: text/plain\r\n\r\n"
                                  "Read news:Demo.local and http://example.com/\r\n"
                                  "--b\r\n"
                                  "Content-Type: application/zip\r\n"
                                  "Content-Transfer-Encoding: base64\r\n"
                                  "Content-Description: The data\r\n\r\n"
                                  "ZGVtbyBkYXRh\r\n"
                                  "--b--\r\n";

// Polish text in ISO-8859-2.
const QByteArray Latin2 = "From: Ola <ola@example.pl>\r\n"
                          "To: demo@demohost.example\r\n"
                          "Subject: Latin 2\r\n"
                          "Date: Fri, 11 Dec 2026 11:00:00 +0100\r\n"
                          "Content-Type: text/plain; charset=ISO-8859-2\r\n\r\n"
                          "Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1\r\n";

// Builds a QString from the SubString's pointer and length, decoded as UTF-8, so folder names can
// be compared with QString literals.
QString Utf8(const SubString& text)
{
    return QString::fromUtf8(text.Text(), text.Length());
}

} // namespace

// The viewer window over the demo environment: ids, buttons, pictures, the
// raw view, links, copying, the largest height, marking read and closing.
class TestMessageViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        QVERIFY(StartInDemoEnvironment(home.path().toStdString()));
        // Registers a program for application/zip files; the open-button check expects it to leave
        // viewer.log and viewer.log.file in the home directory.
        UseFakeViewer(home.path(), "application/zip", "zip", "%s");
        qputenv("TEMP", home.path().toUtf8());
        // Each message is Separator, the message, then a blank line: "With attachment" first and
        // "Latin 2" second, which View later finds by subject in the folder named viewer.
        WriteTestFile(home.path() + "/home/mail/viewer.spb",
                      Separator + WithAttachment + "\r\n" + Separator + Latin2 + "\r\n");
        // The prompter is made before the frame, and cleanupTestCase releases them in the reverse
        // order.
        prompter = std::make_unique<TRecordingPrompter>();
        frame = std::make_unique<TFoldersFrmWnd>();
        frame->show();
        // Later slots activate windows and compare geometry, so the frame must really be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }

    void cleanupTestCase()
    {
        // The frame goes first, before the prompter it was created after.
        frame.reset();
        prompter.reset();
    }

    void aTextAndAnAttachmentGetIdsOneTwoThree()
    {
        TRFC822Msg* message = View("viewer", "With attachment");
        // Viewing a message marks it read.
        QVERIFY(message->IsRead());
        TViewMessageDlg& dlg = ViewerOf(*message)->Client();
        // Two registry entries, the text part and the attachment; ids run from 1: the text control
        // is 1, the attachment's open and save buttons are 2 and 3, and no control has id 0.
        QCOMPARE(dlg.RegistryCount(), 2);
        QVERIFY(qobject_cast<TMsgText*>(FindControl(dlg.viewport(), 1)));
        QVERIFY(qobject_cast<TIconButton*>(FindControl(dlg.viewport(), 2)));
        QVERIFY(qobject_cast<TIconButton*>(FindControl(dlg.viewport(), 3)));
        QVERIFY(!FindControl(dlg.viewport(), 0));

        // The open button hands the decoded part to the type's program.
        QFile::remove(home.path() + "/viewer.log");
        // Open hands the decoded base64 body to the zip program, which runs on its own, so the log
        // is waited for with QTRY_VERIFY.
        static_cast<TIconButton*>(FindControl(dlg.viewport(), 2))->click();
        QTRY_VERIFY(QFile::exists(home.path() + "/viewer.log"));
        QFile copy(home.path() + "/viewer.log.file");
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("demo data"));

        // The save button saves the decoded part.
        const QString saved = home.path() + "/saved.zip";
        // The save button asks for a file name; the prompter answers with this path.
        prompter->fileNames.push_back(saved.toStdString());
        static_cast<TIconButton*>(FindControl(dlg.viewport(), 3))->click();
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("demo data"));
    }

    void aViewerThatEndsAtOnceWithAFailureIsReported()
    {
        // Makes the command for Application/Zip /bin/false, which exits at once with a failure
        // status.
        WriteString("MIME Viewers", "Application/Zip", "/bin/false *.zip", nullptr);
        TRFC822Msg* message = View("viewer", "With attachment");
        TViewMessageDlg& dlg = ViewerOf(*message)->Client();
        // Earlier slots may have left boxes, so only this click's boxes are counted.
        prompter->boxes.clear();
        static_cast<TIconButton*>(FindControl(dlg.viewport(), 2))->click();
        // Exactly one box: its text names the command that failed and its caption is the
        // program's.
        QCOMPARE(prompter->boxes.size(), size_t(1));
        QCOMPARE(prompter->boxes[0].text, std::string("Could not run: /bin/false"));
        QCOMPARE(prompter->boxes[0].caption, std::string("Vormel"));
        // Writes the entry back as empty so later slots do not meet /bin/false.
        WriteString("MIME Viewers", "Application/Zip", "", "");
    }

    void aSecondViewRaisesTheSameWindowAndEscCloses()
    {
        TRFC822Msg* message = View("viewer", "With attachment");
        QPointer<TViewMessageFrm> viewer = ViewerOf(*message);
        // Viewing the same message again gives the same message and reuses its window rather than
        // opening a second one.
        QCOMPARE(View("viewer", "With attachment"), message);
        QCOMPARE(ViewerOf(*message), viewer.data());
        // Escape goes to the focused widget, so the viewer must be the active window before the
        // key is sent.
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The window is deleted after the event loop runs; QPointer turns null once it is gone.
        QTRY_VERIFY(viewer.isNull());
        // Closing also clears the message's link to its view window.
        QVERIFY(!message->ViewWindow());
    }

    void aNewsLinkListsTheNewsgroup()
    {
        TRFC822Msg* message = View("viewer", "With attachment");
        auto* text =
            qobject_cast<TMsgText*>(FindControl(ViewerOf(*message)->Client().viewport(), 1));
        // Two links, in text order: news:Demo.local first, then the web address.
        QCOMPARE(text->Links().size(), size_t(2));
        QCOMPARE(text->Links()[0].kind, THyperLink::News);
        ViewerOf(*message)->close();
        // Acting on a news link makes the frame's current folder the group it names.
        text->ActOnLink(text->Links()[0]);
        QCOMPARE(Utf8(frame->Client().CurrentFolder()->Name()), QStringLiteral("Demo.local"));
    }

    void aPictureSavesOnEnter()
    {
        // The demo environment's features folder holds a message whose picture control has id 3.
        TRFC822Msg* message = View("features", "Pictures from the trip, at last");
        TViewMessageDlg& dlg = ViewerOf(*message)->Client();
        auto* picture = qobject_cast<TPictureView*>(FindControl(dlg.viewport(), 3));
        QVERIFY(picture);
        QCOMPARE(picture->Picture().size(), QSize(32, 24));
        // The view is 4 pixels wider and higher than its 32 by 24 picture: 36 by 28.
        QCOMPARE(picture->size(), QSize(36, 28));
        const QString saved = home.path() + "/sunset.gif";
        prompter->fileNames.push_back(saved.toStdString());
        // Return on the picture saves it to the path the prompter gives; the file must start with
        // the GIF87a signature.
        QTest::keyClick(picture, Qt::Key_Return);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(6), QByteArray("GIF87a"));
        ViewerOf(*message)->close();
    }

    void theRawViewShowsTheStoredText()
    {
        // The raw view is switched on before viewing; the second ViewRaw comes after the viewer
        // opened, and the viewer built in raw mode keeps showing the stored text.
        frame->Client().Command(Cm::ViewRaw);
        QVERIFY(frame->Client().IsViewRaw());
        TRFC822Msg* message = View("viewer", "Latin 2");
        frame->Client().Command(Cm::ViewRaw);
        TViewMessageDlg& dlg = ViewerOf(*message)->Client();
        // In raw mode there is one entry: the whole stored message, headers and CRLF line ends
        // included, with no links found in it.
        QCOMPARE(dlg.RegistryCount(), 1);
        auto* text = qobject_cast<TMsgText*>(FindControl(dlg.viewport(), 1));
        QVERIFY(text->Text().startsWith(QStringLiteral("From: Ola <ola@example.pl>\r\n")));
        QVERIFY(text->Text().contains(QStringLiteral("charset=ISO-8859-2\r\n\r\nZa")));
        QVERIFY(text->Links().empty());
        ViewerOf(*message)->close();
    }

    void copyingGivesTheTextOfItsCharacterSet()
    {
        TRFC822Msg* message = View("viewer", "Latin 2");
        auto* text =
            qobject_cast<TMsgText*>(FindControl(ViewerOf(*message)->Client().viewport(), 1));
        text->Select({0, 0}, {0, 17});
        text->Copy();
        QCOMPARE(
            QApplication::clipboard()->text(),
            QString::fromUtf8("Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144"));
        ViewerOf(*message)->close();
    }

    void theWindowIsNeverTallerThanItsContent()
    {
        TRFC822Msg* shortOne = View("viewer", "Latin 2");
        TViewMessageFrm* viewer = ViewerOf(*shortOne);
        TViewMessageDlg& dlg = viewer->Client();
        const int menu = viewer->MenuBar().sizeHint().height();
        // The maximum height is the content plus the menu bar, so asking for 1000 pixels leaves
        // the window at exactly that height.
        QCOMPARE(viewer->maximumHeight(), dlg.ContentHeight() + menu);
        QVERIFY(viewer->height() <= dlg.ContentHeight() + menu);
        // A short message needs no scrolling, so the bar's maximum is 0.
        QCOMPARE(dlg.verticalScrollBar()->maximum(), 0);
        viewer->resize(viewer->width(), 1000);
        QCOMPARE(viewer->height(), dlg.ContentHeight() + menu);
        viewer->close();

        TRFC822Msg* longOne = View("features", "Links of every kind, and a long letter");
        viewer = ViewerOf(*longOne);
        // A long letter opens at the fixed initial height and scrolls instead.
        QCOMPARE(viewer->height(), TViewMessageDlg::InitialHeight);
        QVERIFY(viewer->Client().verticalScrollBar()->maximum() > 0);
        viewer->close();
    }

    // Qt caps a widget's height; a longer text shows the stretch the viewer
    // scrolled to and still reaches its end by keys, bar and mouse.
    void aTextTallerThanAWidgetIsShownWhereverItIsScrolled()
    {
        // Built only to read the line height of a text control.
        const TMsgText probe(nullptr, 1, QStringLiteral("x"), "us-ascii", false);
        // Sets the line count to exceed QWIDGETSIZE_MAX pixels by 1000 lines; with a 16-pixel
        // line, 16777215 / 16 + 1000 = 1049575 lines.
        const int lines = QWIDGETSIZE_MAX / probe.LineHeight() + 1000;
        QByteArray body;
        // Three bytes per "x" line plus room for the closing "the end" line.
        body.reserve(3 * lines + 16);
        // The loop adds lines - 1 lines and "the end" is the last, so LineCount must equal lines.
        for (int line = 1; line < lines; ++line)
            body += "x\r\n";
        body += "the end\r\n";
        auto message = SingleMessage(home.path() + "/tall.msg",
                                     "From: Kim <kim@example.org>\r\nSubject: Tall\r\n\r\n" + body);
        QPointer<TViewMessageFrm> viewer = TViewMessageFrm::Open(*message, false, true);
        QVERIFY(viewer);
        TViewMessageDlg& dlg = viewer->Client();
        QWidget* client = dlg.viewport();
        auto* text = qobject_cast<TMsgText*>(FindControl(client, 1));
        QCOMPARE(text->LineCount(), lines);
        QVERIFY(text->TextHeight() > QWIDGETSIZE_MAX);
        // The widget is capped at QWIDGETSIZE_MAX even though its text is taller.
        QCOMPARE(text->height(), QWIDGETSIZE_MAX);
        // The dialog's content still covers the whole text, so the scroll bar reaches its end.
        QVERIFY(dlg.ContentHeight() > text->TextHeight());

        QScrollBar* bar = dlg.verticalScrollBar();
        // Tries both ends, the middle and the values next to each end; at each one, the part of
        // the full text that the viewport shows must lie inside the widget's real geometry.
        for (const int value : {bar->maximum(), bar->maximum() / 2, 1, bar->maximum() - 1, 0}) {
            bar->setValue(value);
            const QRect shownText = FullGeometry(*text).intersected(client->rect());
            QVERIFY2(text->geometry().contains(shownText), qPrintable(QString::number(value)));
        }

        text->setFocus();
        // Ctrl+End puts the caret on the last line, index lines - 1, and scrolls it into view.
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(text->Caret().line, lines - 1);
        // LineTop is in text coordinates; subtracting ShownTop gives the line's place in the
        // widget, which is mapped into the viewport.
        const QRect last(
            text->mapTo(client, QPoint(0, text->LineTop(lines - 1) - text->ShownTop())),
            QSize(text->width(), text->LineHeight()));
        QVERIFY(client->rect().contains(last));

        // The last line is drawn where it is shown: selected, it is highlighted.
        text->Select({lines - 1, 0}, {lines - 1, 7});
        const QImage shot = client->grab().toImage();
        const QColor highlight = text->palette().color(QPalette::Highlight);
        // Counts highlight-coloured pixels in the first 40 columns of the last line's rectangle;
        // any match shows the selection was drawn there.
        int highlighted = 0;
        for (int y = last.top(); y <= last.bottom(); ++y) {
            for (int x = last.left(); x < last.left() + 40; ++x)
                highlighted += shot.pixelColor(x, y) == highlight ? 1 : 0;
        }
        QVERIFY(highlighted > 0);

        // A click beside the last line puts the caret at its end.
        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(text->Caret().line, 0);
        QCOMPARE(text->ShownTop(), 0);
        bar->setValue(bar->maximum());
        // The click lands 4 pixels from the right edge and 2 below the last line's top, past "the
        // end", so the caret goes to column 7, its length.
        QTest::mouseClick(
            text, Qt::LeftButton, {},
            QPoint(text->width() - 4, text->LineTop(lines - 1) - text->ShownTop() + 2));
        QCOMPARE(text->Caret(), (TMsgText::TPlace{lines - 1, 7}));
        viewer->close();
    }

    void aViewerOpenedByARuleIsShownOnTheIdlePass()
    {
        auto message = SingleMessage(home.path() + "/ruled.msg", Latin2);
        // The viewer exists at once but hidden; it is shown on a later idle pass, hence the check
        // for not visible followed by QTRY_VERIFY.
        OpenViewerWhenIdle(*message);
        QPointer<TViewMessageFrm> viewer = ViewerOf(*message);
        QVERIFY(viewer);
        QVERIFY(!viewer->isVisible());
        QTRY_VERIFY(viewer->isVisible());
        // Destroying the message makes its viewer close.
        message.reset();
        QTRY_VERIFY(viewer.isNull());
    }

    // Tab goes through the controls by id and scrolls the one it reaches into
    // view; scrolling hands the focus on and the caret follows; F1 shows the
    // viewer's help.
    void theKeyboardFollowsTheScrolling()
    {
        // 200 lines replace the text line, so the text control is taller than the viewport and the
        // buttons start out of view.
        QByteArray text;
        for (int line = 1; line <= 200; ++line)
            text += "Line " + QByteArray::number(line) + " of a long text\r\n";
        QByteArray withLongText = WithAttachment;
        withLongText.replace("Read news:Demo.local and http://example.com/\r\n", text);
        auto message = SingleMessage(home.path() + "/long.msg", withLongText);
        QPointer<TViewMessageFrm> viewer = TViewMessageFrm::Open(*message, false, true);
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        TViewMessageDlg& dlg = viewer->Client();
        QWidget* client = dlg.viewport();
        auto* body = qobject_cast<TMsgText*>(FindControl(client, 1));
        QWidget* open = FindControl(client, 2);
        QCOMPARE(QApplication::focusWidget(), body);
        QVERIFY(!client->rect().contains(open->geometry()));

        // Tab from the text moves to id 2 and scrolls it into the viewport.
        QTest::keyClick(body, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), open);
        QVERIFY(client->rect().contains(open->geometry()));
        QTest::keyClick(open, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), FindControl(client, 3));
        // Tab from the last id wraps around to the text, id 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), body);

        dlg.verticalScrollBar()->setValue(0);
        body->Select({0, 0}, {0, 0});
        // Two page steps move the view down; focus stays on the text and the caret moves onto a
        // line that is shown.
        dlg.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        dlg.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // The viewport's rectangle in the text control's coordinates.
        const QRect shown = client->rect().translated(-body->pos());
        QCOMPARE(QApplication::focusWidget(), body);
        QVERIFY(body->Caret().line > 0);
        QVERIFY(shown.contains(QPoint(4, body->LineTop(body->Caret().line))));

        QTest::keyClick(body, Qt::Key_F1);
        THelpWindow* help = nullptr;
        // F1 opens help as a window of its own, so the visible one is looked up among the
        // top-level widgets.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<THelpWindow*>(window); found && found->isVisible())
                help = found;
        }
        QVERIFY(help);
        QCOMPARE(help->CurrentPage(), HelpPageOf(1000));
        help->close();
        viewer->close();
    }

    void aViewerOpensWhereTheLastOneWasLeft()
    {
        TRFC822Msg* longOne = View("features", "Links of every kind, and a long letter");
        TViewMessageFrm* viewer = ViewerOf(*longOne);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        // A geometry that the default placement would not give, so reuse is visible.
        const QRect left(QPoint(40, 50), QSize(520, 300));
        viewer->setGeometry(left);
        viewer->close();
        // Waits until the message no longer has its window, so the next View opens a new one.
        QTRY_VERIFY(!longOne->ViewWindow());
        viewer = ViewerOf(*View("features", "Links of every kind, and a long letter"));
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        // The new viewer takes the geometry the last one was closed with.
        QCOMPARE(viewer->geometry(), left);
        viewer->close();
    }

    void theViewersMenuHoldsTheCommandsWithTheirKeys()
    {
        TRFC822Msg* message = View("viewer", "Latin 2");
        TViewMessageFrm* viewer = ViewerOf(*message);
        QStringList items;
        // Lists each menu's items as text plus shortcut, skipping separators; PortableText gives
        // the same key names on every platform.
        for (QAction* popup : viewer->MenuBar().actions()) {
            for (QAction* item : popup->menu()->actions()) {
                if (!item->isSeparator())
                    items << item->text() + QLatin1Char(' ') +
                                 item->shortcut().toString(QKeySequence::PortableText);
            }
        }
        QCOMPARE(items, QStringList({"&Reply... Ctrl+R", "Reply to &all... Ctrl+Shift+R",
                                     "&Forward... Ctrl+L", "&Delete Del", "&Next message N",
                                     "&Previous message P", "&Save message as... Ctrl+S",
                                     "&Close Ctrl+W"}));

        // Delete marks the message deleted and shows the next one listed.
        TMsgListBox& list = frame->Client().MessageList();
        const int row = list.SelectedIndex();
        // A next row must exist for Delete to move to.
        QVERIFY(row + 1 < list.Count());
        QPointer<TViewMessageFrm> shown(viewer);
        // Delete marks the message deleted, selects the next row and views it; the old window is
        // deleted later.
        viewer->Delete();
        QVERIFY(message->IsDeleted());
        QCOMPARE(list.SelectedIndex(), row + 1);
        QTRY_VERIFY(shown.isNull());
        TRFC822Msg* next = list.SummaryAt(row + 1)->DisplayedMessage();
        QVERIFY(ViewerOf(*next));
        // Undo restores the message so later slots still find it.
        frame->Client().CommandOn(message, Cm::Undo);
        QVERIFY(!message->IsDeleted());

        // Save message as writes the whole message.
        const QString saved = home.path() + "/whole.eml";
        prompter->fileNames.push_back(saved.toStdString());
        ViewerOf(*next)->SaveMessage();
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The saved file starts with the headers and LF line ends, though viewer.spb was written
        // with CRLF.
        QVERIFY(file.readAll().startsWith("From: Kim <kim@example.org>\nTo: "));
        ViewerOf(*next)->close();
    }

    void aViewerClosesWhenItsMessageGoes()
    {
        auto message = SingleMessage(home.path() + "/single.msg", Latin2);
        QPointer<TViewMessageFrm> viewer = TViewMessageFrm::Open(*message, false, true);
        QVERIFY(viewer);
        // Destroying the message alone must close its viewer.
        message.reset();
        QTRY_VERIFY(viewer.isNull());
    }

private:
    // Lists the folder, selects the message with the subject and views it.
    TRFC822Msg* View(const char* folder, const char* subject)
    {
        TFoldersWnd& client = frame->Client();
        TFolderListBox& folders = client.FolderList();
        // Selects and updates a folder only when it is not already current, so repeated calls keep
        // the list and its selection.
        for (int row = 0; row < folders.Count(); ++row) {
            if (folders.FolderAt(row)->Name() == folder &&
                client.CurrentFolder() != folders.FolderAt(row)) {
                folders.SetSelectedIndex(row);
                client.Command(Cm::Update);
            }
        }
        TMsgListBox& list = client.MessageList();
        for (int row = 0; row < list.Count(); ++row) {
            TRFC822Msg* message = list.SummaryAt(row)->DisplayedMessage();
            // The first message with the subject wins; nullptr is returned when none matches.
            if (message->Subject() == subject) {
                list.SetSelectedIndex(row);
                // The view command opens the message's viewer or raises the one already open.
                client.Command(Cm::View);
                return message;
            }
        }
        return nullptr;
    }

    QTemporaryDir home;
    std::unique_ptr<TRecordingPrompter> prompter;
    std::unique_ptr<TFoldersFrmWnd> frame;
};

QTEST_MAIN(TestMessageViewer)
#include "TestMessageViewer.moc"
