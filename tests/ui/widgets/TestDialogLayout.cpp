/*
 * Checks the dialog layer: converting between dialog units and pixels, building a TGrayDialog from
 * a control template, radio groups, sorted list boxes, button results, and the TScaling anchors
 * that move and resize controls when the client changes size. Template tests build a dialog from
 * SampleTemplate and find controls by id. Anchor tests use THostedDialog so that each resize is
 * applied at once. The data rows show anchor values as thousandths of the client's growth, and -1
 * in every place asks for relative placement.
 */
#include "ui/widgets/ComboBoxExtent.h"
#include "ui/widgets/ControlId.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/TExtListBox.h"
#include "ui/widgets/TGrayDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// A dialog inside a visible window, as the main window's client sits, so
// that every resize reaches it at once.
struct THostedDialog
{
    QWidget host;
    TGrayDialog* dialog;

    // Qt::Widget makes the dialog a plain child of host rather than a window of its own, so its
    // geometry is in host coordinates; the 1200×1000 host leaves room for the later 1111×777
    // resize.
    explicit THostedDialog(QSize size) : dialog(new TGrayDialog(&host))
    {
        dialog->setWindowFlags(Qt::Widget);
        dialog->setGeometry(QRect(QPoint(0, 0), size));
        host.resize(1200, 1000);
        host.show();
        dialog->show();
    }

    // Reparents the control into the dialog before placing it, so place is in dialog coordinates;
    // returning the control lets the caller pass it straight to Anchor.
    QWidget* Add(QWidget* control, QRect place)
    {
        control->setParent(dialog);
        control->setGeometry(place);
        control->show();
        return control;
    }
};

// Fields run kind, id, text, x, y, width, height and an optional style, all in dialog units. Group
// starts a new radio run, so 102–103 and 104–105 form two groups; the test expects edit 101, the
// control after the "&Name:" label, to be that label's buddy.
const TDialogControl SampleControls[] = {
    {TControlKind::Static, 100, "&Name:", 4, 4, 40, 8},
    {TControlKind::Edit, 101, "", 48, 4, 100, 12},
    {TControlKind::RadioButton, 102, "One", 4, 20, 40, 10, ControlStyle::Group},
    {TControlKind::RadioButton, 103, "Two", 48, 20, 40, 10},
    {TControlKind::RadioButton, 104, "Three", 4, 32, 40, 10, ControlStyle::Group},
    {TControlKind::RadioButton, 105, "Four", 48, 32, 40, 10},
    {TControlKind::DropDownList, 106, "", 4, 46, 80, 60},
    {TControlKind::ListBox, 107, "", 100, 4, 80, 40, ControlStyle::Sorted},
    {TControlKind::DefaultButton, 1, "OK", 100, 80, 40, 14},
    {TControlKind::Button, 2, "Cancel", 144, 80, 40, 14, ControlStyle::Disabled},
};

// Name, title, and a size of 190 by 100 dialog units, followed by the controls.
const TDialogTemplate SampleTemplate{"Vormel_Sample", "Sample", 190, 100, SampleControls};

} // namespace

// Dialog templates in dialog units and controls anchored to the client size.
class TestDialogLayout : public QObject
{
    Q_OBJECT

private slots:
    // The rows fit pixels = units × baseX / 4 across and units × baseY / 8 down, rounded to
    // nearest: with baseX 7, width 93 gives 162.75 → 163, and with baseX 6, x 1 gives 1.5 → 2.
    void dialogUnitsConvertThroughTheBaseUnits_data()
    {
        QTest::addColumn<int>("baseX");
        QTest::addColumn<int>("baseY");
        QTest::addColumn<QRect>("units");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("main client") << 8 << 16 << QRect(0, 0, 284, 132) << QRect(0, 0, 568, 264);
        QTest::newRow("rounded to nearest")
            << 7 << 15 << QRect(5, 5, 93, 14) << QRect(9, 9, 163, 26);
        QTest::newRow("halves round up") << 6 << 12 << QRect(1, 1, 3, 5) << QRect(2, 2, 5, 8);
    }

