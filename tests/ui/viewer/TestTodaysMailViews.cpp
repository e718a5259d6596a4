#include "ViewerTestSupport.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"
#include "ui/viewer/TIconButton.h"
#include "ui/viewer/TMsgText.h"
#include "ui/viewer/TViewMessageDlg.h"
#include "ui/widgets/ControlId.h"
#include "uupc/settings/Settings.h"

#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QByteArray Header = "From: Ines <ines@example.net>\r\n"
                          "To: demo@demohost.example\r\n"
                          "Subject: Today's mail\r\n"
                          "Date: Sat, 12 Dec 2026 09:30:00 +0100\r\n"
                          "MIME-Version: 1.0\r\n";

// A paragraph, a list, a quote, an entity and a link, with a head and a
// script that must not show.
const QByteArray Html = "<html><head><title>Not shown</title>"
                        "<script>document.write('no')</script></head><body>\r\n"
                        "<p>Tea &amp; cake at four.</p>\r\n"
                        "<ul><li>Scones</li><li>Jam</li></ul>\r\n"
                        "<blockquote><p>Bring the cups</p></blockquote>\r\n"
                        "<p>Directions: <a href=\"https://example.net/way\">the way</a>.</p>\r\n"
                        "</body></html>\r\n";

const QString HtmlText = QStringLiteral("Tea & cake at four.\r\n"
                                        "\r\n"
                                        "* Scones\r\n"
                                        "* Jam\r\n"
                                        "\r\n"
                                        "> Bring the cups\r\n"
                                        "\r\n"
                                        "Directions: the way <https://example.net/way>.\r\n");

const QString QuotedParagraph =
    QStringLiteral("> Could you send the minutes of the meeting before the weekend, so "
                   "that we can read them at leisure and answer on Monday?");

// A quoted flowed paragraph in short lines with soft breaks, and a deeper
// quote, between lines of the reply.
const QByteArray Flowed = Header + "Content-Type: text/plain; charset=utf-8; format=flowed\r\n\r\n"
                                   "Ines wrote:\r\n"
                                   ">> Is there a meeting?\r\n"
                                   "> Could you send the minutes of the meeting \r\n"
                                   "> before the weekend, so that we can read \r\n"
                                   "> them at leisure and answer on Monday?\r\n"
                                   "\r\n"
                                   "Yes, tonight.\r\n";

QStringList Lines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"));
}

} // namespace

