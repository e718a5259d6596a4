/*
 * Checks how Qt widget text becomes the program's strings: a dialog item found by its control id,
 * the plain text of a window, and the measured extent of a text.
 */
#include "ui/widgets/ControlId.h"
#include "ui/widgets/WindowText.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

// Control texts come back as the program's Windows-1252 strings with their limits.
class TestWindowText : public QObject
{
    Q_OBJECT

private slots:
    void dialogItemsAreFoundByIdAndCutAt255()
    {
        QDialog dialog;
        auto* edit = new QLineEdit(QString(300, QLatin1Char('a')), &dialog);
        SetControlId(edit, 1201);
        // FromDialogItem stops at 255 characters while FromWindowText returns all 300, and an id
        // that no child carries gives an empty string.
        QCOMPARE(FromDialogItem(&dialog, 1201).Length(), 255u);
        QCOMPARE(FromWindowText(edit).Length(), 300u);
        QVERIFY(FromDialogItem(&dialog, 9999).IsEmpty());
        edit->setText(QStringLiteral("J\u00f6rg \u20ac"));
        QCOMPARE(QByteArray(FromDialogItem(&dialog, 1201).CStr()), QByteArray("J\xf6rg \x80"));
    }

    void emptyTextMeasuresOneLineHighAndNothingWide()
    {
        const QFontMetrics metrics(QFont{});
        // Empty text still takes one line of height, and a tab is measured wider than no character
        // at all.
        QCOMPARE(TextExtent(metrics, ""), QSize(0, metrics.height()));
        QVERIFY(TextExtent(metrics, "a\tb").width() > TextExtent(metrics, "ab").width());
    }
};

QTEST_MAIN(TestWindowText)
#include "TestWindowText.moc"
