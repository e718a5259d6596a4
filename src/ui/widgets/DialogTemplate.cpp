/*
 * Turns template records into Qt widgets on a dialog. CreateControl picks the widget class from
 * the kind and applies the style bits that kind reads. CreateTemplateControls then tags each
 * widget with its id and converts its dialog-unit rectangle to pixels. Walking in template order,
 * it carries two pieces of state from record to record: the current radio button group, and a
 * mnemonic label waiting for the next focusable control to become its buddy.
 */
#include "ui/widgets/DialogTemplate.h"

#include "ui/widgets/ComboBoxExtent.h"
#include "ui/widgets/ControlId.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TExtListBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QLabel* CreateStatic(QWidget& dialog, const TDialogControl& control)
{
    auto* label = new QLabel(ToQString(control.text), &dialog);
    // Right wins over centre when both bits are set; top alignment starts wrapped text at the
    // control's top.
    Qt::Alignment alignment = Qt::AlignLeft;
    if (control.style & ControlStyle::AlignRight)
        alignment = Qt::AlignRight;
    else if (control.style & ControlStyle::AlignCenter)
        alignment = Qt::AlignHCenter;
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QWidget* CreateEdit(QWidget& dialog, const TDialogControl& control)
{
    const QString text = ToQString(control.text);
    if (control.style & ControlStyle::MultiLine) {
        auto* edit = new QPlainTextEdit(text, &dialog);
        // ReadOnly works for both field kinds; Password only for the single-line one.
        edit->setReadOnly(control.style & ControlStyle::ReadOnly);
        return edit;
    }
    auto* edit = new QLineEdit(text, &dialog);
    edit->setReadOnly(control.style & ControlStyle::ReadOnly);
    if (control.style & ControlStyle::Password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QWidget* CreateListBox(QWidget& dialog, const TDialogControl& control)
{
    auto* list = new TExtListBox(&dialog, control.style & ControlStyle::Sorted);
    list->setSelectionMode((control.style & ControlStyle::MultiSelect)
                               ? QAbstractItemView::MultiSelection
                               : QAbstractItemView::SingleSelection);
    return list;
}

QWidget* CreateComboBox(QWidget& dialog, const TDialogControl& control)
{
    auto* box = new QComboBox(&dialog);
    // Only the ComboBox kind gets an editable field; DropDownList stays a pick list.
    box->setEditable(control.kind == TControlKind::ComboBox);
    return box;
}

QWidget* CreateControl(QWidget& dialog, const TDialogControl& control)
{
    // Converted here for the button, check box, radio and group box kinds; the helper creators
    // convert it themselves.
    const QString text = ToQString(control.text);
    switch (control.kind) {
    case TControlKind::Static:
        return CreateStatic(dialog, control);
    case TControlKind::Edit:
        return CreateEdit(dialog, control);
    case TControlKind::Button:
    case TControlKind::DefaultButton: {
        auto* button = new QPushButton(text, &dialog);
        button->setDefault(control.kind == TControlKind::DefaultButton);
        return button;
    }
    case TControlKind::CheckBox:
        return new QCheckBox(text, &dialog);
    case TControlKind::RadioButton:
        return new QRadioButton(text, &dialog);
    case TControlKind::GroupBox:
        return new QGroupBox(text, &dialog);
    case TControlKind::ListBox:
        return CreateListBox(dialog, control);
    case TControlKind::ComboBox:
    case TControlKind::DropDownList:
        return CreateComboBox(dialog, control);
    }
    // Reached only for a kind value outside the enumeration.
    return nullptr;
}

// Texts and frames are passed over by the keyboard; everything else takes the focus.
bool TakesFocus(TControlKind kind)
{
    return kind != TControlKind::Static && kind != TControlKind::GroupBox;
}

} // namespace

void CreateTemplateControls(QWidget& dialog, std::span<const TDialogControl> controls,
                            const TDialogBaseUnits& base)
{
    QLabel* waitingForBuddy = nullptr;
    QButtonGroup* radioGroup = nullptr;
    TControlKind previous = TControlKind::Static;
    for (const TDialogControl& control : controls) {
        QWidget* widget = CreateControl(dialog, control);
        SetControlId(widget, control.id);
        const QRect place = MapDialogRect(control.x, control.y, control.cx, control.cy, base);
        // A combo box's template height includes its dropped list, so the widget gets its own
        // closed height and the full height goes to SetDroppedHeight.
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            widget->setGeometry(place.x(), place.y(), place.width(), box->sizeHint().height());
            SetDroppedHeight(box, place.height());
        } else {
            widget->setGeometry(place);
        }
        if (control.kind == TControlKind::RadioButton) {
            // A new group starts at the first radio button, after any other control and at a
            // Group-styled button; e.g. radio, radio, check box, radio gives two groups.
            // QButtonGroup makes each group exclusive by default.
            if (!radioGroup || previous != TControlKind::RadioButton ||
                (control.style & ControlStyle::Group))
                radioGroup = new QButtonGroup(&dialog);
            radioGroup->addButton(static_cast<QRadioButton*>(widget));
        }
        // Runs before the current control can become the waiting label, so static texts and group
        // boxes in between are passed over and a label never buddies itself.
        if (waitingForBuddy && TakesFocus(control.kind)) {
            waitingForBuddy->setBuddy(widget);
            waitingForBuddy = nullptr;
        }
        // A later mnemonic label that comes before any focusable control replaces the waiting one.
        if (control.kind == TControlKind::Static && QByteArray(control.text).contains('&'))
            waitingForBuddy = static_cast<QLabel*>(widget);
        // Applied after geometry and grouping, so disabled and hidden controls still keep their
        // id, place and group.
        if (control.style & ControlStyle::Disabled)
            widget->setEnabled(false);
        if (control.style & ControlStyle::Hidden)
            widget->hide();
        previous = control.kind;
    }
}