    void dialogUnitsConvertThroughTheBaseUnits()
    {
        QFETCH(int, baseX);
        QFETCH(int, baseY);
        QFETCH(QRect, units);
        QFETCH(QRect, pixels);
        const TDialogBaseUnits base{baseX, baseY};
        // Converting back must land on the unit sizes again, e.g. 163 × 4 / 7 ≈ 93.1 → 93 and 26 ×
        // 8 / 15 ≈ 13.9 → 14.
        QCOMPARE(MapDialogRect(units.x(), units.y(), units.width(), units.height(), base), pixels);
        QCOMPARE(PixelsToDialogUnitsX(pixels.width(), base), units.width());
        QCOMPARE(PixelsToDialogUnitsY(pixels.height(), base), units.height());
    }

    void templateControlsSitAtTheirPlacesWithTheirIds()
    {
        TGrayDialog dialog(nullptr, SampleTemplate);
        QCOMPARE(dialog.objectName(), QStringLiteral("Vormel_Sample"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Sample"));
        // The dialog itself is sized from the template's 190 × 100 units.
        QCOMPARE(dialog.size(), dialog.MapDialogRect(0, 0, 190, 100).size());
        for (const TDialogControl& control : SampleControls) {
            QWidget* widget = FindControl(&dialog, control.id);
            QVERIFY(widget);
            const QRect place = dialog.MapDialogRect(control.x, control.y, control.cx, control.cy);
            QCOMPARE(widget->pos(), place.topLeft());
            // Only the width is compared, because a control's height need not follow the template:
            // the drop-down list's 60 units become its dropped list height instead.
            QCOMPARE(widget->width(), place.width());
        }
        auto* list = dialog.Control<QComboBox>(106);
        QCOMPARE(DroppedHeight(list), dialog.MapDialogRect(0, 0, 0, 60).height());
        QCOMPARE(dialog.Control<QLabel>(100)->buddy(), FindControl(&dialog, 101));
        QVERIFY(dialog.Control<QPushButton>(1)->isDefault());
        QVERIFY(!dialog.Control<QPushButton>(2)->isEnabled());
    }

    void radioButtonsFormOneGroupPerRun()
    {
        TGrayDialog dialog(nullptr, SampleTemplate);
        // 102 and 104 sit in different runs, so both stay checked; clicking 103 must clear 102
        // only, leaving 104 checked.
        dialog.Control<QRadioButton>(102)->click();
        dialog.Control<QRadioButton>(104)->click();
        dialog.Control<QRadioButton>(103)->click();
        QVERIFY(!dialog.Control<QRadioButton>(102)->isChecked());
        QVERIFY(dialog.Control<QRadioButton>(103)->isChecked());
        QVERIFY(dialog.Control<QRadioButton>(104)->isChecked());
    }

    void sortedListBoxesIgnoreLetterCase()
    {
        TGrayDialog dialog(nullptr, SampleTemplate);
        auto* list = dialog.Control<TExtListBox>(107);
        for (auto [text, data] :
             {std::pair{"beta", 2L}, {"Alpha", 1L}, {"gamma", 3L}, {"alpha", 4L}})
            list->AddString(text, data);
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << QString::fromLatin1(list->ItemText(i).CStr());
        // "Alpha" and "alpha" are equal when letter case is ignored, and they keep the order they
        // were added in; gamma's data 3 is found at index 3, and index 1 holds the lower-case
        // alpha with data 4.
        QCOMPARE(texts, (QStringList{"Alpha", "alpha", "beta", "gamma"}));
        QCOMPARE(list->FindData(3), 3);
        QCOMPARE(list->ItemData(1), 4L);
        list->SetSelectedIndex(2);
        QCOMPARE(list->SelectedIndex(), 2);
    }

    void buttonsEndTheDialogWithTheirIds()
    {
        TGrayDialog dialog(nullptr, SampleTemplate);
        dialog.show();
        // Clicking button 1 hides the dialog and makes its id the result; reject then gives 2, the
        // Cancel id, even though that button is disabled.
        dialog.Control<QPushButton>(1)->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), 1);
        dialog.show();
        dialog.reject();
        QCOMPARE(dialog.result(), 2);
    }