// The viewer window over mail as it is sent today: HTML-only mail shown as
// text beside its row, or as the row alone when the user turned that off,
// and flowed text wrapped to the window instead of the sender's lines.
class TestTodaysMailViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        QVERIFY(StartInDemoEnvironment(home.path().toStdString()));
        // A program for HTML, so that the row has its open button.
        UseFakeViewer(home.path(), "text/html", "html htm", "%s");
        prompter = std::make_unique<TRecordingPrompter>();
    }

    void cleanup()
    {
        message.reset();
        WriteBool("Settings", "Show HTML as text", true, true);
    }

    void htmlOnlyMailIsShownAsTextBesideItsRow_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("asText");

        const QByteArray html = "Content-Type: text/html; charset=utf-8\r\n\r\n" + Html;
        const QByteArray alternative =
            "Content-Type: multipart/alternative; boundary=\"=_alt\"\r\n\r\n"
            "--=_alt\r\n"
            "Content-Type: text/html; charset=utf-8\r\n"
            "Content-Transfer-Encoding: base64\r\n\r\n" +
            Html.toBase64() +
            "\r\n"
            "--=_alt--\r\n";
        QTest::newRow("html body") << html << true;
        QTest::newRow("alternative without text") << alternative << true;
        QTest::newRow("html body, as text off") << html << false;
        QTest::newRow("alternative without text, as text off") << alternative << false;
    }

    void htmlOnlyMailIsShownAsTextBesideItsRow()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, asText);
        WriteBool("Settings", "Show HTML as text", asText, true);
        TViewMessageDlg& dlg = Open(Header + content);

        // The row that opens the HTML in the browser is there either way.
        QCOMPARE(dlg.RegistryCount(), asText ? 2 : 1);
        const int row = dlg.RegistryCount() - 1;
        QVERIFY(dlg.RegistryEntry(row));
        QVERIFY(qobject_cast<TIconButton*>(FindControl(dlg.viewport(), 2 * row)));
        QVERIFY(qobject_cast<TIconButton*>(FindControl(dlg.viewport(), 2 * row + 1)));
        const auto texts = dlg.viewport()->findChildren<TMsgText*>();
        if (!asText) {
            QVERIFY(texts.isEmpty());
            return;
        }
        QCOMPARE(texts.size(), 1);
        auto* text = qobject_cast<TMsgText*>(FindControl(dlg.viewport(), 1));
        QVERIFY(text);
        QCOMPARE(text->Text(), HtmlText);

        // The address is a link of the text view, where it is drawn.
        QCOMPARE(text->Links().size(), size_t(1));
        const THyperLink& link = text->Links().front();
        QCOMPARE(link.kind, THyperLink::Web);
        QCOMPARE(QString(link.text.CStr()), QStringLiteral("https://example.net/way"));
        QCOMPARE(text->LineText(link.line).mid(link.startColumn, link.endColumn - link.startColumn),
                 QStringLiteral("https://example.net/way"));
        QCOMPARE(text->LinkAt(link.rect.center()), &link);
    }

    void aFlowedParagraphWrapsToTheWindow()
    {
        Open(Flowed);
        TViewMessageFrm& viewer = *ViewerOf(*message);
        auto* text = qobject_cast<TMsgText*>(FindControl(viewer.Client().viewport(), 1));
        QVERIFY(text);

        // One line per paragraph, quote levels in front.
        QCOMPARE(
            Lines(text->Text()),
            QStringList({QStringLiteral("Ines wrote:"), QStringLiteral(">> Is there a meeting?"),
                         QuotedParagraph, QString(), QStringLiteral("Yes, tonight."), QString()}));

        // Wide enough, the paragraph is one display line.
        viewer.resize(1400, viewer.height());
        QCOMPARE(DisplayLines(*text), Lines(text->Text()).mid(0, 5));

        // Narrowed, it wraps into more lines that hold the same words; the
        // other lines stay as they are.
        viewer.resize(260, viewer.height());
        const QStringList narrow = DisplayLines(*text);
        QVERIFY2(narrow.size() >= 5 + 2, qPrintable(narrow.join(u'|')));
        QCOMPARE(narrow.mid(0, 2), Lines(text->Text()).mid(0, 2));
        QCOMPARE(narrow.mid(narrow.size() - 2),
                 QStringList({QString(), QStringLiteral("Yes, tonight.")}));
        const QStringList wrapped = narrow.mid(2, narrow.size() - 4);
        for (const QString& line : wrapped)
            QVERIFY2(text->fontMetrics().horizontalAdvance(line.trimmed()) <= text->width(),
                     qPrintable(line));
        QVERIFY(wrapped.front().startsWith(QStringLiteral("> Could you")));
        QCOMPARE(wrapped.join(u' ').simplified(), QuotedParagraph);
    }

private:
    // Opens a viewer on the message, shown, and gives its client.
    TViewMessageDlg& Open(const QByteArray& bytes)
    {
        message = SingleMessage(home.path() + "/today.msg", bytes);
        QPointer<TViewMessageFrm> viewer = TViewMessageFrm::Open(*message, false, true);
        if (!viewer)
            qFatal("the viewer did not open");
        return viewer->Client();
    }

    static QStringList DisplayLines(const TMsgText& text)
    {
        QStringList lines;
        for (int line = 0; line < text.LineCount(); ++line)
            lines << text.LineText(line);
        return lines;
    }

    QTemporaryDir home;
    std::unique_ptr<TRecordingPrompter> prompter;
    std::unique_ptr<TRFC822Msg> message;
};

QTEST_MAIN(TestTodaysMailViews)
#include "TestTodaysMailViews.moc"
