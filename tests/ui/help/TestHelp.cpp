/*
 * Checks context help: how a dialog finds a control's help context along a chain of help tables,
 * which keys and buttons ask for help, how contexts map to help pages, and the help window itself.
 * The two dialog classes here each supply a table whose first member points at the table of the
 * class below it. They record the contexts passed to ShowHelp instead of opening help. The page
 * tests read the context map and the pages from the program's Qt resources.
 */
#include "ui/application/Resources.h"
#include "ui/help/THelpWindow.h"
#include "ui/widgets/ControlId.h"
#include "ui/widgets/TGrayDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextStream>

namespace {

// Pairs of a control id and a help context. 1013 is in both tables with different contexts, so the
// lookup order decides which one wins.
constexpr THelpEntry ToolbarHelp[] = {{1224, 105}, {1013, 105}};
constexpr THelpEntry ListHelp[] = {{1010, 101}, {1011, 102}, {1013, 107}};

// Two classes, each with a help table linked to its base's, that record the
// help they open instead of showing it.
class TToolbarDialog : public TGrayDialog
{
public:
    // 100 is the context the dialog answers when no table names the control.
    TToolbarDialog() { SetHelpContext(100); }

    // Records instead of showing, so tests can compare the sequence of contexts asked for.
    void ShowHelp(uint32_t context) override { shown << context; }

    QList<uint32_t> shown;

protected:
    const THelpTable& HelpTable() const override { return toolbarTable; }
    static const THelpTable toolbarTable;
};

// Links to the gray dialog's table, making the chain lists, then toolbar, then gray dialog.
const THelpTable TToolbarDialog::toolbarTable{&TGrayDialog::grayDialogHelpTable, ToolbarHelp};

class TListsDialog : public TToolbarDialog
{
protected:
    const THelpTable& HelpTable() const override { return listsTable; }
    static const THelpTable listsTable;
};

const THelpTable TListsDialog::listsTable{&toolbarTable, ListHelp};

QWidget* AddControl(QWidget* dialog, QWidget* control, int id)
{
    // Parenting gives the dialog ownership of the control, and the id set here is what the tables
    // are keyed on.
    control->setParent(dialog);
    SetControlId(control, id);
    return control;
}

QString HelpFile(const QString& page)
{
    // InitResources runs before the read because the help files are opened by resource path; a
    // file that cannot be opened comes back as an empty string.
    InitResources();
    QFile file(QStringLiteral(":/help/") + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Context help: the help tables, the keys and buttons that ask for help, the
// map from contexts to pages, and the help window.
class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void controlsFindTheirContextAlongTheTableChain_data()
    {
        QTest::addColumn<int>("controlId");
        QTest::addColumn<uint>("context");
        QTest::newRow("own table") << 1010 << 101u;
        // 1013 is found in the dialog's own table as 107, before the base table's 105 is reached.
        QTest::newRow("own table first") << 1013 << 107u;
        QTest::newRow("base table") << 1224 << 105u;
        // An id that is in no table, and a control with no id at all, both fall back to the
        // dialog's own 100.
        QTest::newRow("no entry: the dialog's own") << 1500 << 100u;
        QTest::newRow("no id: the dialog's own") << 0 << 100u;
    }

    void controlsFindTheirContextAlongTheTableChain()
    {
        QFETCH(int, controlId);
        QFETCH(uint, context);
        TListsDialog dialog;
        QWidget* control = AddControl(&dialog, new QPushButton, controlId);
        QCOMPARE(dialog.HelpContextOf(control), context);
    }

    void theEditFieldOfAComboBoxAnswersAsTheBox()
    {
        TListsDialog dialog;
        auto* box = static_cast<QComboBox*>(AddControl(&dialog, new QComboBox, 1011));
        box->setEditable(true);
        // The editable box's inner line edit has no id of its own, yet it answers 102, the context
        // of the box it belongs to.
        QCOMPARE(dialog.HelpContextOf(box->lineEdit()), 102u);
    }

    void keysAndButtonsOpenTheirHelp()
    {
        TListsDialog dialog;
        QWidget* list = AddControl(&dialog, new QLineEdit, 1010);
        QWidget* other = AddControl(&dialog, new QLineEdit, 1600);
        auto* help = static_cast<QPushButton*>(AddControl(&dialog, new QPushButton, Cm::Help));
        // The help button is routed to the dialog, so its click asks for help as F1 does.
        dialog.RouteClicks(help);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F1);
        other->setFocus();
        QTest::keyClick(other, Qt::Key_F1);
        help->click();
        // F1 on 1010 gives its table's 101, while F1 on the unlisted 1600 and the button both give
        // the dialog's 100.
        QCOMPARE(dialog.shown, (QList<uint32_t>{101, 100, 100}));
    }

    void commonDialogsOfferHelpOnlyWhenAContextIsSet()
    {
        TListsDialog dialog;
        // No context is set at first, so there is no common dialog help.
        QVERIFY(!dialog.CommonDialogHelp());
        for (uint32_t context : {0u, 181u}) {
            dialog.SetCommonDialogHelpContext(context);
            QFileDialog files(&dialog);
            // The non-native dialog is a tree of Qt widgets, so findChild can reach its button
            // box.
            files.setOption(QFileDialog::DontUseNativeDialog);
            OfferCommonDialogHelp(files, &dialog);
            QPushButton* help =
                files.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help);
            // Context 0 adds no Help button; only 181 adds one, and its click is the single entry
            // recorded.
            QCOMPARE(help != nullptr, context != 0);
            if (help)
                help->click();
        }
        QCOMPARE(dialog.shown, QList<uint32_t>{181});
    }

