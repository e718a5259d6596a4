/*
 * Tests the options dialog against a settings file that is rewritten before each test, and against
 * mime.types and mailcap files in a temporary home, named through environment variables. Each test
 * gets a new TOptions that is shown and active, and cleanup destroys it. Fields are driven by
 * focus changes and key clicks, because the dialog checks and normalises a field once focus leaves
 * it. A zero-delay timer answers the font and file dialogs that a button opens modally. What OK
 * writes is read back through SettingsText, which flattens the file into "[section] key=value"
 * lines.
 */
#include "core/application/ApplicationValues.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"
#include "ui/setup/TODEdit.h"
#include "ui/setup/TOptions.h"
#include "ui/widgets/ControlId.h"
#include "ui/widgets/TFontCache.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// What a settings file of a user who changed a few things holds.
const char* const ChangedSettings = "[MIME Viewers]\n"
                                    "Application/PostScript=/usr/bin/gv *.ps\n"
                                    "[Virus Detection]\n"
                                    "Virus scanner=clamscan --remove *.*\n"
                                    "[CharacterSet Fonts]\n"
                                    "ISO-8859-1=40DejaVu Serif;42DejaVu Sans Mono\n"
                                    "[Settings]\n"
                                    "CharacterSet=ISO-8859-1\n"
                                    "Max Send Msg kB=512\n"
                                    "Send Receipts=2\n";

QStringList Items(const QComboBox& box)
{
    // The row texts in their order, so whole lists can be compared.
    QStringList items;
    for (int row = 0; row < box.count(); ++row)
        items << box.itemText(row);
    return items;
}

// The keys of the settings file, one "[section] key=value" a line: sections
// left without keys do not count.
QString SettingsText()
{
    const QString text = QString::fromStdString(ReadFile(SettingsFilePath().CStr()));
    QStringList keys;
    QString section;
    // For example, "[Settings]" followed by "CharacterSet=ISO-8859-1" gives the single line
    // "[Settings] CharacterSet=ISO-8859-1", and blank lines are skipped.
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            section = line;
        else if (!line.isEmpty())
            keys << section + QLatin1Char(' ') + line;
    }
    return keys.join(QLatin1Char('\n'));
}

template <class T> void AnswerNextDialog(std::function<void(T&)> answer)
{
    // This must be called before the click that opens the dialog; the timer then fires inside that
    // dialog's modal loop. If the active modal widget is not a T, the cast gives null and the
    // check fails.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(*dialog);
    });
}

void Select(QComboBox& box, const QString& text)
{
    // findText matches the exact text by default, and a missing row fails with the text it looked
    // for.
    const int row = box.findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    // Sets the index as a user's choice would, so the dialog's handlers for a changed index run.
    box.setCurrentIndex(row);
}

} // namespace

