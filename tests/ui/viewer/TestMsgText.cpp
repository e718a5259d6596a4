/*
 * Exercises TMsgText without a viewer window: each slot builds a control from a string, a
 * character set and a flag, then checks its links, line wrapping, caret and selection keys,
 * copying to the clipboard, rotation and the font switch. Link checks flatten each link with Kinds
 * into its numeric kind and text, so one string holds the expected result. The only state shared
 * between slots is the temporary work directory, where initTestCase registers a program for
 * text/html whose log the click test reads.
 */
#include "ViewerTestSupport.h"
#include "support/TRecordingPrompter.h"
#include "ui/viewer/THyperLink.h"
#include "ui/viewer/TMsgText.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Kinds(const std::vector<TLinkMatch>& links)
{
    QStringList parts;
    for (const TLinkMatch& l : links)
        parts << QString::number(l.kind) + QLatin1Char(' ') + QString::fromLatin1(l.text.CStr());
    return parts.join(QStringLiteral(" | "));
}

} // namespace

// The text view: links, wrapping, caret and selection, copying, rot13, the
// font switch and what a click on a link does.
class TestMsgText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(work.isValid());
        // The program gets "--url" and then the link; the click test expects the log to hold each
        // argument on its own line.
        UseFakeViewer(work.path(), "text/html", "html htm", "--url %s");
    }

    void linksFollowThePatterns_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("links");
        // Expected links appear in line order as kind number and text; here the question mark ends
        // the web link.
        QTest::newRow("query stops a web link") << "see http://example.com/a.cgi?x=1 now"
                                                << "0 http://example.com/a.cgi";
        QTest::newRow("mailto in brackets is one link") << "mailto:<jon@example.com>"
                                                        << "2 mailto:<jon@example.com>";
        QTest::newRow("www inside http is no second link") << "http://www.example.org/x"
                                                           << "0 http://www.example.org/x";
        // An address whose domain has no full stop, and a scheme in capitals, give no link.
        QTest::newRow("domain without a full stop") << "write to jon@localhost"
                                                    << "";
        QTest::newRow("capital scheme") << "HTTP://EXAMPLE.COM"
                                        << "";
        // All four kinds on one line come out in the order they appear: 1, 3, 2, 0.
        QTest::newRow("every kind")
            << "ftp://f.example.net/p news:comp.mail.uupc a@b.example www.x.org/y"
            << "1 ftp://f.example.net/p | 3 news:comp.mail.uupc | 2 a@b.example | 0 www.x.org/y";
    }

    void linksFollowThePatterns()
    {
        QFETCH(QString, line);
        QFETCH(QString, links);
        // The line gets a newline, as a line of a message would.
        TMsgText text(nullptr, 1, line + QLatin1Char('\n'), "ISO-8859-1", true);
        std::vector<TLinkMatch> shown;
        // Copies each link's fields into a TLinkMatch so Kinds can print them.
        for (const THyperLink& l : text.Links())
            shown.push_back({l.kind, l.startColumn, l.endColumn, l.text});
        QCOMPARE(Kinds(shown), links);
        for (const THyperLink& l : text.Links()) {
            QCOMPARE(l.rect.top(), text.LineTop(0));
            QVERIFY(l.rect.width() > 0);
        }
    }

    void linesWrapAtSeparatorsAndNeverLoop()
    {
        const QString words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta");
        TMsgText text(nullptr, 1, words, SubString(), false);
        text.show();
        // 120 pixels is narrower than the words, so the text must wrap.
        text.resize(120, text.height());
        QVERIFY(text.LineCount() > 1);
        QString joined;
        for (int line = 0; line < text.LineCount(); ++line) {
            joined += text.LineText(line);
            // A wrapped line ends with its separator.
            if (line + 1 < text.LineCount())
                QVERIFY(text.LineText(line).endsWith(QLatin1Char(' ')));
        }
        // The wrapped lines joined give back the text, so no character is lost or doubled.
        QCOMPARE(joined, words);
        // The height is the top of the line after the last plus 2 pixels.
        QCOMPARE(text.height(), text.LineTop(text.LineCount()) + 2);

        // Without separators a line breaks where it still fits; a control
        // too narrow for one character still takes one per line.
        TMsgText solid(nullptr, 1, QString(40, QLatin1Char('x')), SubString(), false);
        solid.show();
        solid.resize(60, solid.height());
        QVERIFY(solid.LineCount() > 1);
        QVERIFY(solid.LineText(0).size() < 40);
        solid.resize(2, solid.height());
        // At 2 pixels wide each of the 40 characters takes a line, so wrapping always moves
        // forward.
        QCOMPARE(solid.LineCount(), 40);
    }

    void anEmptyTextIsFourPixelsHigh()
    {
        TMsgText text(nullptr, 1, QString(), SubString(), true);
        QCOMPARE(text.LineCount(), 0);
        QCOMPARE(text.height(), 4);
    }

    void copyPutsTheSelectionWithPlainLineEnds()
    {
        TMsgText text(nullptr, 1, QStringLiteral("first line\r\nsecond line\r\nthird\r\n"),
                      SubString(), false);
        text.Select({0, 6}, {1, 6});
        text.Copy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line\nsecond"));
        // Rotated text copies as it is stored.
        text.SwitchRotation();
        QCOMPARE(text.LineText(0), QStringLiteral("svefg yvar"));
        text.Select({2, 0}, {2, 5});
        text.Copy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("third"));
        // A second switch restores the text as shown.
        text.SwitchRotation();
        QCOMPARE(text.LineText(0), QStringLiteral("first line"));
    }

    void keysMoveTheCaretAndExtendTheSelection()
    {
        TMsgText text(nullptr, 1, QStringLiteral("one two, three\nfour\n"), SubString(), false);
        // Ctrl+Right skips "one " to column 4; Shift+End then selects up to column 14, the end of
        // the line.
        QTest::keyClick(&text, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(text.Caret().column, 4);
        QTest::keyClick(&text, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(text.Caret().column, 14);
        QCOMPARE(text.SelectedText(), QStringLiteral("two, three"));
        // Ctrl+Left from column 14 goes to 9, the start of "three"; a move without Shift drops the
        // selection.
        QTest::keyClick(&text, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(text.Caret().column, 9);
        QCOMPARE(text.Anchor(), text.Caret());
        // Right goes to column 10; Down keeps it, but "four" has only 4 columns.
        QTest::keyClick(&text, Qt::Key_Right);
        QTest::keyClick(&text, Qt::Key_Down);
        QCOMPARE(text.Caret().line, 1);
        QCOMPARE(text.Caret().column, 4); // clamped to the line
        QTest::keyClick(&text, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(text.Caret().line, 0);
        // The column is kept: the selection runs from (1, 4) back to (0, 4).
        QCOMPARE(text.SelectedText(), QStringLiteral("two, three\nfour"));
    }

    void keysSwitchTheFontAndTheRotation()
    {
        TMsgText text(nullptr, 1, QStringLiteral("Hello, World"), SubString(), false);
        QVERIFY(!text.IsMonospaced());
        // F switches to and from a monospaced font; Q applies and removes rot13.
        QTest::keyClick(&text, Qt::Key_F);
        QVERIFY(text.IsMonospaced());
        QVERIFY(QFontInfo(text.TextFont()).fixedPitch());
        QTest::keyClick(&text, Qt::Key_F);
        QVERIFY(!text.IsMonospaced());
        QTest::keyClick(&text, Qt::Key_Q);
        QCOMPARE(text.LineText(0), QStringLiteral("Uryyb, Jbeyq"));
        QTest::keyClick(&text, Qt::Key_Q);
        QCOMPARE(text.LineText(0), QStringLiteral("Hello, World"));
    }

    void aClickFollowsALinkAndADragSelects()
    {
        // The test checks that a click on a link shows no message box.
        TRecordingPrompter prompter;
        QFile::remove(work.path() + "/viewer.log");
        TMsgText text(nullptr, 1, QStringLiteral("go to http://example.com/x today\n"), SubString(),
                      true);
        text.show();
        text.resize(400, text.height());
        QCOMPARE(text.Links().size(), size_t(1));
        const QRect link = text.Links()[0].rect;

        // A drag across the link selects and does not follow it.
        QTest::mousePress(&text, Qt::LeftButton, {}, QPoint(2, link.center().y()));
        QMouseEvent move(QEvent::MouseMove, QPointF(link.center()), text.mapToGlobal(link.center()),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&text, &move);
        QTest::mouseRelease(&text, Qt::LeftButton, {}, link.center());
        QVERIFY(!text.SelectedText().isEmpty());
        // Waits 200 ms, long enough for a wrongly started program to have written its log.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(work.path() + "/viewer.log"));

        // A click starts the program for Text/HTML with the link.
        QTest::mouseClick(&text, Qt::LeftButton, {}, link.center());
        QTRY_VERIFY(QFile::exists(work.path() + "/viewer.log"));
        QFile log(work.path() + "/viewer.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log holds each argument followed by a newline.
        QCOMPARE(log.readAll(), QByteArray("--url\nhttp://example.com/x\n"));
        QVERIFY(prompter.boxes.empty());
    }

private:
    QTemporaryDir work;
};

QTEST_MAIN(TestMsgText)
#include "TestMsgText.moc"
