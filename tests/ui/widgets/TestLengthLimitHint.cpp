/*
 * Checks TLengthLimitHint, an application event filter that shows a tooltip when a key press in a
 * line edit would push its text past the maximum length. WouldOverflow weighs the current text,
 * the selection the key would replace, and what the key would insert, including a paste from the
 * clipboard. The second test drives the whole filter with a real key click.
 */
#include "ui/application/Resources.h"
#include "ui/widgets/TLengthLimitHint.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

// A full field with a length limit says so when a key would add more.
class TestLengthLimitHint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InitResources(); }

    void whatAKeyWouldAddDecides()
    {
        QLineEdit field;
        field.setMaxLength(5);
        // The paste case inserts these two characters: 4 + 2 = 6 is over the limit of 5. A letter
        // typed over one selected character keeps the length at 5.
        QApplication::clipboard()->setText(QStringLiteral("xy"));
        const struct
        {
            const char* what;
            QString text;
            int selected;
            int key;
            Qt::KeyboardModifiers modifiers;
            QString typed;
            bool overflows;
        } cases[] = {
            {"a letter into a full field", "abcde", 0, Qt::Key_F, Qt::NoModifier, "f", true},
            {"a letter over a selection", "abcde", 1, Qt::Key_F, Qt::NoModifier, "f", false},
            {"a letter with room left", "abcd", 0, Qt::Key_F, Qt::NoModifier, "f", false},
            {"a paste that does not fit", "abcd", 0, Qt::Key_V, Qt::ControlModifier, "", true},
            {"a cursor key", "abcde", 0, Qt::Key_Left, Qt::NoModifier, "", false},
        };
        for (const auto& c : cases) {
            field.setText(c.text);
            field.setSelection(0, c.selected);
            const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers, c.typed);
            QVERIFY2(TLengthLimitHint::WouldOverflow(field, key) == c.overflows, c.what);
        }
        // A QLineEdit with no limit set keeps Qt's default maximum of 32767, so 40 characters
        // leave room.
        QLineEdit unlimited(QString(40, QLatin1Char('a')));
        QVERIFY(!TLengthLimitHint::WouldOverflow(
            unlimited, QKeyEvent(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, "f")));
    }

    void theTipNamesTheLimit()
    {
        TLengthLimitHint hint;
        // Installed on the application so that it sees key events before the field does; it is
        // removed at the end because hint dies with this scope.
        qApp->installEventFilter(&hint);
        QLineEdit subject(QString(255, QLatin1Char('s')));
        subject.setMaxLength(255);
        subject.show();
        QVERIFY(QTest::qWaitForWindowExposed(&subject));
        QTest::keyClick(&subject, Qt::Key_X);
        // The key is dropped, so the text stays at 255 characters.
        QCOMPARE(subject.text().size(), 255);
        // The tooltip appears after the event is handled, so the check waits for it.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("At most 255 characters fit into this field."));
        qApp->removeEventFilter(&hint);
    }
};

QTEST_MAIN(TestLengthLimitHint)
#include "TestLengthLimitHint.moc"
