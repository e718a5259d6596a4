/*
 * Tests the mail rule editor and the rule list dialog in a demo environment set up in a temporary
 * home. The helpers drive the controls as a user would, with QTest key clicks, and use a
 * zero-delay timer to reach an editor that the list opens modally from its New command. Each test
 * starts with rule sections 1 to 4 deleted and the shared rule set cleared, so StoreRule writes
 * only the sections that a test then reads with LoadRules. The prompter member is given preset
 * answers and records each message box's text and caption.
 */
#include "rules/TMailRuleSet.h"
#include "store/folders/TDrafts.h"
#include "store/folders/TFolderSet.h"
#include "store/folders/TInBox.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"
#include "ui/setup/TMailRuleDialog.h"
#include "ui/setup/TMailRuleListDialog.h"
#include "ui/widgets/TExtListBox.h"
#include "uupc/settings/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

using D = TMailRuleDialog;
using L = TMailRuleListDialog;

QString Text(const String& text)
{
    // Reads the String's characters as Latin-1, so the comparisons below are made between Qt
    // strings.
    return QString::fromLatin1(text.CStr());
}

// Runs fill on the rule editor once it is shown modally, then presses OK (or Cancel).
void WhenEditorOpens(std::function<void(D&)> fill, int button = Cm::Ok)
{
    // A zero timer fires only once an event loop runs, and that loop is the modal editor's own,
    // opened by the list command that follows. This must therefore be called before that command,
    // as the list tests do.
    QTimer::singleShot(0, [fill, button] {
        // The active modal widget must be the editor itself; if it is not, the cast gives null and
        // the check fails.
        auto* editor = qobject_cast<D*>(QApplication::activeModalWidget());
        QVERIFY(editor);
        fill(*editor);
        // Pressing the button closes the editor, and control goes back to the list command that
        // opened it.
        editor->Command(button);
    });
}

void Type(QLineEdit* edit, const QString& text)
{
    // Focus comes first so that the key clicks reach the field just as a user's typing would, and
    // the editor's text handlers react to them.
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

void Erase(QLineEdit* edit)
{
    edit->selectAll();
    // Erases through key events, so the field's handlers see it become empty as they would for a
    // user.
    QTest::keyClick(edit, Qt::Key_Backspace);
}

// Chooses the next row of a drop-down list as the user does with the keyboard.
void ChooseNext(QComboBox* box)
{
    // Moves the list one row down from its current choice. From no choice (index -1) this picks a
    // row, and the tests then treat the operator as chosen.
    QTest::keyClick(box, Qt::Key_Down);
}

void StoreRule(int number, const char* subject, const char* actions)
{
    // Writes a rule straight into the settings, in the form LoadRules reads: a Subject condition
    // with the contains operator and the given Actions value, in the section that MailRuleSection
    // names for number.
    const String section = MailRuleSection(number);
    WriteString(section.CStr(), "Subject", subject, nullptr);
    WriteString(section.CStr(), "SubjectOper", "contains", nullptr);
    WriteString(section.CStr(), "Actions", actions, nullptr);
}

} // namespace

