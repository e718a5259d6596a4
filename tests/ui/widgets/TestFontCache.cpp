/*
 * Checks TFontCache, which picks fonts per character set from the [CharacterSet Fonts] section of
 * a settings file. Also checks that an unknown set is reported once until the cache is cleared,
 * and that SetWindowCharset changes a widget's face but keeps its pixel height. The suite points
 * the settings path at a temporary directory and installs a prompter that records captions instead
 * of showing boxes. Each test rewrites the INI file before making its own cache.
 */
#include "core/application/ApplicationValues.h"
#include "core/prompter/TPrompter.h"
#include "core/prompter/TStderrPrompter.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TFontCache.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts the boxes shown instead of showing them.
class TCountingPrompter : public TStderrPrompter
{
public:
    // Returns 1 as though the box were answered, so the tests run without a user.
    int MessageBox(const String&, const String& caption, unsigned) override
    {
        captions << QString::fromLatin1(caption.CStr());
        return 1;
    }
    QStringList captions;
};

} // namespace

class TestFontCache : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    TCountingPrompter prompter;

    void Settings(const QByteArray& text)
    {
        QFile file(dir.filePath("VORMEL.INI"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private slots:
    void initTestCase()
    {
        // Set once for the whole suite; cleanupTestCase removes the prompter before the test
        // object that holds it is destroyed.
        SettingsFilePath() = dir.filePath("VORMEL.INI").toUtf8().constData();
        SetPrompter(&prompter);
    }
    void cleanupTestCase() { SetPrompter(nullptr); }

    void configuredFontServesBothPitchesAndAnyLetterCase()
    {
        Settings("[CharacterSet Fonts]\nISO-8859-2=72DejaVu Serif\n");
        TFontCache cache;
        bool doubled = true;
        // doubled goes in as true and must still be true; the configured entry gives 24 pixels for
        // the 12 asked for.
        const QFont proportional = cache.GetFont("iso-8859-2", 12, false, doubled);
        QCOMPARE(proportional.family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(proportional.weight(), QFont::Bold);
        QVERIFY(proportional.italic() == false);
        QVERIFY(doubled);
        QCOMPARE(proportional.pixelSize(), 24);
        doubled = true;
        // An upper-case name with the fixed pitch finds the same entry, so the lookup ignores
        // letter case.
        QCOMPARE(cache.GetFont("ISO-8859-2", 12, true, doubled).family(),
                 QStringLiteral("DejaVu Serif"));
        QVERIFY(doubled);
    }

    void unknownCharsetIsReportedOnce()
    {
        Settings("");
        prompter.captions.clear();
        TFontCache cache;
        bool doubled = false;
        const QFont font = cache.GetFont("X-NO-SUCH-SET", 13, false, doubled);
        // Differs only in letter case, so it raises no second box; after Clear the same set is
        // reported again.
        cache.GetFont("x-no-such-set", 13, false, doubled);
        QCOMPARE(prompter.captions, QStringList{QStringLiteral("Font Problem")});
        QCOMPARE(font.pixelSize(), 13);
        cache.Clear();
        cache.GetFont("x-no-such-set", 13, false, doubled);
        QCOMPARE(prompter.captions.size(), 2);
    }

    void windowCharsetKeepsTheHeight()
    {
        Settings("[CharacterSet Fonts]\nKOI8-R=40Liberation Sans\n");
        TFontCache cache;
        QLineEdit edit;
        QFont font = edit.font();
        font.setPixelSize(17);
        edit.setFont(font);
        SetWindowCharset(edit, cache, "koi8-r");
        QCOMPARE(edit.font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(edit.font()).pixelSize(), 17);
        // ToQString converts the bytes from the named character set into Unicode.
        QCOMPARE(ToQString("\xF0\xD2\xC9", "KOI8-R"), QString::fromUtf8("При"));
    }
};

QTEST_MAIN(TestFontCache)
#include "TestFontCache.moc"
