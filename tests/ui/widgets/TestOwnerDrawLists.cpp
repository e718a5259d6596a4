/*
 * Checks the owner-drawn lists. TQtItemPainter draws bitmaps, text, tabs and charset fonts onto a
 * QImage. TOwnerDrawListBox and TOwnerDrawComboBox hold TOwnerDrawListBoxItem rows, sorted by the
 * rows' Compare unless a parent TGrayDialog overrides EvCompareItem, and painted through
 * EvDrawItem. Whether removing or clearing deletes rows depends on the ownership flag. TKeyItem
 * records how it was drawn and counts live instances, so the tests can follow each of these paths.
 */
#include "core/application/ApplicationValues.h"
#include "core/drawing/TItemPainter.h"
#include "core/drawing/TOwnerDrawListBoxItem.h"
#include "ui/application/Resources.h"
#include "ui/widgets/TGrayDialog.h"
#include "ui/widgets/TOwnerDrawComboBox.h"
#include "ui/widgets/TOwnerDrawListBox.h"
#include "ui/widgets/TQtItemPainter.h"

#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);

// A row ordered by its key, which fills its rectangle in its own colour and
// remembers how it was last drawn.
class TKeyItem : public TOwnerDrawListBoxItem
{
public:
    // When given, alive counts live instances: the constructor adds one and the destructor takes
    // it away.
    TKeyItem(int key, int* alive = nullptr) : key(key), alive(alive)
    {
        if (alive)
            ++*alive;
    }
    ~TKeyItem() override
    {
        if (alive)
            --*alive;
    }

    // Records the draw state and the painter's back colour, then fills only an 8-pixel strip at
    // the row's left in green, leaving the rest to the list's own background.
    void Draw(TItemPainter& painter, const TItemDrawState& state) override
    {
        lastState = state;
        backDrawnOn = painter.BackColor();
        painter.FillRect(
            TRect{state.rect.left, state.rect.top, state.rect.left + 8, state.rect.bottom},
            Rgb(0, 128, 0));
        ++draws;
    }

    // Negative, zero or positive by key; the static_cast requires the other row to be a TKeyItem
    // too.
    int Compare(const TOwnerDrawListBoxItem& other) const override
    {
        return key - static_cast<const TKeyItem&>(other).key;
    }

    int key;
    int* alive;
    int draws = 0;
    TItemDrawState lastState;
    TColor backDrawnOn;
};

// A dialog that orders rows the other way round and counts the rows it drew.
class TReversingDialog : public TGrayDialog
{
public:
    // Negating the base comparison turns ascending order into descending, so keys added as 1, 3, 2
    // are listed as 3, 2, 1.
    int EvCompareItem(TOwnerDrawControl& control, const TOwnerDrawListBoxItem& first,
                      const TOwnerDrawListBoxItem& second) override
    {
        return -TGrayDialog::EvCompareItem(control, first, second);
    }

    void EvDrawItem(TOwnerDrawControl& control, TItemPainter& painter, const TItemDrawState& state,
                    int index) override
    {
        ++drawn;
        TGrayDialog::EvDrawItem(control, painter, state, index);
    }

    int drawn = 0;
};

// Collects keys in row order; every row must be a TKeyItem.
std::vector<int> KeysOf(const TOwnerDrawRows& rows)
{
    std::vector<int> keys;
    for (int i = 0; i < rows.Count(); ++i)
        keys.push_back(static_cast<TKeyItem*>(rows.ItemAt(i))->key);
    return keys;
}

// A 64×32 canvas filled with one colour, so untouched pixels can be told apart.
QImage Canvas(QColor fill)
{
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

} // namespace

