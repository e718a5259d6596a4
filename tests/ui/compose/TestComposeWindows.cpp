/*
 * Drives the Send and Post windows over a demo environment built once in initTestCase. Each test
 * opens a window over a fresh message, changes its fields and checks the enabled buttons, the
 * message the window writes back, the prompts recorded by the test prompter, or what a configured
 * transport received. Tests run in declaration order and share process state: the prompter, PATH,
 * PGPPATH and settings keys that some tests write and later delete.
 */
#include "compose/message/TForwardMsg.h"
#include "compose/message/TNewsOutMsg.h"
#include "compose/message/TOutMsg.h"
#include "core/dates/DateTime.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/codecs/QuotedPrintable.h"
#include "mime/message/TDraftMsg.h"
#include "news/articles/TNewsMsg.h"
#include "news/spool/TNewsFolderSet.h"
#include "pgp/TPGP.h"
#include "support/TGnupgHome.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"
#include "ui/compose/TAddressComboBox.h"
#include "ui/compose/TOutDialog.h"
#include "ui/compose/TPostDialog.h"
#include "ui/compose/TSendDialog.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TExtListBox.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/settings/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <set>

namespace {

using namespace ComposeId;

// A received message from a file of its own.
std::unique_ptr<TRFC822Msg> Received(const std::string& path, const std::string& text)
{
    WriteFile(path, text);
    // The message is read from the file by Reload, not by the constructor.
    auto message = std::make_unique<TRFC822Msg>(path.c_str());
    message->Reload();
    return message;
}

bool Enabled(const TOutDialog& dialog, int id)
{
    return dialog.Control<QWidget>(id)->isEnabled();
}

// The window over the message, set up as the program opens it.
template <class Dialog, class Message, class... Rest>
QPointer<Dialog> Open(std::unique_ptr<Message> message, Rest&&... rest)
{
    // The window takes ownership of the message. The QPointer becomes null if the window deletes
    // itself, and a window that never becomes active gives null.
    auto* dialog = new Dialog(nullptr, std::move(message), std::forward<Rest>(rest)...);
    dialog->SetupWindow();
    dialog->show();
    dialog->activateWindow();
    return QTest::qWaitForWindowActive(dialog) ? dialog : nullptr;
}

QPointer<TSendDialog> OpenSend(std::unique_ptr<TOutMsg> message)
{
    return Open<TSendDialog, TOutMsg>(std::move(message));
}

// The groups of the news spool as the folder list the Post window offers.
std::vector<TFolder*> FoldersOf(TNewsFolderSet& news)
{
    // Copies the group pointers as TFolder pointers, which is the list type the Post window takes.
    std::vector<TFolder*> folders;
    for (TNewsFolder* group : news.Groups())
        folders.push_back(group);
    return folders;
}

void TypeRecipient(TSendDialog& dialog, const QString& text)
{
    // Sets the combo's text directly, without typing.
    dialog.RecipientBox().setEditText(text);
}

// Types the text character by character, as a keyboard of any script
// would (QTest's key clicks know Latin-1 only).
void TypeText(QWidget* widget, const QString& text)
{
    // toUcs4 turns a surrogate pair such as an emoji into one code point. Each key event then
    // carries the whole character.
    for (const char32_t c : text.toUcs4()) {
        const QString typed = QString::fromUcs4(&c, 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// Closes what a test left open.
void Close(QPointer<TSendDialog>& dialog)
{
    // Deleting a null QPointer's data is a no-op, so tests may call this after the window has
    // already gone.
    delete dialog.data();
}

} // namespace

// The Send and Post windows over the demo environment: what enables Send and
// Hold, the text sent, Cancel's question, attachments, PGP, the follow-up's
// newsgroups, drafts and sending through a transport.
class TestComposeWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // Everything after this depends on the demo environment's configuration and settings file.
        QVERIFY(StartInDemoEnvironment(home.path().toStdString()));
        prompter = std::make_unique<TRecordingPrompter>();
        // vormel-rmail of the build, beside the program the tests name.
        const std::string program = std::getenv("VORMEL") ? std::getenv("VORMEL") : "";
        // The build's program directory is put at the front of PATH, so the helper beside it is
        // found before any installed copy.
        path = std::make_unique<TScopedEnv>(
            "PATH", (program.substr(0, program.rfind('/')) + ":" + std::getenv("PATH")).c_str());
        // No key ring of the machine's user: PGP only where a test brings one.
        pgpHome = std::make_unique<TScopedEnv>("PGPPATH", (home.path() + "/nogpg").toUtf8());
        // PGPPATH names a directory under home that nothing creates, and the program is located
        // against it. A test that wants keys brings a TGnupgHome for its own lifetime.
        TPGP::Locate();
        // Written once for the whole run, before any window opens.
        WriteBool("Settings", "Send as 8Bit", false, false);
    }

    // The steps run in reverse of setup: PGPPATH is restored and PGP relocated, then the prompter
    // uninstalls itself.
    void cleanupTestCase()
    {
        pgpHome.reset();
        TPGP::Locate();
        prompter.reset();
    }

    // Runs before every test. Only the record of boxes is cleared; leftover scripted answers would
    // carry over.
    void init() { prompter->boxes.clear(); }

    void newMessageNeedsRecipientAndSubjectAndTextOrAnAttachment()
    {
        QPointer<TSendDialog> dialog = OpenSend(std::make_unique<TOutMsg>());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Send Message"));
        dialog->BodyField().clear();
        // With the body emptied there is no text and no attachment, so Send is off. Hold stays on
        // for an empty message.
        QVERIFY(!Enabled(*dialog, Send));
        QVERIFY(Enabled(*dialog, Hold));
        TypeRecipient(*dialog, "anna@example.org");
        QVERIFY(!Enabled(*dialog, Send));
        dialog->SubjectField().setText("Lunch");
        QVERIFY(!Enabled(*dialog, Send));
        dialog->BodyField().setPlainText("Today?");
        QVERIFY(Enabled(*dialog, Send));
        dialog->BodyField().clear();
        QVERIFY(!Enabled(*dialog, Send));
        const std::string file = (home.path() + "/note.txt").toStdString();
        WriteFile(file, "a note\n");
        // An attachment counts in place of text, so Send comes back with the body still empty.
        dialog->AttachFile(file.c_str(), "note.txt");
        QVERIFY(Enabled(*dialog, Send));
        TypeRecipient(*dialog, "");
        QVERIFY(!Enabled(*dialog, Send));
        Close(dialog);
    }

    void forwardIsSendableWithARecipientAndOffersNoReceipt()
    {
        auto received = Received((home.path() + "/fwd").toStdString(),
                                 "From: Bert <bert@example.net>\r\nSubject: Plans\r\n\r\nText\r\n");
        QPointer<TSendDialog> dialog = OpenSend(std::make_unique<TForwardMsg>(*received));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Forward Message"));
        // The forwarded message becomes the first attachment, so a recipient alone makes it
        // sendable.
        QCOMPARE(dialog->SubjectField().text(), QStringLiteral("FWD: Plans"));
        QCOMPARE(dialog->AttachmentList().ItemText(0), String("Message: Plans"));
        QVERIFY(!dialog->CheckBox(WantReceipt).isEnabled());
        QVERIFY(dialog->CheckBox(Send8Bit).isHidden());
        QVERIFY(!Enabled(*dialog, Send));
        TypeRecipient(*dialog, "carla@example.com");
        QVERIFY(Enabled(*dialog, Send));
        Close(dialog);
    }

    void aLineTheWindowWrapsIsSentAsTheLinesItShows()
    {
        QPointer<TSendDialog> dialog = OpenSend(std::make_unique<TOutMsg>());
        QPlainTextEdit& body = dialog->BodyField();
        const QString words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda "
                              "mu nu xi omicron pi rho sigma tau upsilon phi chi psi omega end";
        // Room for about two fifths of the line: it wraps into three.
        const int frame = body.width() - body.viewport()->width();
        // The field gets about 40% of the line's width, plus the frame and both document margins,
        // so the line wraps into exactly three lines.
        body.setFixedWidth(int(QFontMetrics(body.font()).horizontalAdvance(words) * 0.4) + frame +
                           2 * int(body.document()->documentMargin()));
        body.setPlainText(words + "\nsecond");
        dialog->TransferToMessage();
        const std::string sent = dialog->Message().GetBodyText();
        std::vector<std::string> lines;
        // The split keeps only text followed by CRLF. The final "second" line has none, so lines
        // holds just the three wrapped lines.
        for (size_t start = 0, end; (end = sent.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            lines.push_back(sent.substr(start, end - start));
        QCOMPARE(int(lines.size()), 3);
        std::string joined;
        for (const std::string& line : lines) {
            QVERIFY(!line.empty() && line.back() != ' ');
            // Joined with single spaces, the wrapped lines must give back the original words. No
            // word may be lost or split at the breaks.
            joined += (joined.empty() ? "" : " ") + line;
        }
        QCOMPARE(QString::fromStdString(joined), words);
        QVERIFY(sent.ends_with("\r\nsecond"));
        Close(dialog);
    }

    void cancelAsksOnlyAfterTheTextWasEdited()
    {
        QPointer<TSendDialog> dialog = OpenSend(std::make_unique<TOutMsg>());
        // With the body untouched Cancel asks nothing. The window may delete itself, hence the
        // null check.
        dialog->Command(Cm::Cancel);
        QVERIFY(prompter->boxes.empty());
        QVERIFY(dialog.isNull() || !dialog->isVisible());
        Close(dialog);

        dialog = OpenSend(std::make_unique<TOutMsg>());
        dialog->BodyField().setFocus();
        QTest::keyClicks(&dialog->BodyField(), "Dear");
        // No must keep the window open. The box must make its second button the default, so a
        // stray Enter does not discard the text.
        prompter->answers = {Id::No};
        dialog->Command(Cm::Cancel);
        QCOMPARE(int(prompter->boxes.size()), 1);
        QCOMPARE(QString::fromStdString(prompter->boxes[0].text),
                 QStringLiteral("Are you sure you do not want\nto send this message?"));
        QCOMPARE(QString::fromStdString(prompter->boxes[0].caption), QStringLiteral("Send"));
        QCOMPARE(prompter->boxes[0].style & Mb::DefaultMask, Mb::DefaultButton2);
        QVERIFY(dialog->isVisible());
        prompter->answers = {Id::Yes};
        dialog->Command(Cm::Cancel);
        QVERIFY(dialog.isNull() || !dialog->isVisible());
        Close(dialog);
    }

    void filesAreAddedRemovedAndDropped()
    {
        QPointer<TSendDialog> dialog = OpenSend(std::make_unique<TOutMsg>());
        // A non-Latin file name, checked to survive the file question and the list label.
        const QString chosen = home.path() + QStringLiteral("/\u0432\u044b\u0431\u043e\u0440.txt");
        WriteFile(chosen.toStdString(), "chosen\n");
        prompter->fileNames = {chosen.toStdString()};
        dialog->Command(Add);
        QCOMPARE(dialog->AttachmentList().item(0)->text(),
                 QStringLiteral("File: \u0432\u044b\u0431\u043e\u0440.txt"));

        const QString first = home.path() + "/a.txt";
        const QString second = home.path() + QStringLiteral("/longer-\u540d\u524d.dat");
        WriteFile(first.toStdString(), "a\n");
        WriteFile(second.toStdString(), "b\n");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the window: outside a drag the application passes no drops on.
        static_cast<QObject*>(dialog.data())->event(&drop);
        TExtListBox& list = dialog->AttachmentList();
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.ItemText(1), String("File: a.txt"));
        QCOMPARE(list.item(2)->text(), QStringLiteral("File: longer-\u540d\u524d.dat"));
        auto* dropped = dynamic_cast<TAttachedFile*>(dialog->Message().attachments.ItemAt(2));
        // Dropped files are not deleted after sending, and the exact path is kept.
        QVERIFY(dropped && !dropped->deleteWhenDone);
        QCOMPARE(QString::fromUtf8(dropped->path.CStr()), second);

        // Remove is enabled only while a row is selected.
        QVERIFY(!Enabled(*dialog, Remove));
        list.SetSelectedIndex(1);
        QVERIFY(Enabled(*dialog, Remove));
        dialog->Command(Remove);
        QVERIFY(!Enabled(*dialog, Remove));
        // Removing row 1 drops a.txt from both the list and the message. The later file moves up
        // to index 1, and a.txt itself stays on disk.
        QCOMPARE(list.count(), 2);
        QCOMPARE(int(dialog->Message().attachments.Count()), 2);
        QCOMPARE(Utf8ToQString(dialog->Message().attachments.ItemAt(1)->description),
                 QStringLiteral("longer-\u540d\u524d.dat"));
        QVERIFY(std::filesystem::exists(first.toStdString()));
        Close(dialog);
    }

    void encryptionIsOfferedWhileEveryRecipientHasAKey()
    {
        TGnupgHome gnupg;
        QVERIFY(gnupg.IsReady());
        auto message = std::make_unique<TOutMsg>();
        message->to = "Pat Tester <pat@example.com>";
        QPointer<TSendDialog> dialog = OpenSend(std::move(message));
        QVERIFY(dialog->CheckBox(Sign).isEnabled());
        QVERIFY(dialog->CheckBox(Encrypt).isEnabled());
        QVERIFY(dialog->CheckBox(Encrypt).isChecked());

        // Focus enters Cc before the edit and leaves it after, as it would when a user fills in
        // the field.
        dialog->CcBox().setFocus();
        dialog->CcBox().setEditText("nobody@example.org");
        dialog->SubjectField().setFocus();
        QVERIFY(!dialog->CheckBox(Encrypt).isEnabled());
        dialog->SubjectField().setText("s");
        dialog->TransferToMessage();
        // With a recipient lacking a key, the written-back message must not ask for encryption.
        QVERIFY(!dialog->Message().encrypt);

        dialog->CcBox().setFocus();
        dialog->CcBox().setEditText("");
        dialog->SubjectField().setFocus();
        QVERIFY(dialog->CheckBox(Encrypt).isEnabled());
        Close(dialog);

        dialog = OpenSend(std::make_unique<TOutMsg>("nobody@example.org"));
        QVERIFY(dialog->CheckBox(Sign).isEnabled());
        QVERIFY(!dialog->CheckBox(Encrypt).isEnabled());
        Close(dialog);
    }

    void withoutPgpNeitherSigningNorEncryptionIsOffered()
    {
        QPointer<TSendDialog> dialog = OpenSend(std::make_unique<TOutMsg>("pat@example.com"));
        // This test follows the PGP one, so PGPPATH again names the empty directory set in
        // initTestCase.
        QVERIFY(!dialog->CheckBox(Sign).isEnabled());
        QVERIFY(!dialog->CheckBox(Encrypt).isEnabled());
        Close(dialog);
    }

    void followUpKeepsTheArticlesGroupsAndStartsWithTheReplySubject()
    {
        TNewsFolderSet news;
        QVERIFY(news.ReadActive());
        const std::vector<TFolder*> folders = FoldersOf(news);
        const std::string file = (home.path() + "/article").toStdString();
        WriteFile(file, "From: Anna <anna@example.org>\r\nNewsgroups: rec.humor, comp.mail.uupc,"
                        "no.such.group\r\nSubject: Jokes\r\nSummary: Old\r\n"
                        "Message-ID: <a.1@example.org>\r\n\r\nText\r\n");
        TNewsMsg article(file.c_str());
        article.Reload();
        QPointer<TPostDialog> dialog = Open<TPostDialog, TNewsOutMsg>(
            std::make_unique<TNewsOutMsg>(article, TArticleForm::FollowUp), folders);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Post Followup Article"));
        QCOMPARE(dialog->SubjectField().text(), QStringLiteral("Re: Jokes"));
        QVERIFY(Enabled(*dialog, Send));
        TExtListBox& groups = dialog->NewsgroupList();
        // Of the article's three groups, only the two the spool knows are listed, and both start
        // selected.
        QCOMPARE(groups.count(), 2);
        QCOMPARE(groups.selectedItems().size(), 2);
        groups.item(0)->setSelected(false);
        // Deselecting one group still leaves two selected; the article's groups stay chosen.
        QCOMPARE(groups.selectedItems().size(), 2);
        dialog->SubjectField().setText("Newer");
        dialog->TransferToMessage();
        auto& sent = static_cast<TNewsOutMsg&>(dialog->Message());
        // The groups are written back comma-joined, and the Summary field is not carried into the
        // follow-up.
        QCOMPARE(QString::fromLatin1(sent.to.CStr()), QStringLiteral("comp.mail.uupc,rec.humor"));
        QCOMPARE(int(sent.groups.size()), 2);
        QCOMPARE(QString::fromLatin1(sent.subject.CStr()), QStringLiteral("Newer"));
        QVERIFY(sent.summary.IsEmpty());
        delete dialog.data();
    }

    void anExpiresTextThatIsNoDateStopsSendAndHold()
    {
        TNewsFolderSet news;
        QVERIFY(news.ReadActive());
        const std::vector<TFolder*> folders = FoldersOf(news);
        QPointer<TPostDialog> dialog =
            Open<TPostDialog, TNewsOutMsg>(std::make_unique<TNewsOutMsg>(), folders);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Post Article"));
        dialog->SubjectField().setText("Hello");
        dialog->BodyField().setPlainText("World");
        // A post needs a selected group before Send is enabled, even with subject and text
        // present.
        QVERIFY(!Enabled(*dialog, Send));
        dialog->NewsgroupList().item(0)->setSelected(true);
        QVERIFY(Enabled(*dialog, Send));
        dialog->ExpiresField().setText("tomorrow");
        dialog->UpdateSendButtons();
        QVERIFY(!Enabled(*dialog, Send));
        QVERIFY(!Enabled(*dialog, Hold));
        // An Expires text that is not a date turns off Send and Hold and puts focus on the field.
        QCOMPARE(QApplication::focusWidget(), &dialog->ExpiresField());
        // A date formatted by the program's own formatter, so it is sure to parse.
        const String date = FormatDateTime(1800000000);
        dialog->ExpiresField().setText(QString::fromLatin1(date.CStr()));
        dialog->UpdateSendButtons();
        QVERIFY(Enabled(*dialog, Send));
        dialog->TransferToMessage();
        QVERIFY(static_cast<TNewsOutMsg&>(dialog->Message()).expires != 0);
        delete dialog.data();
    }

    void aHeldDraftOpensAgainWithEveryField()
    {
        auto message = std::make_unique<TOutMsg>();
        QPointer<TSendDialog> dialog = OpenSend(std::move(message));
        TypeRecipient(*dialog, "anna@example.org");
        dialog->CcBox().setEditText("bert@example.net");
        dialog->SubjectField().setText("Kept");
        dialog->BodyField().setPlainText("Draft text");
        dialog->CheckBox(WantReceipt).setChecked(true);
        const std::string folders = S(TheUupcConfiguration().Folders());
        // The draft's file name is not known in advance. The test lists Folders before Hold and
        // takes the entry that appeared after.
        std::set<std::string> before;
        for (const auto& entry : std::filesystem::directory_iterator(folders))
            before.insert(entry.path().string());
        dialog->Command(Hold);
        QVERIFY(dialog.isNull() || !dialog->isVisible());
        Close(dialog);

        std::string draft;
        for (const auto& entry : std::filesystem::directory_iterator(folders)) {
            if (!before.count(entry.path().string()))
                draft = entry.path().string();
        }
        QVERIFY(!draft.empty());
        TDraftMsg held(draft.c_str());
        held.Reload();
        dialog = OpenSend(std::make_unique<TOutMsg>(held));
        QCOMPARE(dialog->RecipientBox().currentText(), QStringLiteral("anna@example.org"));
        QCOMPARE(dialog->CcBox().currentText(), QStringLiteral("bert@example.net"));
        QCOMPARE(dialog->SubjectField().text(), QStringLiteral("Kept"));
        QVERIFY(dialog->BodyField().toPlainText().startsWith("Draft text"));
        QVERIFY(dialog->CheckBox(WantReceipt).isChecked());
        Close(dialog);
        // The draft is removed so later tests listing Folders do not mistake it for a new one.
        std::filesystem::remove(draft);
    }

    // Text typed in any script goes out intact, labelled with its charset,
    // and a draft holding it opens again with every character.
    void textTypedInAnyScriptIsSentAndHeldIntact()
    {
        // Mixes several scripts and one character beyond the basic plane, which needs a surrogate
        // pair in a QString.
        const QString text = QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442 \u4f60\u597d "
                                            "\U0001F600 Gr\u00fc\u00dfe \u05e9\u05dc\u05d5\u05dd");
        const QString recipient = text + QStringLiteral(" <anna@example.org>");
        const std::string delivered = (home.path() + "/delivered-unicode").toStdString();
        // The transport becomes a shell command that overwrites a file with the message it
        // receives.
        WriteString("Settings", "Sendmail", ("/bin/sh -c 'cat > " + delivered + "'").c_str(),
                    nullptr);
        // The first pass sends and checks the delivered text. The second holds a draft and reopens
        // it.
        for (const bool hold : {false, true}) {
            QPointer<TSendDialog> dialog = OpenSend(std::make_unique<TOutMsg>("x"));
            // The message is opened with recipient "x", and the line edit is cleared before the
            // typed recipient goes in.
            dialog->RecipientBox().lineEdit()->clear();
            TypeText(dialog->RecipientBox().lineEdit(), recipient);
            TypeText(&dialog->SubjectField(), text);
            dialog->BodyField().clear();
            TypeText(&dialog->BodyField(), text);
            QCOMPARE(dialog->SubjectField().text(), text);
            const std::string folders = S(TheUupcConfiguration().Folders());
            std::set<std::string> before;
            for (const auto& entry : std::filesystem::directory_iterator(folders))
                before.insert(entry.path().string());
            dialog->Command(hold ? Hold : Send);
            QVERIFY(dialog.isNull() || !dialog->isVisible());
            Close(dialog);
            if (!hold) {
                const std::string sent = ReadFile(delivered);
                QCOMPARE(Utf8ToQString(HeaderTextToUtf8(FieldOf(sent, "Subject"))), text);
                QCOMPARE(Utf8ToQString(HeaderTextToUtf8(FieldOf(sent, "To"))), recipient);
                QVERIFY(sent.find("Content-Type: Text/Plain; Charset=UTF-8\r\n"
                                  "Content-Transfer-Encoding: Quoted-Printable\r\n") !=
                        std::string::npos);
                // The body starts after the first empty line, where the header ends.
                const std::string body = sent.substr(sent.find("\r\n\r\n") + 4);
                QCOMPARE(Utf8ToQString(DecodeQuotedPrintable(body.c_str())), text);
                continue;
            }
            std::string draft;
            for (const auto& entry : std::filesystem::directory_iterator(folders)) {
                if (!before.count(entry.path().string()))
                    draft = entry.path().string();
            }
            QVERIFY(!draft.empty());
            TDraftMsg held(draft.c_str());
            held.Reload();
            dialog = OpenSend(std::make_unique<TOutMsg>(held));
            QCOMPARE(dialog->RecipientBox().currentText(), recipient);
            QCOMPARE(dialog->SubjectField().text(), text);
            // A reopened draft's body ends with one newline after the typed text.
            QCOMPARE(dialog->BodyField().toPlainText(), text + QLatin1Char('\n'));
            Close(dialog);
            std::filesystem::remove(draft);
        }
        // The transport setting is removed so later tests do not deliver into this file.
        DeleteKey("Settings", "Sendmail");
    }

    void sendClosesTheWindowAndAFailedSendKeepsEverything()
    {
        const std::string delivered = (home.path() + "/delivered").toStdString();
        // The file is appended to, so a later delivery would add to it instead of replacing it.
        WriteString("Settings", "Sendmail", ("/bin/sh -c 'cat >> " + delivered + "'").c_str(),
                    nullptr);
        QPointer<TSendDialog> dialog = OpenSend(std::make_unique<TOutMsg>());
        TypeRecipient(*dialog, "anna@example.org");
        dialog->SubjectField().setText("Sent");
        dialog->BodyField().setPlainText("Hello Anna");
        dialog->Command(Send);
        QVERIFY(dialog.isNull() || !dialog->isVisible());
        Close(dialog);
        QVERIFY(ReadFile(delivered).find("Subject: Sent") != std::string::npos);

        const std::string source = std::getenv("VORMEL_SOURCE_DIR");
        WriteString("Settings", "Sendmail",
                    (source + "/tests/fixtures/bin/failing-transport").c_str(), nullptr);
        dialog = OpenSend(std::make_unique<TOutMsg>());
        TypeRecipient(*dialog, "nobody@example.org");
        dialog->SubjectField().setText("Refused");
        dialog->BodyField().setPlainText("Hello nobody");
        dialog->Command(Send);
        // When the transport fails, the window stays open with every field as typed. Exactly one
        // box is shown, counted from the clearing done in init.
        QVERIFY(!dialog.isNull() && dialog->isVisible());
        QCOMPARE(prompter->boxes.size(), size_t(1));
        QCOMPARE(dialog->RecipientBox().currentText(), QStringLiteral("nobody@example.org"));
        QCOMPARE(dialog->SubjectField().text(), QStringLiteral("Refused"));
        QCOMPARE(dialog->BodyField().toPlainText(), QStringLiteral("Hello nobody"));
        Close(dialog);
        DeleteKey("Settings", "Sendmail");
    }

private:
    // Copies a SubString into a std::string by its length.
    static std::string S(const SubString& s) { return std::string(s.Text(), s.Length()); }

    // The value of a header field of a sent text, its folded lines joined.
    static String FieldOf(const std::string& text, const std::string& name)
    {
        // Worked example: "\r\nSubject: " is searched first, so a field merely ending in Subject
        // is not matched. Failing that, the name is looked for anywhere, which covers a field at
        // the very start of the text.
        size_t start = text.find("\r\n" + name + ": ");
        start = start == std::string::npos ? text.find(name + ": ") : start + 2;
        std::string value;
        for (size_t i = start + name.size() + 2; i < text.size(); ++i) {
            // A CRLF followed by a tab or space folds the line. The three characters become one
            // space, so "a\r\n b" reads "a b".
            if (text.compare(i, 3, "\r\n\t") == 0 || text.compare(i, 3, "\r\n ") == 0) {
                value += ' ';
                i += 2;
            } else if (text.compare(i, 2, "\r\n") == 0) {
                break;
            } else {
                value += text[i];
            }
        }
        return String(value.c_str());
    }

    // Holds the demo environment. Members are destroyed in reverse order, so home goes last, after
    // the objects that point into it.
    QTemporaryDir home;
    std::unique_ptr<TRecordingPrompter> prompter;
    std::unique_ptr<TScopedEnv> path;
    std::unique_ptr<TScopedEnv> pgpHome;
};

QTEST_MAIN(TestComposeWindows)
#include "TestComposeWindows.moc"
