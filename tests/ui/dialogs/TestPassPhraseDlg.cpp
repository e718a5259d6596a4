/*
 * Checks the pass phrase dialog's fixed look, its refusal of an empty phrase, and what
 * RunPassPhraseDlg hands back on OK and on Cancel. AnswerDialog queues a zero-delay timer before
 * the modal run starts. The timer then fires inside the dialog's own event loop, finds the dialog
 * as the active modal widget, types into it and presses a button.
 */
#include "support/TRecordingPrompter.h"
#include "ui/dialogs/TPassPhraseDlg.h"
#include "ui/widgets/ControlId.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QLineEdit* Field(const TPassPhraseDlg& dialog)
{
    // Looks the field up by its control id, so every test reads the same line edit the dialog
    // checks.
    return dialog.Control<QLineEdit>(TPassPhraseDlg::PassPhraseId);
}

// Once the dialog is up, types text into it and presses the button with id.
void AnswerDialog(const QString& text, int buttonId)
{
    // The zero delay makes the lambda run only once RunPassPhraseDlg has entered its modal loop,
    // which is why it is queued before that call.
    QTimer::singleShot(0, [text, buttonId] {
        auto* dialog = qobject_cast<TPassPhraseDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        Field(*dialog)->insert(text);
        dialog->Control<QPushButton>(buttonId)->click();
    });
}

} // namespace

// The pass phrase dialog: hidden text, never empty, UTF-8 bytes out.
class TestPassPhraseDlg : public QObject
{
    Q_OBJECT

private slots:
    void looksAsDesigned()
    {
        TPassPhraseDlg dialog(nullptr);
        QCOMPARE(dialog.objectName(), QStringLiteral("Vormel_PassPhrase"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Enter Pass Phrase"));
        QCOMPARE(Field(dialog)->echoMode(), QLineEdit::Password);
        QCOMPARE(Field(dialog)->maxLength(), 79);
        QCOMPARE(dialog.Control<QPushButton>(Cm::Ok)->text(), QStringLiteral("&OK"));
        QCOMPARE(dialog.Control<QPushButton>(Cm::Cancel)->text(), QStringLiteral("&Cancel"));
    }

    void anEmptyPassPhraseIsRefusedAndTheDialogStaysOpen()
    {
        TRecordingPrompter prompter;
        TPassPhraseDlg dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Command(Cm::Ok) goes straight to the dialog's handler while the field is still empty,
        // and the recording prompter catches the box instead of showing it.
        dialog.Command(Cm::Ok);
        QCOMPARE(prompter.boxes.size(), size_t(1));
        QCOMPARE(prompter.boxes[0].caption, std::string("Input Error"));
        QCOMPARE(prompter.boxes[0].text,
                 std::string("When you sign a message you\nmust supply a pass phrase."));
        QVERIFY(dialog.isVisible());
        // After the box, the focus is back in the field, ready for typing.
        QCOMPARE(QApplication::focusWidget(), Field(dialog));
    }

    void okGivesTheTypedTextAsUtf8()
    {
        String passPhrase;
        AnswerDialog(QStringLiteral("gr\u00fcn horse"), Cm::Ok);
        QVERIFY(RunPassPhraseDlg(nullptr, passPhrase));
        // The ü comes back as its two UTF-8 bytes rather than as a single byte.
        QCOMPARE(std::string(passPhrase.CStr()), std::string("gr\xc3\xbcn horse"));
    }

    void cancelGivesNothing()
    {
        String passPhrase;
        AnswerDialog(QStringLiteral("secret"), Cm::Cancel);
        QVERIFY(!RunPassPhraseDlg(nullptr, passPhrase));
        // Text was typed, yet Cancel returns false and leaves the out string empty.
        QVERIFY(passPhrase.IsEmpty());
    }
};

QTEST_MAIN(TestPassPhraseDlg)
#include "TestPassPhraseDlg.moc"