// Owner-drawn rows: the painter they draw on, their order, who draws and who
// deletes them, and when the list tells of selection changes.
class TestOwnerDrawLists : public QObject
{
    Q_OBJECT

private slots:
    void maskedBitmapsShowTheBackColourThroughTheirMasks()
    {
        QImage canvas = Canvas(White);
        {
            QPainter painter(&canvas);
            TQtItemPainter itemPainter(painter);
            itemPainter.SetBackColor(Rgb(255, 0, 0));
            // Drawn with its top-left corner at (4, 2), with red as the back colour.
            itemPainter.DrawMaskedBitmap("bmpNew", "bmpNewMask", 4, 2);
            QCOMPARE(itemPainter.BitmapSize("bmpNew"), (TSize{16, 16}));
        }
        const QImage picture = LoadBitmap("bmpNew");
        const QImage mask = LoadBitmap("bmpNewMask");
        int shown = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Light mask pixels (gray 128 or more) let the back colour through; dark ones show
                // the picture.
                const bool throughMask = qGray(mask.pixel(x, y)) >= 128;
                const QRgb expected = throughMask ? Red.rgb() : picture.pixel(x, y);
                QCOMPARE(canvas.pixel(4 + x, 2 + y), expected);
                shown += throughMask ? 0 : 1;
            }
        }
        // Makes sure some picture pixels showed, so the loop did not only compare background.
        QVERIFY(shown > 0);
        // x 3 lies left of the origin at 4, so it stays untouched.
        QCOMPARE(canvas.pixel(3, 2), White.rgb());
    }

    void twoColourBitmapsTakeTheTextAndBackColours()
    {
        QImage canvas = Canvas(White);
        {
            QPainter painter(&canvas);
            TQtItemPainter itemPainter(painter);
            itemPainter.SetTextColor(Rgb(0, 0, 255));
            itemPainter.SetBackColor(Rgb(255, 255, 0));
            itemPainter.DrawBitmap("#63", 0, 0);
            itemPainter.DrawBitmap("#64", 8, 0);
            // An unknown name draws nothing, which the white pixel at x 16 confirms.
            itemPainter.DrawBitmap("noSuchBitmap", 16, 0);
        }
        QCOMPARE(canvas.pixel(3, 0), Blue.rgb());   // the line
        QCOMPARE(canvas.pixel(3, 1), Yellow.rgb()); // between its dots
        QCOMPARE(canvas.pixel(7, 8), Blue.rgb());   // the branch to the right
        QCOMPARE(canvas.pixel(11, 0), Yellow.rgb());
        QCOMPARE(canvas.pixel(16, 0), White.rgb());
    }

    void opaqueClippedTextFillsItsRectangleAndStaysInside()
    {
        QImage canvas = Canvas(White);
        int end = 0;
        {
            QPainter painter(&canvas);
            TQtItemPainter itemPainter(painter);
            itemPainter.SetTextColor(Rgb(0, 0, 0));
            itemPainter.SetBackColor(Rgb(255, 0, 0));
            end = itemPainter.DrawText(10, 0, "WWWWWWWWWWWWWWWW", TRect{10, 0, 30, 16},
                                       TItemPainter::Opaque | TItemPainter::Clipped);
        }
        // The text is wider than the rectangle, so the returned end lies past its right edge at
        // 30, even though nothing is painted there.
        QVERIFY(end > 30);
        // Opaque fills the whole rectangle with the back colour, down to its last pixel at (29,
        // 15).
        QCOMPARE(canvas.pixel(29, 15), Red.rgb());
        for (int y = 0; y < canvas.height(); ++y) {
            QCOMPARE(canvas.pixel(9, y), White.rgb());
            QCOMPARE(canvas.pixel(30, y), White.rgb());
        }
    }

    void tabsAdvanceToTheNextStop()
    {
        QImage canvas = Canvas(White);
        QPainter painter(&canvas);
        TQtItemPainter itemPainter(painter);
        const int b = itemPainter.TextExtent("b").width;
        // A tab moves to the next multiple of the stop: "aa" is narrower than 40, so "aa\tb"
        // measures 40 plus the width of b, and two tabs with stops of 25 give 50.
        QCOMPARE(itemPainter.TextExtent("\t", 40).width, 40);
        QCOMPARE(itemPainter.TextExtent("aa\tb", 40).width, 40 + b);
        QCOMPARE(itemPainter.TextExtent("\t\t", 25).width, 50);
        QCOMPARE(itemPainter.TextExtent("").width, 0);
        QVERIFY(itemPainter.TextExtent("").height > 0);
        // Drawing from x 5 returns 45, so tab stops are counted from the starting point.
        QCOMPARE(itemPainter.DrawText(5, 0, "\t", TRect{}, 0, 40), 45);
    }

    void textOfACharsetTakesItsConfiguredFace()
    {
        QTemporaryDir dir;
        const String saved = SettingsFilePath();
        SettingsFilePath() = (dir.path() + "/VORMEL.INI").toUtf8().constData();
        QFile settings(dir.path() + "/VORMEL.INI");
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[CharacterSet Fonts]\nISO-8859-2=71DejaVu Serif\n");
        settings.close();
        QImage canvas = Canvas(White);
        QPainter painter(&canvas);
        TQtItemPainter itemPainter(painter);
        itemPainter.SetCharset("ISO-8859-2", "ISO-8859-2");
        const QFont font = painter.font();
        // The path is put back before any check, so a failing comparison cannot leave later tests
        // reading the temporary file.
        SettingsFilePath() = saved;
        QCOMPARE(font.family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(font.weight(), QFont::Bold);
        QVERIFY(font.italic());
    }

    void rowsKeepTheOrderOfTheirObjects_data()
    {
        QTest::addColumn<QList<int>>("added");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("sorted") << QList<int>{5, 1, 4, 2, 3} << true << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("unsorted") << QList<int>{5, 1, 4} << false << QList<int>{5, 1, 4};
        QTest::newRow("equal keys")
            << QList<int>{1, 2, 1, 2, 1} << true << QList<int>{1, 1, 1, 2, 2};
    }

    void rowsKeepTheOrderOfTheirObjects()
    {
        QFETCH(QList<int>, added);
        QFETCH(bool, sorted);
        QFETCH(QList<int>, listed);
        // Both lists own their rows. oneByOne adds rows one at a time, while batch takes the first
        // row alone and the rest through AddItems.
        TOwnerDrawListBox oneByOne(nullptr, true, sorted);
        TOwnerDrawListBox batch(nullptr, true, sorted);
        std::vector<TOwnerDrawListBoxItem*> items;
        for (int key : added) {
            oneByOne.AddItem(new TKeyItem(key));
            items.push_back(new TKeyItem(key));
        }
        // The batch joins a row that came before it.
        batch.AddItem(items.front());
        // AddItems must merge the new rows with the one already there, in the same order that
        // single adds give.
        batch.AddItems(std::vector<TOwnerDrawListBoxItem*>(items.begin() + 1, items.end()));
        const std::vector<int> expected(listed.begin(), listed.end());
        QCOMPARE(KeysOf(oneByOne), expected);
        QCOMPARE(KeysOf(batch), expected);
        // Equal rows keep the order they came in.
        const auto cameAt = [&items](TOwnerDrawListBoxItem* item) {
            return std::find(items.begin(), items.end(), item) - items.begin();
        };
        // For each pair of equal neighbouring keys, the row created first must be listed first.
        for (int i = 0; i + 1 < batch.Count(); ++i) {
            if (expected[static_cast<size_t>(i)] == expected[static_cast<size_t>(i) + 1])
                QVERIFY(cameAt(batch.ItemAt(i)) < cameAt(batch.ItemAt(i + 1)));
        }
    }

    void theDialogComparesAndDrawsFirst()
    {
        TReversingDialog dialog;
        // The list is a child of the dialog, so the dialog's EvCompareItem and EvDrawItem apply to
        // it.
        auto* list = new TOwnerDrawListBox(&dialog, true, true);
        list->setGeometry(0, 0, 200, 100);
        for (int key : {1, 3, 2})
            list->AddItem(new TKeyItem(key));
        QCOMPARE(KeysOf(*list), (std::vector<int>{3, 2, 1}));
        // grab paints all three rows, and each one passes once through the dialog's EvDrawItem.
        list->grab();
        QCOMPARE(dialog.drawn, 3);
    }

    void selectedRowsDrawInTheHighlightColours()
    {
        TOwnerDrawListBox list(nullptr, true, true);
        list.resize(200, 100);
        auto* first = new TKeyItem(1);
        auto* second = new TKeyItem(2);
        list.AddItem(first);
        list.AddItem(second);
        list.SetSelectedIndex(1);
        const QImage shot = list.grab().toImage();
        QCOMPARE(second->lastState.selected, true);
        QCOMPARE(first->lastState.selected, false);
        QCOMPARE(ToQColor(second->backDrawnOn), list.palette().color(QPalette::Highlight));
        QCOMPARE(ToQColor(first->backDrawnOn), list.palette().color(QPalette::Base));
        const QRect row = list.ItemRect(1);
        QCOMPARE(row.height(), list.RowHeight());
        QVERIFY(row.width() >= list.viewport()->width());
        const QPoint inRow = list.viewport()->mapTo(&list, row.center());
        // The row's centre lies outside the item's green strip, so it shows the highlight
        // background the list painted. mapTo converts from viewport to list coordinates because
        // grab images the whole list.
        QCOMPARE(shot.pixelColor(inRow), list.palette().color(QPalette::Highlight));
        QVERIFY(list.RowHeight() >= 16);
    }

    void rowsDeleteTheirObjectsOnlyWhenOwned_data()
    {
        QTest::addColumn<bool>("owns");
        QTest::newRow("owning") << true;
        QTest::newRow("not owning") << false;
    }

    void rowsDeleteTheirObjectsOnlyWhenOwned()
    {
        QFETCH(bool, owns);
        int alive = 0;
        // keep is declared outside the list's scope, so rows the list does not own outlive it and
        // are deleted when the test ends.
        std::vector<std::unique_ptr<TKeyItem>> keep;
        {
            TOwnerDrawListBox list(nullptr, owns, true);
            for (int key = 0; key < 6; ++key) {
                auto* item = new TKeyItem(key, &alive);
                if (!owns)
                    keep.emplace_back(item);
                list.AddItem(item);
            }
            list.RemoveItem(0);
            // When the list owns its rows, removing row 0 deletes it and leaves 5 alive; otherwise
            // all 6 live on.
            QCOMPARE(alive, owns ? 5 : 6);
            list.ClearList();
            QCOMPARE(alive, owns ? 0 : 6);
            list.AddItem(new TKeyItem(9, &alive));
            if (!owns)
                keep.emplace_back(static_cast<TKeyItem*>(list.ItemAt(0)));
        }
        // When owning, the list's destructor deleted row 9; when not, 6 + 1 rows are still held in
        // keep.
        QCOMPARE(alive, owns ? 0 : 7);
    }

    void onlyTheUsersLeftClicksTellOfSelectionChanges()
    {
        TOwnerDrawListBox list(nullptr, true, true);
        list.resize(200, 100);
        for (int key : {1, 2, 3})
            list.AddItem(new TKeyItem(key));
        list.show();
        QSignalSpy changes(&list, &TOwnerDrawListBox::SelChange);
        // Selecting a row from code raises no SelChange.
        list.SetSelectedIndex(0);
        QCOMPARE(changes.count(), 0);
        const QPoint third = list.ItemRect(2).center();
        // A right click does not move the selection.
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, third);
        QCOMPARE(list.SelectedIndex(), 0);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(list.SelectedIndex(), 2);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(list.SelectedItem(), list.ItemAt(2));
        // SetSelectedItem returns true here, and it raises no signal either.
        QVERIFY(list.SetSelectedItem(list.ItemAt(1)));
        QCOMPARE(list.SelectedIndex(), 1);
        QCOMPARE(changes.count(), 1);
    }

    void fillingAnEmptyComboBoxSelectsNothing()
    {
        TOwnerDrawComboBox box(nullptr, true, true);
        box.setEditable(true);
        box.setEditText(QStringLiteral("typed"));
        box.AddItem(new TKeyItem(2), "two@example.org");
        box.AddItem(new TKeyItem(1), "one@example.org");
        // Adding rows neither selects one nor replaces the typed text, and sorting puts key 1
        // first.
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(box.currentText(), QStringLiteral("typed"));
        QCOMPARE(KeysOf(box), (std::vector<int>{1, 2}));
        QVERIFY(box.SetSelectedItem(box.ItemAt(1)));
        // Selecting a row puts the text it was added with into the edit field.
        QCOMPARE(box.currentText(), QStringLiteral("two@example.org"));
        QCOMPARE(box.SelectedItem(), box.ItemAt(1));
    }
};

QTEST_MAIN(TestOwnerDrawLists)
#include "TestOwnerDrawLists.moc"