// The options dialog over a settings file and fixture file associations:
// what it shows, the rules of its fields, and what OK and Cancel write.
class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // Three types with their extensions; mailcap gives a viewer command for each of them.
        WriteFile(Path("mime.types"), "image/jpeg jpg jpeg\ntext/html htm html\n"
                                      "video/x-msvideo avi\n");
        WriteFile(Path("mailcap"), "image/jpeg; /usr/bin/display %s\n"
                                   "text/html; /usr/bin/firefox %s\n"
                                   "video/x-msvideo; /usr/bin/mplayer %s\n");
        qputenv("VORMEL_MIME_TYPES", Path("mime.types").c_str());
        qputenv("VORMEL_MAILCAP", Path("mailcap").c_str());
        // The mime info variable points at a name that is never created.
        qputenv("VORMEL_MIME_INFO", Path("no-mime-info").c_str());
        qputenv("XDG_CONFIG_HOME", Path("config").c_str());
        // SettingsFilePath returns something that can be assigned, so every read and write of the
        // settings goes to the temporary home.
        SettingsFilePath() = Path("VORMEL.INI").c_str();
        prompter = std::make_unique<TRecordingPrompter>();
    }

    void init()
    {
        // Each test starts from ChangedSettings and from no recorded boxes.
        WriteFile(SettingsFilePath().CStr(), ChangedSettings);
        prompter->boxes.clear();
        options = std::make_unique<TOptions>(nullptr);
        options->show();
        // setFocus takes effect only in the active window, so the tests wait until the dialog is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(options.get()));
    }

    // A new dialog per test keeps the state of one test's fields out of the next.
    void cleanup() { options.reset(); }

    void showsTheSettingsAndTheSystemsViewers()
    {
        QComboBox& types = options->MimeTypes();
        const QStringList items = Items(types);
        QVERIFY(items.contains(QStringLiteral("Application/PostScript")));
        QVERIFY(items.contains(QStringLiteral("Image/JPEG")));
        QVERIFY(items.contains(QStringLiteral("Text/HTML")));
        // The first row of the built-in table is never offered.
        QVERIFY(!items.contains(QStringLiteral("Video/X-MSVideo")));
        QCOMPARE(types.currentIndex(), 0);
        // The Application field shows the item data of the selected type.
        QCOMPARE(options->Application().text(), types.itemData(0).toString());
        Select(types, QStringLiteral("Image/JPEG"));
        // The mailcap command's %s becomes "*." plus the first extension from mime.types:
        // "/usr/bin/display %s" with jpg gives "/usr/bin/display *.jpg".
        QCOMPARE(options->Application().text(), QStringLiteral("/usr/bin/display *.jpg"));

        QCOMPARE(Field(1650).text(), QStringLiteral("clamscan --remove *.*"));
        // The extensions field 1651 has no key in the settings, so its text is the dialog's own
        // list.
        QCOMPARE(Field(1651).text(), QStringLiteral("exe com ovl dll drv doc dot xls xlt bas"));

        // The charset list holds the stored font charset and US-ASCII.
        QCOMPARE(Items(options->Charsets()),
                 QStringList({QStringLiteral("ISO-8859-1"), QStringLiteral("US-ASCII")}));
        QCOMPARE(options->Charsets().currentText(), QStringLiteral("ISO-8859-1"));
        QVERIFY(Field<QCheckBox>(1627).isChecked());
        QCOMPARE(options->ProportionalFont().text(), QStringLiteral("DejaVu Serif"));
        QVERIFY(!options->ProportionalFont().IsEnhanced());
        QVERIFY(!Field<QCheckBox>(1625).isChecked());
        QCOMPARE(options->MonospacedFont().text(), QStringLiteral("DejaVu Sans Mono"));
        QVERIFY(options->MonospacedFont().IsEnhanced());
        QVERIFY(Field<QCheckBox>(1622).isChecked());
        // An enhanced font is twice the display size.
        QCOMPARE(options->MonospacedFont().DisplayFont().pixelSize(),
                 2 * options->ProportionalFont().DisplayFont().pixelSize());

        // US-ASCII has no stored fonts, so the default box clears and no proportional font is
        // shown.
        Select(options->Charsets(), QStringLiteral("US-ASCII"));
        QVERIFY(!Field<QCheckBox>(1627).isChecked());
        QVERIFY(options->ProportionalFont().text().isEmpty());
        QVERIFY(!options->ProportionalFont().HasDisplayFont());

        QCOMPARE(options->MaxSendSize().text(), QStringLiteral("512"));
        QVERIFY(Field<QRadioButton>(1642).isChecked());
    }

    void okWritesOnlyWhatDiffersFromTheDefaults()
    {
        // The steps change the JPEG viewer, clear the PostScript viewer, add a new type, empty the
        // scanner and the size field, and switch to US-ASCII and another radio button.
        Select(options->MimeTypes(), QStringLiteral("Image/JPEG"));
        SetField(options->Application(), QStringLiteral("/usr/bin/eog *.jpg"));
        Select(options->MimeTypes(), QStringLiteral("Application/PostScript"));
        SetField(options->Application(), QString());
        // Selecting all of the combo's text first makes the typed text a new type instead of an
        // edit of the current one.
        options->MimeTypes().lineEdit()->setFocus();
        options->MimeTypes().lineEdit()->selectAll();
        TypeInto(*options->MimeTypes().lineEdit(), QStringLiteral("text/plain"));
        SetField(options->Application(), QStringLiteral("/usr/bin/mousepad *.txt"));
        SetField(Field(1650), QString());
        Select(options->Charsets(), QStringLiteral("US-ASCII"));
        Field<QCheckBox>(1627).click();
        Field<QCheckBox>(1625).click(); // no proportional font: nothing to enhance
        QVERIFY(!Field<QCheckBox>(1625).isChecked());
        SetField(options->MaxSendSize(), QString());
        Field<QRadioButton>(1641).click();
        // Command 1 is OK, as the help data rows show.
        options->Command(1);
        QVERIFY(prompter->boxes.empty());
        // The [Virus Detection] and [Settings] keys are gone and the cleared PostScript viewer is
        // removed. The ISO-8859-1 fonts stay even though another charset was shown at the time of
        // OK.
        QCOMPARE(
            SettingsText(),
            QStringLiteral("[MIME Viewers] Image/JPEG=/usr/bin/eog *.jpg\n"
                           "[MIME Viewers] Text/Plain=/usr/bin/mousepad *.txt\n"
                           "[CharacterSet Fonts] ISO-8859-1=40DejaVu Serif;42DejaVu Sans Mono"));
    }

    void showingHtmlAsTextIsOnUntilTurnedOff()
    {
        // The box is checked although the settings have no key for it.
        QVERIFY(Field<QCheckBox>(1644).isChecked());
        Field<QCheckBox>(1644).click();
        options->Command(1);
        QVERIFY(SettingsText().contains(QStringLiteral("[Settings] Show HTML as text=No")));
        // A new dialog reads the written No back when it is built, without being shown.
        options = std::make_unique<TOptions>(nullptr);
        QVERIFY(!Field<QCheckBox>(1644).isChecked());
    }

    void cancelWritesNothing()
    {
        const std::string before = ReadFile(SettingsFilePath().CStr());
        SetField(Field(1650), QStringLiteral("other"));
        SetField(options->MaxSendSize(), QStringLiteral("100"));
        Field<QRadioButton>(1640).click();
        Field<QCheckBox>(1622).click();
        options->Command(2);
        // Cancel leaves the file byte for byte as it was.
        QCOMPARE(ReadFile(SettingsFilePath().CStr()), before);
    }

    void fieldsKeepTheFocusUntilTheirTextIsValid_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        // Each row gives a field id, the invalid text to type into it, and the message box text
        // and caption that are expected.
        QTest::newRow("type without subtype")
            << 1610 << "Text"
            << "The MIME type must contain both type and\nsubtype, as in \"Text/Plain\"."
            << "MIME Type";
        QTest::newRow("application without extension")
            << 1611 << "/usr/bin/eog"
            << "You must specify a file extension, as in\nNOTEPAD.EXE *.TXT"
            << "Application Entry Error";
        QTest::newRow("size below 2")
            << 1630 << "1"
            << "The largest message sent in one piece must be\nbetween 2 and 32767 kB."
            << "Input Error";
        QTest::newRow("size above 32767")
            << 1630 << "32768"
            << "The largest message sent in one piece must be\nbetween 2 and 32767 kB."
            << "Input Error";
    }

    void fieldsKeepTheFocusUntilTheirTextIsValid()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        const std::string before = ReadFile(SettingsFilePath().CStr());
        QWidget* control = FindControl(options.get(), field);
        auto* edit = qobject_cast<QLineEdit*>(control);
        // A combo is typed into through its line edit.
        if (auto* box = qobject_cast<QComboBox*>(control))
            edit = box->lineEdit();
        edit->setFocus();
        edit->selectAll();
        TypeInto(*edit, text);
        // Moving focus to another field is what starts the check.
        Field(1651).setFocus();
        // The prompt comes while events are processed, so QTRY polls until it appears.
        QTRY_COMPARE(prompter->boxes.size(), size_t(1));
        QCOMPARE(QString::fromStdString(prompter->boxes[0].text), message);
        QCOMPARE(QString::fromStdString(prompter->boxes[0].caption), caption);
        // Focus goes back into the field, which for a combo means onto its line edit.
        QVERIFY(control->isAncestorOf(QApplication::focusWidget()) ||
                control == QApplication::focusWidget());
        // OK with the field still wrong stays open and writes nothing.
        options->Command(1);
        // OK prompts again for the same field, as a second box.
        QCOMPARE(prompter->boxes.size(), size_t(2));
        QVERIFY(options->isVisible());
        QCOMPARE(ReadFile(SettingsFilePath().CStr()), before);
    }

    void aNewTypeIsNormalisedAndANewCharsetAdded()
    {
        options->MimeTypes().lineEdit()->setFocus();
        TypeInto(*options->MimeTypes().lineEdit(), QStringLiteral("aPPlication/X-foo"));
        options->Application().setFocus();
        // The expected text has the type part's first letter capital and the rest small, and the
        // subtype starting with a capital: "aPPlication/X-foo" becomes "Application/X-foo", just
        // as "text/plain" became "Text/Plain". A new type starts with no application.
        QTRY_COMPARE(options->MimeTypes().currentText(), QStringLiteral("Application/X-foo"));
        QVERIFY(Items(options->MimeTypes()).contains(QStringLiteral("Application/X-foo")));
        QVERIFY(options->Application().text().isEmpty());

        options->Charsets().lineEdit()->setFocus();
        options->Charsets().lineEdit()->selectAll();
        TypeInto(*options->Charsets().lineEdit(), QStringLiteral("koi8-r"));
        Field(1651).setFocus();
        // A typed charset is upper-cased and added without fonts or any prompt.
        QTRY_COMPARE(options->Charsets().currentText(), QStringLiteral("KOI8-R"));
        QVERIFY(!Field<QCheckBox>(1627).isChecked());
        QVERIFY(options->ProportionalFont().text().isEmpty());
        QVERIFY(prompter->boxes.empty());
    }

    void theSizeFieldTakesFiveDigitsOnly()
    {
        QLineEdit& size = options->MaxSendSize();
        size.clear();
        size.setFocus();
        // Letters, the hyphen and the space are refused, and five digits at most are kept: of 1 to
        // 8, the digits 1 to 5 go in and 6, 7 and 8 are dropped, which gives "12345".
        TypeInto(size, QStringLiteral("1a2-3 45678"));
        QCOMPARE(size.text(), QStringLiteral("12345"));
        // 32767 is the upper bound that the range message gives, and it is accepted and written.
        SetField(size, QStringLiteral("32767"));
        options->Command(1);
        QVERIFY(SettingsText().contains(QStringLiteral("Max Send Msg kB=32767")));
    }

    void aFontChosenReachesTheNextViewer()
    {
        bool doubled = false;
        // Before OK, the cache gives the proportional font stored for ISO-8859-1.
        QCOMPARE(TheFontCache().GetFont("ISO-8859-1", 0, false, doubled).family(),
                 QStringLiteral("DejaVu Serif"));
        AnswerNextDialog<QFontDialog>([](QFontDialog& dialog) {
            // The monospaced button 1623 offers only monospaced fonts; the proportional button
            // 1626 offers all fonts.
            QVERIFY(dialog.testOption(QFontDialog::MonospacedFonts));
            QFont bold(QStringLiteral("DejaVu Sans Mono"));
            bold.setWeight(QFont::Bold);
            dialog.setCurrentFont(bold);
            dialog.accept();
        });
        Field<QAbstractButton>(1623).click();
        QCOMPARE(options->MonospacedFont().text(), QStringLiteral("DejaVu Sans Mono"));
        // Only the family is shown, and choosing a new font leaves the enhanced flag as it was.
        QVERIFY(options->MonospacedFont().IsEnhanced()); // the choice keeps the flag
        AnswerNextDialog<QFontDialog>([](QFontDialog& dialog) {
            QVERIFY(!dialog.testOption(QFontDialog::MonospacedFonts));
            QFont upright(QStringLiteral("DejaVu Sans"));
            upright.setStyleName(QStringLiteral("Book"));
            dialog.setCurrentFont(upright);
            dialog.accept();
        });
        Field<QAbstractButton>(1626).click();
        Field<QCheckBox>(1625).click();
        options->Command(1);
        QVERIFY(SettingsText().endsWith(
            QStringLiteral("[CharacterSet Fonts] ISO-8859-1=42DejaVu Sans;72DejaVu Sans Mono")));
        // After OK the cache gives the newly chosen font, so the next viewer uses it.
        QCOMPARE(TheFontCache().GetFont("ISO-8859-1", 0, false, doubled).family(),
                 QStringLiteral("DejaVu Sans"));
    }

    void theScannerBrowserSuggestsClamscanWhenInstalled()
    {
        const QString bin = QString::fromStdString(Path("bin"));
        QVERIFY(QDir().mkpath(bin));
        const QString clamscan = bin + QStringLiteral("/clamscan");
        WriteFile(clamscan.toStdString(), "#!/bin/sh\n");
        // The file is given the owner's execute bit, as a program on PATH would have.
        QFile::setPermissions(clamscan, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // PATH holds only the fake bin folder, so the only clamscan that can be found is the file
        // written above.
        const TScopedEnv path("PATH", bin.toUtf8().constData());
        SetField(Field(1650), QString());
        QString suggested;
        AnswerNextDialog<QFileDialog>([&suggested](QFileDialog& dialog) {
            suggested = dialog.selectedFiles().value(0);
            // Rejecting the suggestion leaves the emptied field empty.
            dialog.reject();
        });
        Field<QAbstractButton>(1652).click();
        QCOMPARE(suggested, clamscan);
        QVERIFY(Field(1650).text().isEmpty());
    }

    void browsingPutsTheProgramIntoTheField()
    {
        const QString program = QString::fromStdString(Path("viewer"));
        WriteFile(program.toStdString(), "#!/bin/sh\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AnswerNextDialog<QFileDialog>([program](QFileDialog& dialog) {
            // Browsing from the scanner field and from the viewer field gives different titles.
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Virus Scanner Program"));
            dialog.selectFile(program);
            static_cast<QDialog&>(dialog).accept();
        });
        Field<QAbstractButton>(1652).click();
        QCOMPARE(Field(1650).text(), program);
        Select(options->MimeTypes(), QStringLiteral("Text/HTML"));
        AnswerNextDialog<QFileDialog>([program](QFileDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Viewer"));
            dialog.selectFile(program);
            static_cast<QDialog&>(dialog).accept();
        });
        Field<QAbstractButton>(1612).click();
        QCOMPARE(options->Application().text(), program);
        // The type's item data changes as well, so the choice is kept when another type is
        // selected.
        QCOMPARE(options->MimeTypes().currentData().toString(), program);
    }

    void helpFollowsTheFocusedControl_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<uint>("context");
        // Each control maps to the help context of its group; the default check box and OK fall
        // back to 800.
        QTest::newRow("edit of the type combo") << 1610 << 801u;
        QTest::newRow("application") << 1611 << 802u;
        QTest::newRow("browse viewer") << 1612 << 802u;
        QTest::newRow("edit of the charset combo") << 1620 << 804u;
        QTest::newRow("proportional font") << 1624 << 805u;
        QTest::newRow("monospaced button") << 1623 << 805u;
        QTest::newRow("enhanced") << 1625 << 807u;
        QTest::newRow("size") << 1630 << 806u;
        QTest::newRow("ask") << 1642 << 808u;
        QTest::newRow("scanner") << 1652 << 809u;
        QTest::newRow("extensions") << 1651 << 810u;
        QTest::newRow("default check box") << 1627 << 800u;
        QTest::newRow("OK") << 1 << 800u;
    }

    void helpFollowsTheFocusedControl()
    {
        QFETCH(int, control);
        QFETCH(uint, context);
        QWidget* widget = FindControl(options.get(), control);
        // A combo's context is asked for through its line edit, the part that takes focus.
        if (auto* box = qobject_cast<QComboBox*>(widget))
            widget = box->lineEdit();
        QCOMPARE(options->HelpContextOf(widget), context);
    }

    void theDialogIsSingleAndModeless()
    {
        options.reset();
        // Show makes one modeless instance.
        TOptions::Show(nullptr);
        TOptions* first = TOptions::Instance();
        QVERIFY(first);
        QVERIFY(!first->isModal());
        first->showMinimized();
        // A second Show reuses the minimized instance and brings it back up instead of making a
        // new one.
        TOptions::Show(nullptr);
        QCOMPARE(TOptions::Instance(), first);
        QVERIFY(!first->isMinimized());
        first->Command(2);
        // The instance is cleared only after events are processed, so QTRY polls until then.
        QTRY_VERIFY(!TOptions::Instance());
    }

private:
    std::string Path(const char* name) const { return (home.path() + "/" + name).toStdString(); }
    template <class T = QLineEdit> T& Field(int id) const
    {
        // Finds the control by its id and casts it; the default type is QLineEdit.
        return *qobject_cast<T*>(FindControl(options.get(), id));
    }

    // Types into a field that has the focus, then leaves it for the next.
    void SetField(QLineEdit& field, const QString& text)
    {
        field.setFocus();
        // Waiting lets the focus-in be processed before the text changes.
        QTest::qWait(0);
        field.setText(text);
        // Leaving for field 1651 starts the dialog's handling of the field, and the next wait lets
        // that handling finish before the test goes on.
        Field(1651).setFocus();
        QTest::qWait(0);
    }

    // Sends the keys straight to the field; callers give it focus first.
    static void TypeInto(QLineEdit& field, const QString& text) { QTest::keyClicks(&field, text); }

    QTemporaryDir home;
    // Made in initTestCase, once the environment variables and the settings path are set.
    std::unique_ptr<TRecordingPrompter> prompter;
    std::unique_ptr<TOptions> options;
};

QTEST_MAIN(TestOptions)
#include "TestOptions.moc"