    // Each row starts in a 400×300 dialog that grows to 800×600, by 400 across and 300 down.
    // Anchors run left, top, right, bottom, each a share in thousandths of that growth:
    // {500,0,500,1000} moves x by 200 to 300 and the bottom edge by 300, so the height becomes
    // 400.
    void anchorsFollowTheClientSize_data()
    {
        QTest::addColumn<QRect>("start");
        QTest::addColumn<QList<int>>("anchors");
        QTest::addColumn<QRect>("after");
        QTest::newRow("fixed") << QRect(10, 20, 100, 50) << QList<int>{0, 0, 0, 0}
                               << QRect(10, 20, 100, 50);
        QTest::newRow("grows to keep its distance to the far corner")
            << QRect(10, 20, 100, 50) << QList<int>{0, 0, 1000, 1000} << QRect(10, 20, 500, 350);
        QTest::newRow("moves with the right edge")
            << QRect(300, 10, 80, 20) << QList<int>{1000, 0, 1000, 0} << QRect(700, 10, 80, 20);
        QTest::newRow("half the growth")
            << QRect(100, 100, 100, 100) << QList<int>{500, 0, 500, 1000}
            << QRect(300, 100, 100, 400);
        QTest::newRow("keeps its relative place")
            << QRect(100, 60, 100, 60) << QList<int>{-1, -1, -1, -1} << QRect(201, 121, 200, 120);
    }

    void anchorsFollowTheClientSize()
    {
        QFETCH(QRect, start);
        QFETCH(QList<int>, anchors);
        QFETCH(QRect, after);
        THostedDialog hosted(QSize(400, 300));
        QWidget* control = hosted.Add(new QLineEdit, start);
        hosted.dialog->Scaling().Anchor(control, anchors[0], anchors[1], anchors[2], anchors[3]);
        hosted.dialog->resize(800, 600);
        QCOMPARE(control->geometry(), after);
    }

    void shrinkingAndGrowingBackRestoresEveryControl()
    {
        THostedDialog hosted(QSize(568, 264));
        QWidget* list = hosted.Add(new QLineEdit, QRect(0, 32, 186, 232));
        QWidget* status = hosted.Add(new QLabel(QStringLiteral("3 messages")), {300, 8, 260, 16});
        QWidget* wide = hosted.Add(new QLineEdit, QRect(190, 32, 378, 232));
        QWidget* relative = hosted.Add(new QPushButton, QRect(123, 77, 41, 23));
        auto* box = static_cast<QComboBox*>(hosted.Add(new QComboBox, QRect(20, 40, 120, 24)));
        SetDroppedHeight(box, 150);
        TScaling& scaling = hosted.dialog->Scaling();
        scaling.Anchor(list, 0, 0, 0, 1000);
        scaling.Anchor(status, 1000, 0, 1000, 0);
        scaling.Anchor(wide, 0, 0, 1000, 1000);
        scaling.Anchor(relative, -1, -1, -1, -1);
        scaling.Anchor(box, 0, 0, 1000, 1000);
        const QList<QWidget*> controls{list, status, wide, relative, box};
        QList<QRect> before;
        for (QWidget* control : controls)
            before << control->geometry();

        // Going through a size smaller than several controls and then back checks that each place
        // is worked out from the recorded start each time, not from the last one.
        for (QSize size : {QSize(120, 60), QSize(571, 263), QSize(1111, 777)})
            hosted.dialog->resize(size);
        // The combo's bottom anchor of 1000 adds the full height growth to its dropped height as
        // well: 150 + (777 − 264) = 663.
        QCOMPARE(DroppedHeight(box), 150 + 777 - 264);
        hosted.dialog->resize(568, 264);

        for (int i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry(), before[i]);
        QCOMPARE(DroppedHeight(box), 150);
    }

    // Moving the pane by hand does not change its start until Rerecord. After it, the 100-pixel
    // height growth with a bottom anchor of 1000 gives 300 → 400, and the new width of 150 stays.
    void rerecordTakesAMovedControlsPlaceAsItsStart()
    {
        THostedDialog hosted(QSize(400, 300));
        QWidget* pane = hosted.Add(new QLineEdit, QRect(0, 0, 100, 300));
        hosted.dialog->Scaling().Anchor(pane, 0, 0, 0, 1000);
        pane->setGeometry(0, 0, 150, 300);
        hosted.dialog->Scaling().Rerecord();
        hosted.dialog->resize(400, 400);
        QCOMPARE(pane->geometry(), QRect(0, 0, 150, 400));
    }
};

QTEST_MAIN(TestDialogLayout)
#include "TestDialogLayout.moc"