    void contextsLeadToTheirPages_data()
    {
        QTest::addColumn<uint>("context");
        QTest::addColumn<QString>("page");
        QTest::newRow("contents") << 0u << "qrc:/help/index.html";
        QTest::newRow("main window") << 100u << "qrc:/help/main-window.html";
        QTest::newRow("folder list") << 101u << "qrc:/help/folders-and-messages.html#folder-list";
        QTest::newRow("message list") << 102u << "qrc:/help/folders-and-messages.html#message-list";
        QTest::newRow("toolbar") << 105u << "qrc:/help/main-window.html#toolbar";
        QTest::newRow("save dialog") << 180u << "qrc:/help/files.html#save";
        QTest::newRow("open-to-send dialog") << 181u << "qrc:/help/files.html#open-to-send";
        QTest::newRow("mail rule list") << 930u << "qrc:/help/mail-rules.html#list";
        QTest::newRow("rule editor field") << 903u << "qrc:/help/mail-rules.html#from";
        // A context the map lacks leads to the contents page, the same page as 0.
        QTest::newRow("unknown: contents") << 4711u << "qrc:/help/index.html";
    }

    void contextsLeadToTheirPages()
    {
        QFETCH(uint, context);
        QFETCH(QString, page);
        QCOMPARE(HelpPageOf(context), QUrl(page));
    }

    void everyMappedPageAndAnchorExists()
    {
        QTextStream map(HelpFile(QStringLiteral("contexts.txt")).toUtf8());
        int mapped = 0;
        while (!map.atEnd()) {
            const QString line = map.readLine();
            // Lines starting with # and empty lines are skipped; every other line must hold
            // exactly two tab-separated fields.
            if (line.startsWith(QLatin1Char('#')) || line.isEmpty())
                continue;
            const QStringList fields = line.split(QLatin1Char('\t'));
            QCOMPARE(fields.size(), 2);
            // The second field is a page with an optional anchor. Section 1 is empty when there is
            // no '#', and then only the page is checked.
            const QString page = fields[1].section(QLatin1Char('#'), 0, 0);
            const QString anchor = fields[1].section(QLatin1Char('#'), 1);
            const QString text = HelpFile(page);
            QVERIFY2(!text.isEmpty(), qPrintable(page));
            // An anchor must exist as a name attribute in its page, so the link lands on its
            // section.
            if (!anchor.isEmpty())
                QVERIFY2(text.contains(QStringLiteral("name=\"%1\"").arg(anchor)),
                         qPrintable(fields[1]));
            ++mapped;
        }
        // Guards against an unreadable or empty map passing with nothing checked.
        QVERIFY(mapped >= 6);
    }

    void oneHelpWindowShowsEachContext()
    {
        QWidget owner;
        THelpWindow* help = ShowHelpWindow(&owner, 101);
        QVERIFY(help->isVisible());
        QCOMPARE(help->CurrentPage(), HelpPageOf(101));
        // The same owner gets the same window back, now showing the contents page.
        QCOMPARE(ShowHelpWindow(&owner, 0), help);
        QCOMPARE(help->CurrentPage(), HelpContentsPage());
        QVERIFY(help->windowTitle().endsWith(QStringLiteral(" Help")));
    }

    void aFieldsContextOpensAtItsSection()
    {
        QWidget owner;
        THelpWindow* help = ShowHelpWindow(&owner, 810);
        // The small window keeps the section off the first screen, so reaching it needs a scroll,
        // and QTRY waits for that scroll.
        help->resize(400, 200);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QTRY_VERIFY(help->Browser().verticalScrollBar()->value() > 0);
        const QRect section = help->Browser().cursorRect(
            QTextCursor(help->Browser().document()->find(QStringLiteral("Scan extensions"))));
        // The cursor rectangle of the found text must overlap the visible viewport.
        QVERIFY(help->Browser().viewport()->rect().intersects(section));
        help->close();
    }

    void theHelpClosesOnEscapeAndCtrlW()
    {
        for (const QKeyCombination key :
             {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
            QWidget owner;
            // A QPointer turns null if the window deletes itself on close, so the check below
            // accepts a window that is either hidden or deleted.
            QPointer<THelpWindow> help = ShowHelpWindow(&owner, 100);
            QVERIFY(QTest::qWaitForWindowActive(help));
            // The key goes to the focused child when there is one, where a real key press would
            // land.
            QTest::keyClick(help->focusWidget() ? help->focusWidget() : help.data(), key.key(),
                            key.keyboardModifiers());
            QTRY_VERIFY(!help || !help->isVisible());
        }
    }
};

QTEST_MAIN(TestHelp)
#include "TestHelp.moc"