// The rule editor's enabling rules, limits and storing, and the rule list's
// rows, buttons, anchors and storing on OK.
class TestMailRuleDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // The demo environment is rooted in the temporary home, and the folder set built here is
        // shared by every test.
        QVERIFY(StartInDemoEnvironment(home.path().toStdString()));
        folders.BuildFolderSet();
    }

    void init()
    {
        // Sections 1 to 4 cover every rule number that a test writes or checks, so no rule left by
        // an earlier test reaches LoadRules.
        for (int n = 1; n <= 4; ++n)
            DeleteSection(MailRuleSection(n).CStr());
        // Clears the shared set as well, since LoadRules and AddSentMailRule fill it.
        rules.Clear();
    }

    void editorEnablesOkForACompleteConditionAndAction()
    {
        // With no rule given, the editor starts a new one: OK is off and no operator is chosen
        // yet.
        D editor(nullptr, nullptr, folders);
        auto* ok = editor.Control<QPushButton>(Cm::Ok);
        auto* from = editor.Control<QCheckBox>(D::FromCheck);
        QVERIFY(!ok->isEnabled());
        QCOMPARE(editor.Control<QComboBox>(D::FromOperList)->currentIndex(), -1);

        // Typing checks the condition's box, erasing unchecks it.
        Type(editor.Control<QLineEdit>(D::FromEdit), QStringLiteral("anna"));
        QVERIFY(from->isChecked());
        Erase(editor.Control<QLineEdit>(D::FromEdit));
        QVERIFY(!from->isChecked());

        // "Delete the message" alone is a complete action; a From text
        // without an operator is no complete condition.
        editor.Control<QCheckBox>(D::DeleteCheck)->click();
        Type(editor.Control<QLineEdit>(D::FromEdit), QStringLiteral("anna"));
        // Delete is on, so the action is complete; OK stays off only because the From operator is
        // missing.
        QVERIFY(!ok->isEnabled());
        ChooseNext(editor.Control<QComboBox>(D::FromOperList));
        QVERIFY(ok->isEnabled());

        // "Notify with this text" without a text is not complete.
        editor.Control<QCheckBox>(D::DeleteCheck)->click();
        editor.Control<QCheckBox>(D::NotifyCheck)->click();
        QVERIFY(!ok->isEnabled());
        Type(editor.Control<QLineEdit>(D::NotifyEdit), QStringLiteral("Mail from Anna"));
        QVERIFY(ok->isEnabled());

        // Choosing a folder to move to checks the move by itself.
        ChooseNext(editor.Control<QComboBox>(D::MoveList));
        QVERIFY(editor.Control<QCheckBox>(D::MoveCheck)->isChecked());
    }

    void editorFieldsKeepTheirLimits()
    {
        D editor(nullptr, nullptr, folders);
        auto* days = editor.Control<QLineEdit>(D::AgeEdit);
        // Letters are refused and at most four digits are kept: of 1 to 7, the digits 1, 2, 3 and
        // 4 go in and 5, 6 and 7 are dropped, which gives "1234".
        Type(days, QStringLiteral("1a2b34567"));
        QCOMPARE(days->text(), QStringLiteral("1234"));
        QVERIFY(editor.Control<QCheckBox>(D::AgeCheck)->isChecked());
        const std::pair<int, int> limits[] = {{D::FromEdit, 31},    {D::ToEdit, 31},
                                              {D::SubjectEdit, 31}, {D::NotifyEdit, 39},
                                              {D::CopyEdit, 143},   {D::RunEdit, 143}};
        for (const auto& [id, limit] : limits)
            QCOMPARE(editor.Control<QLineEdit>(id)->maxLength(), limit);
        QCOMPARE(editor.Control<QComboBox>(D::TypeBox)->lineEdit()->maxLength(), 31);
        QCOMPARE(editor.Control<QComboBox>(D::FromOperList)->count(), 8);
        QCOMPARE(editor.Control<QComboBox>(D::FromOperList)->itemText(7),
                 QStringLiteral("does not contain"));
    }

    void editorWritesTheControlsIntoTheRuleOnOk()
    {
        TMailRule rule;
        rule.subjectPattern = "offer";
        rule.subjectOper = RuleOperator::Contains;
        rule.minAgeDays = 3;
        rule.actions = RuleAction::Notify | RuleAction::Delete;
        rule.notification = "Spam";
        {
            // The editor works on the caller's rule, and the checks after the closing brace read
            // that rule once the editor has been destroyed.
            D editor(nullptr, &rule, folders);
            QVERIFY(editor.Control<QCheckBox>(D::SubjectCheck)->isChecked());
            // Contains shows as row 3 of the operator list.
            QCOMPARE(editor.Control<QComboBox>(D::SubjectOperList)->currentIndex(), 3);
            QCOMPARE(editor.Control<QLineEdit>(D::AgeEdit)->text(), QStringLiteral("3"));
            QVERIFY(editor.Control<QPushButton>(Cm::Ok)->isEnabled());
            // Unchecking Age is what makes minAgeDays come back as 0.
            editor.Control<QCheckBox>(D::AgeCheck)->click();
            editor.Control<QCheckBox>(D::ViewCheck)->click();
            // Only typing the copy path adds Copy to the actions; its check box is never clicked.
            Type(editor.Control<QLineEdit>(D::CopyEdit), QStringLiteral("/tmp/spam"));
            editor.Command(Cm::Ok);
            QCOMPARE(editor.Rule(), &rule);
        }
        QCOMPARE(rule.minAgeDays, 0);
        QCOMPARE(int(rule.actions),
                 RuleAction::Notify | RuleAction::Delete | RuleAction::View | RuleAction::Copy);
        QCOMPARE(Text(rule.saveToFile), QStringLiteral("/tmp/spam"));
        QCOMPARE(Text(rule.notification), QStringLiteral("Spam"));
        // No From operator was chosen, so the list's index -1 is stored as it is.
        QCOMPARE(rule.fromOper, -1); // taken from the list even without a condition

        // A new rule cancelled is none.
        D cancelled(nullptr, nullptr, folders);
        cancelled.Command(Cm::Cancel);
        // A new rule that is cancelled gives a null Rule().
        QCOMPARE(cancelled.Rule(), nullptr);
    }

    void listShowsTheStoredRulesWithoutTheBuiltInOne()
    {
        StoreRule(1, "one", "8");
        StoreRule(2, "two", "8");
        rules.LoadRules(folders);
        // The built-in rule joins the set, but the list shows only the two stored rows.
        rules.AddSentMailRule(folders.InBox(), folders.Drafts());
        L list(nullptr, rules, folders);
        QCOMPARE(list.List().count(), 2);
        QCOMPARE(list.List().item(0)->text(),
                 QStringLiteral("When Subject: contains \"one\" then discard the message."));
        // With no row selected, Edit stays off; selecting row 1 turns Delete on and copies the
        // row's text into the description.
        QVERIFY(!list.Control<QPushButton>(L::EditButton)->isEnabled());
        list.List().SetSelectedIndex(1);
        QVERIFY(list.Control<QPushButton>(L::DeleteButton)->isEnabled());
        QCOMPARE(list.Control<QPlainTextEdit>(L::DescriptionField)->toPlainText(),
                 list.List().item(1)->text());

        // The smallest size, and buttons that keep to the bottom right.
        QCOMPARE(list.minimumSize(), QSize(L::MinWidth, L::MinHeight));
        // Geometry is laid out only once the dialog is shown.
        list.show();
        auto* ok = list.Control<QPushButton>(Cm::Ok);
        const QPoint fromCorner = QPoint(list.width(), list.height()) - ok->geometry().topLeft();
        list.resize(list.width() + 100, list.height() + 50);
        // OK keeps the same offset from the bottom-right corner after the dialog grows by 100 by
        // 50, so it is anchored to that corner.
        QCOMPARE(QPoint(list.width(), list.height()) - ok->geometry().topLeft(), fromCorner);
        list.Command(Cm::Cancel);
    }

    void listOkStoresTheRowsWithoutGaps()
    {
        StoreRule(1, "one", "8");
        StoreRule(2, "two", "8");
        rules.LoadRules(folders);
        L list(nullptr, rules, folders);
        // Yes answers the confirmation that the Delete command asks for.
        prompter.answers = {Id::Yes};
        list.List().SetSelectedIndex(0);
        list.Command(L::DeleteButton);
        QCOMPARE(prompter.boxes.back().text, std::string("Delete the mail rule ?"));
        QCOMPARE(prompter.boxes.back().caption, std::string("Delete Mail Rule"));
        QCOMPARE(list.List().count(), 1);

        WhenEditorOpens([](D& editor) {
            Type(editor.Control<QLineEdit>(D::SubjectEdit), QStringLiteral("three"));
            ChooseNext(editor.Control<QComboBox>(D::SubjectOperList));
            editor.Control<QCheckBox>(D::ViewCheck)->click();
        });
        // The new rule is added as the last row, at index 1 after the first row was deleted.
        list.Command(L::NewButton);
        QCOMPARE(list.List().count(), 2);
        QVERIFY(list.List().item(1)->text().contains(QStringLiteral("\"three\"")));

        list.Command(Cm::Ok);
        // On OK the rows are renumbered from 1: "two" moves into section 1, "three" takes section
        // 2, and no section 3 is left behind.
        QCOMPARE(Text(ReadString("Mail Rule 1", "Subject", "")), QStringLiteral("two"));
        QCOMPARE(Text(ReadString("Mail Rule 2", "Subject", "")), QStringLiteral("three"));
        QCOMPARE(Text(ReadString("Mail Rule 2", "SubjectOper", "")), QStringLiteral("equals"));
        QVERIFY(!HasSection("Mail Rule 3"));
        QCOMPARE(rules.Count(), 2u);
    }

    void listCancelStoresNothing()
    {
        StoreRule(1, "one", "8");
        rules.LoadRules(folders);
        L list(nullptr, rules, folders);
        WhenEditorOpens([](D& editor) {
            Type(editor.Control<QLineEdit>(D::SubjectEdit), QStringLiteral("new"));
            ChooseNext(editor.Control<QComboBox>(D::SubjectOperList));
            editor.Control<QCheckBox>(D::DeleteCheck)->click();
        });
        list.Command(L::NewButton);
        prompter.answers = {Id::Yes};
        list.List().SetSelectedIndex(0);
        list.Command(L::DeleteButton);
        // Cancel drops both the added row and the deletion, leaving the stored section and the set
        // as they were.
        list.Command(Cm::Cancel);
        QCOMPARE(Text(ReadString("Mail Rule 1", "Subject", "")), QStringLiteral("one"));
        QVERIFY(!HasSection("Mail Rule 2"));
        QCOMPARE(rules.Count(), 1u);
    }

    void theListOpensOnceAtATime()
    {
        TMailRuleListDialog* first = L::Open(nullptr, rules, folders);
        // A second Open returns the dialog that is already open instead of making a new one.
        QCOMPARE(L::Open(nullptr, rules, folders), first);
        QCOMPARE(L::Current(), first);
        first->Command(Cm::Cancel);
        // Current is cleared only after events are processed, so QTRY keeps polling until then.
        QTRY_COMPARE(L::Current(), nullptr);
    }

    void aFolderDeletedWhileTheListIsOpenTakesItsRowsAlong()
    {
        StoreRule(1, "one", "8");
        // Rule 2 names Drafts as the folder to move to.
        WriteString("Mail Rule 2", "Actions", "1", nullptr);
        WriteString("Mail Rule 2", "Move To Folder", "Drafts", nullptr);
        rules.LoadRules(folders);
        L list(nullptr, rules, folders);
        QCOMPARE(list.List().count(), 2);
        // Deleting the folder removes that rule from the set, and the open list loses its row
        // along with it.
        rules.FolderDeleted(folders.Drafts());
        QCOMPARE(list.List().count(), 1);
        QCOMPARE(rules.Count(), 1u);
        list.Command(Cm::Cancel);
    }

private:
    QTemporaryDir home;
    TRecordingPrompter prompter;
    // These members live for the whole run; the folders are built once in initTestCase.
    TFolderSet folders;
    TMailRuleSet rules;
};

// QTEST_MAIN makes the QApplication and runs the private slots, and the moc include is needed for
// a Q_OBJECT class declared in a .cpp.
QTEST_MAIN(TestMailRuleDialogs)
#include "TestMailRuleDialogs.moc"
